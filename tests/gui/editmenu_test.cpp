// "Правка" as a user meets it: typing, then Ctrl+Z in the field, Ctrl+Y and
// Ctrl+Shift+Z; several rows chosen with Ctrl and changed at once in the bulk dialog,
// then undone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "app/editor.h"
#include "app/window.h"
#include "gui/bulkdialog.h"
#include "gui/editmenu.h"
#include "gui/mainwindow.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

struct Window {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  Window() {
    FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
    main = std::make_unique<TVRHueMain>(ws);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
  }
  int row(const char* name) { return ws.units.find(name); }
  QLineEdit* edit(const char* name) { return main->findChild<QLineEdit*>(name); }
  EditMenu& menu() { return *main->editMenu(); }
};

}  // namespace

TEST(EditMenu, CtrlZInAFieldTakesBackTheWindowsStep) {
  Window w;
  w.main->selectRow(w.row("Copper_Lancers"));
  QLineEdit* cost = w.edit("Edit2");
  cost->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(cost->hasFocus());
  EXPECT_FALSE(w.menu().undoAction()->isEnabled());
  cost->selectAll();
  QTest::keyClicks(cost, "950");  // three keystrokes, one step
  const TVRHUnit& unit = *w.ws.units.row(static_cast<std::size_t>(w.row("Copper_Lancers"))).unit;
  EXPECT_EQ(unit.field(2), "950");
  EXPECT_EQ(w.menu().undoAction()->text(), "Отменить: Стоимость — Copper_Lancers");
  ASSERT_TRUE(w.menu().undoAction()->isEnabled());

  w.main->selectRow(w.row("Ashford_Spearmen"));  // undo comes back to the unit
  cost->setFocus();
  QApplication::processEvents();
  QTest::keyClick(cost, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(unit.field(2), "800");
  EXPECT_FALSE(unit.Modified);
  EXPECT_EQ(w.ws.units.selectedIndex(), w.row("Copper_Lancers"));
  EXPECT_EQ(w.main->unitsView()->currentIndex().row(), w.row("Copper_Lancers"));
  EXPECT_EQ(cost->text(), "800");
  EXPECT_EQ(w.menu().redoAction()->text(), "Повторить: Стоимость — Copper_Lancers");

  QTest::keyClick(cost, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(unit.field(2), "950");
  EXPECT_EQ(cost->text(), "950");
  QTest::keyClick(cost, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(cost, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(unit.field(2), "950");

  // Back to the load: the close question has nothing to ask.
  w.menu().undoAction()->trigger();
  EXPECT_EQ(w.ws.units.firstModified(), -1);
  EXPECT_TRUE(w.main->close());
  EXPECT_TRUE(w.dialogs.shown.empty());
}

TEST(EditMenu, SeveralRowsChangedAtOnceAndUndone) {
  Window w;
  QTreeView* view = w.main->unitsView();
  auto clickRow = [&](const char* name, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = view->model()->index(w.row(name), 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
  };
  clickRow("Ashford_Spearmen", Qt::NoModifier);
  clickRow("Copper_Lancers", Qt::ControlModifier);
  clickRow("Kestrel_Riders", Qt::ControlModifier);
  EXPECT_EQ(w.ws.listSelection.size(), 3u);
  EXPECT_EQ(w.ws.units.selectedIndex(), w.row("Kestrel_Riders"));  // the editor shows the last one clicked

  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<BulkEditDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_EQ(dialog->windowTitle(), "Изменить несколько юнитов");
    auto* target = dialog->findChild<QComboBox*>("BulkTarget");
    target->setCurrentIndex(target->findText("Стоимость (поле 2)"));
    dialog->findChild<QComboBox*>("BulkOperation")->setCurrentIndex(1);  // "Прибавить число"
    QTest::keyClicks(dialog->findChild<QLineEdit*>("BulkOperand"), "10");
    auto* preview = dialog->findChild<QTreeWidget*>("BulkPreview");
    EXPECT_EQ(preview->topLevelItemCount(), 3);
    EXPECT_EQ(preview->topLevelItem(1)->text(0), "Copper_Lancers");
    EXPECT_EQ(preview->topLevelItem(1)->text(1), "800");
    EXPECT_EQ(preview->topLevelItem(1)->text(2), "810");
    EXPECT_EQ(dialog->findChild<QLabel*>("BulkSummary")->text(), "Изменится: 3, пропущено: 0.");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  w.menu().bulkAction()->trigger();
  ASSERT_TRUE(shown);
  const auto cost = [&](const char* name) {
    return std::string(w.ws.units.row(static_cast<std::size_t>(w.row(name))).unit->field(2));
  };
  EXPECT_EQ(cost("Copper_Lancers"), "810");
  EXPECT_EQ(w.edit("Edit2")->text(), QString::fromStdString(cost("Kestrel_Riders")));
  EXPECT_EQ(w.menu().undoAction()->text(), "Отменить: Стоимость + 10 — 3 юнита");
  EXPECT_EQ(w.ws.listSelection.size(), 3u);  // the rows stay chosen for the next edit

  w.menu().undoAction()->trigger();
  EXPECT_EQ(cost("Copper_Lancers"), "800");
  EXPECT_EQ(w.ws.units.firstModified(), -1);
}

}  // namespace vh
