// "Сравнить с файлом…" as a user meets it: the comparison window on a changed copy of the
// sample, its filters, a line that selects its unit in the main list, values and a unit
// taken over, and both taken back with "Отменить".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "app/editcommands.h"
#include "app/editor.h"
#include "catalogue/edits.h"
#include "gui/comparemodel.h"
#include "gui/comparewindow.h"
#include "gui/editmenu.h"
#include "gui/mainwindow.h"
#include "gui/unitmodel.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"
#include "synthetic.h"

namespace vh {
namespace {

// A second copy of the sample with a cost, a parameter and a new unit of its own, saved.
std::string changedCopy(const test::TempDir& dir) {
  std::filesystem::copy(VH_SAMPLE_DIR, dir.path() + "/theirs", std::filesystem::copy_options::recursive);
  const std::string file = dir.path() + "/theirs/crusaders_unit_prod11.txt";
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
  LoadUnitsFrom(ws, file);
  {
    ValueChanges changes(ws, "x");
    changes.change(static_cast<std::size_t>(ws.units.find("Copper_Lancers")), EditTarget::ofField(2), "999");
    changes.change(static_cast<std::size_t>(ws.units.find("Marrow_Levy")), EditTarget::ofParam("MELEE_BONUS"), "9");
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = synthetic::unitFields("Newcomer_Riders", 3);
    unit->LongDescription = "From the other roster";
    changes.addRow(std::move(unit));
  }
  dialogs.answers.assign(8, Answer::Yes);
  SaveUnits(ws);
  return file;
}

struct Window {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  CompareWindow* compare = nullptr;
  Window() {
    const std::string theirs = changedCopy(dir);
    FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
    main = std::make_unique<TVRHueMain>(ws);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
    dialogs.files = {theirs};
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));  // "Сравнить с файлом…"
    compare = main->compareMenu()->window();
  }
  int row(const char* name) { return ws.units.find(name); }
  QTreeView* view() { return compare->view(); }
  // The texts of the shown lines, "unit / what / here / there".
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    QAbstractItemModel* m = view()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string line;
      for (int c = 0; c < 4; ++c) line += (c ? " / " : "") + m->index(r, c).data().toString().toStdString();
      out.push_back(line);
    }
    return out;
  }
  void click(int viewRow, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QModelIndex index = view()->model()->index(viewRow, 0);
    view()->scrollTo(index);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, view()->visualRect(index).center());
  }
};

}  // namespace

TEST(CompareWindow, ShowsFiltersAndTakesOver) {
  Window w;
  ASSERT_NE(w.compare, nullptr);
  ASSERT_TRUE(w.compare->isVisible());
  ASSERT_EQ(w.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(w.dialogs.fileRequests[0].title, "Сравнить с файлом");
  EXPECT_EQ(w.compare->summary()->text(), "Различаются юнитов: 3 (только здесь: 0, только там: 1)");
  EXPECT_EQ(w.shown(), (std::vector<std::string>{"Marrow_Levy / MELEE_BONUS / 4 / 9",
                                                 "Copper_Lancers / Стоимость (поле 2) / 800 / 999",
                                                 "Newcomer_Riders / Только там / нет / есть"}));

  // Filters by kind and by a part of the name, letter case ignored.
  w.compare->kindFilter()->setCurrentIndex(w.compare->kindFilter()->findText("Параметры"));
  EXPECT_EQ(w.shown().size(), 1u);
  w.compare->kindFilter()->setCurrentIndex(0);
  w.compare->unitFilter()->setText("copper");
  ASSERT_EQ(w.shown().size(), 1u);
  w.compare->unitFilter()->clear();

  // A line selects its unit in the main list.
  w.click(1);
  EXPECT_EQ(w.ws.units.selectedIndex(), w.row("Copper_Lancers"));
  EXPECT_EQ(w.main->unitsView()->currentIndex(), w.main->viewIndex(w.row("Copper_Lancers")));
  EXPECT_TRUE(w.compare->takeButton()->isEnabled());
  EXPECT_FALSE(w.compare->addButton()->isEnabled());

  // Two lines taken as one step; the window compares again.
  w.click(0, Qt::ControlModifier);
  w.compare->takeButton()->click();
  const auto field = [&](const char* name, std::size_t f) {
    return std::string(w.ws.units.row(static_cast<std::size_t>(w.row(name))).unit->field(f));
  };
  EXPECT_EQ(field("Copper_Lancers", 2), "999");
  EXPECT_NE(field("Marrow_Levy", 21).find("MELEE_BONUS( 9 )"), std::string::npos);
  EXPECT_EQ(w.main->editMenu()->undoAction()->text(), "Отменить: Взять значение — 2 юнита");
  EXPECT_EQ(w.shown(), std::vector<std::string>{"Newcomer_Riders / Только там / нет / есть"});

  // The unit only there, added, then undone from the main window: the row goes again.
  const int rows = w.main->model()->rowCount();
  w.click(0);
  ASSERT_TRUE(w.compare->addButton()->isEnabled());
  w.compare->addButton()->click();
  ASSERT_EQ(w.main->model()->rowCount(), rows + 1);
  EXPECT_EQ(w.ws.units.selectedUnit()->LongDescription, "From the other roster");
  EXPECT_EQ(w.main->unitsView()->currentIndex(), w.main->viewIndex(rows));
  EXPECT_TRUE(w.shown().empty());
  EXPECT_EQ(w.compare->summary()->text(), "Различий нет");
  w.main->editMenu()->undoAction()->trigger();
  EXPECT_EQ(w.main->model()->rowCount(), rows);
  QApplication::processEvents();  // the window follows the main list
  EXPECT_EQ(w.shown(), std::vector<std::string>{"Newcomer_Riders / Только там / нет / есть"});
  w.main->editMenu()->undoAction()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.shown().size(), 3u);
  EXPECT_EQ(w.ws.units.firstModified(), -1);
  EXPECT_FALSE(w.ws.units.unsaved());
}

}  // namespace vh
