/*
 * Checks the main window, built from the sample install's settings, as the user first sees it. It
 * covers object names, captions, tool tips, tabs and column headers, and which commands are
 * enabled before a load, after it and as the selection changes. It also checks the question
 * closing asks when a unit is modified. Each test builds a Window, whose MainWindow state is
 * filled by FormCreate before the TVRHueMain is constructed on it. Widgets are looked up by object
 * name, so renaming one in the window breaks these tests.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include "app/window.h"
#include "app/editor.h"
#include "catalogue/reader.h"
#include "editing/fieldcontrols.h"
#include "gui/mainwindow.h"
#include "gui/propertyeditor.h"
#include "gui/unitmodel.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// dialogs must be declared before ws: members are built in declaration order, and ws is
// constructed with a reference to dialogs.
struct Window {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  // Without an argument the settings come from the sample install's INI file.
  explicit Window(const std::string& settings = test::SampleInstall() + "/RUDad.INI") {
    // FormCreate fills ws (settings, factions) first, and only then is the window created on that
    // state; the faction filter count checked below depends on this order.
    FormCreate(ws, settings);
    main = std::make_unique<TVRHueMain>(ws);
  }
  template <class T>
  T* find(const char* name) {
    // A missing name is recorded as a failure with EXPECT, not ASSERT, so the test goes on; the
    // caller gets null and must check it where it loops on.
    T* w = main->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

std::string sampleUnits() { return test::SampleInstall() + "/crusaders_unit_prod11.txt"; }

}  // namespace

TEST(MainWindow, LayoutCaptionsAndHints) {
  Window w;
  EXPECT_EQ(w.main->windowTitle().toStdString(), kAppTitle);
  struct Button {
    const char* name;
    const char* caption;
    const char* hint;
  } buttons[] = {
      {"LoadUnitsBtn", "Загрузить", "Загрузить описания из файла юнитов \"crusaders_unit_prod11.txt\" (Ctrl+O)"},
      {"SaveUnitsBtn", "Сохранить", "Сохранить описания в файл юнитов \"crusaders_unit_prod11.txt\" (Ctrl+S)"},
      {"BitBtn2", "Статистика", "Ctrl+E"},
      {"AddUnitsBtn", "Добавить мод", "Загружаем новые юниты из файла мода - только строка описания юнита и его файлы"},
      {"ExportUnitsBtn", "Экспорт мода",
       "Сохраняем все нестандартные юниты в файл мода - только строка описания юнита и его файлы"},
      {"ClearUnitsBtn", "Удалить моды", "Удаляем все не стандартные юниты"},
      {"ShowUnitsBtn", "Показать мод", ""},
      {"BitBtn1", "&Выход", ""},
      {"CopyUnitBtn", "Дублировать", "Копировать выбраный юнит в новое имя со всеми его файлами (Ctrl+D)"},
      {"DeleteUnitBtn", "Удалить", "Удалить выбраный юнит со всеми его файлами (Delete)"},
      {"RenameUnitBtn", "Переименовать", "Переименовать выбраный юнит со всеми его файлами (F2)"},
      {"LoadImagesBtn", "Показать все", ""},
  };
  // A button that find reported missing is skipped, so the rest of the table is still checked.
  for (const Button& b : buttons) {
    auto* btn = w.find<QPushButton>(b.name);
    if (!btn) continue;
    EXPECT_EQ(btn->text().toStdString(), b.caption);
    EXPECT_EQ(btn->toolTip().toStdString(), b.hint) << b.name;
  }
  // The find button is not in the table above because it is looked up as a QAbstractButton rather
  // than a QPushButton.
  EXPECT_EQ(w.find<QAbstractButton>("FindUnitBtn")->toolTip().toStdString(),
            "Найти юнит по части названия (Ctrl+F); следующий: F3");

  auto* tabs = w.find<QTabWidget>("PageControl");
  QStringList tabNames;
  for (int i = 0; i < tabs->count(); ++i) tabNames << tabs->tabText(i);
  // Tab captions are joined with "|" so the whole order is compared at once.
  EXPECT_EQ(tabNames.join("|").toStdString(), "Редактор свойств|Дополнительные редакторы|Перечень файлов|Картинки");

  auto* view = w.find<QTreeView>("UnitsListView");
  QStringList headers;
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    headers << view->model()->headerData(c, Qt::Horizontal).toString();
    if (c > 0) {
      EXPECT_GE(view->columnWidth(c), UnitModel::kColumnWidths[c]);  // the name column stretches
    }
  }
  EXPECT_EQ(headers.join("|").toStdString(), "Название юнита|Charge|Attack|Defense|Armor|Honor|Эффективность");
  // Cells are never edited in place; edits go through the field controls.
  EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);

  // Every field control exists once, tagged with its field number + 1.
  for (const FieldControl& fc : fieldControls()) {
    auto* c = w.find<QWidget>(fc.name);
    if (c) {
      // The tag is the field number plus one, so field 0 has tag 1.
      EXPECT_EQ(c->property("tag").toInt(), fc.field + 1) << fc.name;
    }
  }
  auto* mount = w.find<QComboBox>("ComboBox4");
  ASSERT_EQ(mount->count(), 3);
  // The mount combo holds exactly three items, the first being one space rather than empty text.
  EXPECT_EQ(mount->itemText(0), " ");  // an item of a single blank
  EXPECT_EQ(w.find<QComboBox>("ComboBox3")->itemText(2).toStdString(), "\"EARLY, HIGH\"");
  EXPECT_EQ(w.find<QTreeWidget>("CommonFilesListView")->toolTip().toStdString(),
            "Щелкните по файлу дважды для редактирования");
  // These names only need to exist; find's own check does the work.
  for (const char* name : {"DeadPageMemo", "LongDescEdit", "ShortDescEdit", "ShortDescsEdit", "UnitFilesListView",
                           "UnitDirsListView", "PreviewImage", "InfoIconImage", "Image1", "ComboBox14", "ComboBox15"})
    w.find<QWidget>(name);
  EXPECT_EQ(w.main->propertyEditor()->buttons().size(), 13);
}

// Before any file is loaded, only Load and Statistics can be used.
TEST(MainWindow, OnlyLoadIsEnabledAtStartAndFiltersAreFilled) {
  Window w;
  for (const char* name : {"SaveUnitsBtn", "AddUnitsBtn", "ExportUnitsBtn", "ClearUnitsBtn", "ShowUnitsBtn",
                           "CopyUnitBtn", "DeleteUnitBtn", "RenameUnitBtn", "FindUnitBtn"})
    EXPECT_FALSE(w.find<QAbstractButton>(name)->isEnabled()) << name;
  EXPECT_TRUE(w.find<QAbstractButton>("LoadUnitsBtn")->isEnabled());
  EXPECT_TRUE(w.find<QAbstractButton>("BitBtn2")->isEnabled());
  auto* factions = w.find<QComboBox>("ComboBox14");
  // The faction filter has one item per faction in the settings and starts at the first.
  EXPECT_EQ(factions->count(), static_cast<int>(w.ws.settings.factions.size()));
  EXPECT_GT(factions->count(), 0);
  EXPECT_EQ(factions->currentIndex(), 0);
  EXPECT_EQ(w.find<QComboBox>("ComboBox15")->currentIndex(), 0);
}

TEST(MainWindow, LoadingShowsRowsAndSelectionSwitchesUnitCommands) {
  Window w;
  w.main->loadFile(QString::fromStdString(sampleUnits()));
  auto* view = w.find<QTreeView>("UnitsListView");
  ASSERT_GT(view->model()->rowCount(), 30);
  // The view shows exactly one row per unit of ws.units, in the same order for row 0.
  EXPECT_EQ(view->model()->rowCount(), static_cast<int>(w.ws.units.size()));
  EXPECT_EQ(view->model()->index(0, 0).data().toString().toStdString(), w.ws.units.row(0).caption);
  EXPECT_FALSE(view->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
  // The loaded file's name ends the window title, followed by "]".
  EXPECT_TRUE(w.main->windowTitle().endsWith("crusaders_unit_prod11.txt]"));
  EXPECT_TRUE(w.find<QAbstractButton>("SaveUnitsBtn")->isEnabled());
  // Loading alone selects no row, so the per-unit commands stay disabled.
  EXPECT_FALSE(w.find<QAbstractButton>("CopyUnitBtn")->isEnabled());

  w.main->selectRow(2);
  EXPECT_EQ(w.ws.units.selectedIndex(), 2);
  for (const char* name : {"CopyUnitBtn", "DeleteUnitBtn", "RenameUnitBtn"})
    EXPECT_TRUE(w.find<QAbstractButton>(name)->isEnabled()) << name;
  for (QAbstractButton* b : w.main->propertyEditor()->buttons()) EXPECT_TRUE(b->isEnabled());
  // Passing -1 clears the selection, which disables the property editor's buttons again.
  w.main->selectRow(-1);
  EXPECT_EQ(w.ws.units.selectedIndex(), -1);
  for (QAbstractButton* b : w.main->propertyEditor()->buttons()) EXPECT_FALSE(b->isEnabled());
  EXPECT_FALSE(w.find<QAbstractButton>("RenameUnitBtn")->isEnabled());
}

TEST(MainWindow, CloseAsksAboutEdits) {
  Window w;
  w.main->loadFile(QString::fromStdString(sampleUnits()));
  w.main->show();
  // Marking the unit modified directly makes close ask without any editing through the window.
  w.ws.units.row(3).unit->Modified = true;
  w.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(w.main->close());
  EXPECT_TRUE(w.main->isVisible());
  ASSERT_EQ(w.dialogs.shown.size(), 1u);
  // The question names the caption of the modified unit.
  EXPECT_NE(w.dialogs.shown[0].text.find(w.ws.units.row(3).caption), std::string::npos);
  EXPECT_EQ(w.dialogs.shown[0].buttons, Buttons::SaveDiscardCancel);
  w.dialogs.answers = {Answer::Discard};
  EXPECT_TRUE(w.main->close());
}

}  // namespace vh

