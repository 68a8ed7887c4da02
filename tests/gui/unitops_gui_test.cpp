#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "app/editor.h"
#include "gui/asknewnameform.h"
#include "gui/mainwindow.h"
#include "gui/qtdialogs.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

void press(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
}

}  // namespace

TEST(AskNewNameForm, PresetEnterConfirmsEscapeCancels) {
  TAskNewNameForm form;
  EXPECT_EQ(form.windowTitle().toStdString(), "Новый юнит");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_GE(form.width(), 190);
  EXPECT_TRUE(form.findChild<QPushButton*>("BitBtn1")->isDefault());
  ASSERT_NE(form.findChild<QPushButton*>("BitBtn2"), nullptr);

  QString text = "Archer";
  QTimer::singleShot(0, &form, [&] {
    EXPECT_EQ(form.edit()->text(), "Archer");
    form.edit()->setText(" Bow man ");
    press(form.edit(), Qt::Key_Return);
  });
  EXPECT_TRUE(form.ask(text));
  EXPECT_EQ(text, " Bow man ");  // neither trimmed nor checked

  QTimer::singleShot(0, &form, [&] {
    form.edit()->setText("lost");
    press(form.edit(), Qt::Key_Escape);
  });
  EXPECT_FALSE(form.ask(text));
  EXPECT_EQ(text, " Bow man ");
}

// Find has a dialog of its own: its caption, a label that names the field, the last
// search offered again.
TEST(QtDialogs, FindDialogIsTitledAndLabelled) {
  QtDialogs dialogs;
  QString title, label;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TAskNewNameForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    title = form->windowTitle();
    auto* named = form->findChild<QLabel*>("Label1");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->buddy(), form->edit());
    label = named->text();
    EXPECT_EQ(form->edit()->text(), "lanc");
    form->edit()->setText("копь");
    press(form->edit(), Qt::Key_Return);
  });
  EXPECT_EQ(dialogs.askFindText("lanc"), std::optional<std::string>("копь"));
  EXPECT_EQ(title.toStdString(), "Найти юнит");
  EXPECT_EQ(label.toStdString(), "Часть названия юнита:");
}

TEST(MainWindow, FindButtonAndCommonFileDoubleClick) {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  FormCreate(ws, std::string(VH_SAMPLE_DIR) + "/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromUtf8(VH_SAMPLE_DIR "/crusaders_unit_prod11.txt"));
  ASSERT_GT(ws.units.size(), 3u);
  const std::string last = ws.units.row(ws.units.size() - 1).caption;
  dialogs.newNames = {last};
  main.findChild<QToolButton*>("FindUnitBtn")->click();
  EXPECT_EQ(ws.units.selectedIndex(), static_cast<int>(ws.units.find(last)));
  EXPECT_EQ(main.unitsView()->currentIndex().row(), ws.units.selectedIndex());
  EXPECT_TRUE(main.findChild<QPushButton*>("DeleteUnitBtn")->isEnabled());

  auto* common = main.findChild<QTreeWidget*>("CommonFilesListView");
  ASSERT_EQ(common->topLevelItemCount(), 4);
  emit common->itemDoubleClicked(common->topLevelItem(3), 0);
  EXPECT_EQ(dialogs.editedFiles, std::vector<std::string>{ws.commonFiles[3]});
}

}  // namespace vh

namespace vh {

// The sample's files are never touched: the copy is declined and only the new unit,
// which owns no files, is renamed and deleted.
TEST(MainWindow, DuplicateRenameAndDeleteButtonsShowTheirResult) {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  FormCreate(ws, std::string(VH_SAMPLE_DIR) + "/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromUtf8(VH_SAMPLE_DIR "/crusaders_unit_prod11.txt"));
  const int rows = static_cast<int>(ws.units.size());
  main.selectRow(0);
  dialogs.newNames = {"Fresh_Unit", "Fresher_Unit"};
  dialogs.answers = {Answer::No};  // no copy of the files
  main.findChild<QPushButton*>("CopyUnitBtn")->click();
  ASSERT_EQ(main.unitsView()->model()->rowCount(), rows + 1);
  EXPECT_EQ(main.unitsView()->currentIndex().row(), rows);
  EXPECT_EQ(main.findChild<QTreeWidget*>("UnitFilesListView")->topLevelItemCount(), 0);

  main.findChild<QPushButton*>("RenameUnitBtn")->click();
  EXPECT_EQ(main.unitsView()->model()->index(rows, 0).data().toString().toStdString(), "Fresher_Unit");

  dialogs.answers = {Answer::Yes};
  main.findChild<QPushButton*>("DeleteUnitBtn")->click();
  EXPECT_EQ(main.unitsView()->model()->rowCount(), rows);
  EXPECT_FALSE(main.unitsView()->selectionModel()->hasSelection());
  EXPECT_FALSE(main.findChild<QPushButton*>("DeleteUnitBtn")->isEnabled());
}

}  // namespace vh
