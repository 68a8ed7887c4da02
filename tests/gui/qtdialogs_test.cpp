// What the window's own dialogs show for a request of the core.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include "app/window.h"
#include "gui/qtdialogs.h"
#include "support/tempdir.h"
#include "unitops/unitops.h"

namespace vh {

// A double click on a unit's picture opens the file dialog on the filter of the picture's
// kind, with the picture proposed, so that the file the user replaces is in view.
TEST(QtDialogs, PictureDialogOpensOnTheFilterOfThePicture) {
  test::TempDir dir;
  struct Case {
    const char* file;
    const char* filter;
  } cases[] = {
      {"Men/Heron_Spears_w.bif", "BIF файлы (*.bif)"},
      {"Men/Heron_Spears.BIF", "BIF файлы (*.bif)"},
      {"Men/Lowmoor_Flails.lbm", "LBM файлы (*.lbm)"},
      {"Men/Lowmoor_Flails.pcx", "LBM файлы (*.lbm)"},  // any other picture: the second filter
  };
  for (const Case& c : cases) {
    const std::string path = dir.write(c.file, "picture");
    QtDialogs dialogs;
    MainWindow ws{dialogs};
    QString title, filter;
    QStringList filters, selected;
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(shown, nullptr);
      title = shown->windowTitle();
      filters = shown->nameFilters();
      filter = shown->selectedNameFilter();
      selected = shown->selectedFiles();
      shown->reject();
    });
    UnitFileAction(ws, path);
    EXPECT_EQ(title.toStdString(), "Выберите новый файл для копирования в выбраный") << c.file;
    EXPECT_EQ(filters.join('|').toStdString(), "BIF файлы (*.bif)|LBM файлы (*.lbm)") << c.file;
    EXPECT_EQ(filter.toStdString(), c.filter) << c.file;
    // Qt names the file with "/" between its parts on every system.
    EXPECT_EQ(selected.join('|').toStdString(), QDir::fromNativeSeparators(QString::fromStdString(path)).toStdString())
        << c.file;
  }
}

}  // namespace vh
