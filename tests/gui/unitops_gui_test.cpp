#include <gtest/gtest.h>

#include <filesystem>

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
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

void press(QWidget* w, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &down);
}

// The rows the view itself knows of (the model answers from the core at once; the view
// learns of new and removed rows only when it is told).
int shownRows(const QTreeView* view) {
  int n = 0;
  for (QModelIndex i = view->model()->index(0, 0); i.isValid(); i = view->indexBelow(i)) ++n;
  return n;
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
  FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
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

// On a copy of the sample: the buttons run the core's operations, and while an operation
// asks its questions the list already shows what the core holds.
TEST(MainWindow, DuplicateRenameAndDeleteButtonsShowTheirResult) {
  test::TempDir dir;
  const std::string game = dir.path() + "/game";
  std::filesystem::copy(VH_SAMPLE_DIR, game, std::filesystem::copy_options::recursive);
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  FormCreate(ws, game + "/RUDad.INI");
  TVRHueMain main(ws);
  main.loadFile(QString::fromStdString(game + "/crusaders_unit_prod11.txt"));
  const int rows = static_cast<int>(ws.units.size());
  QTreeView* view = main.unitsView();
  // What the list showed when each box came up: its rows and the selected row's name.
  std::vector<std::pair<int, std::string>> seen;
  dialogs.onShown = [&](const test::Shown&) {
    const QModelIndex current = view->currentIndex();
    seen.emplace_back(shownRows(view), current.isValid() ? current.data().toString().toStdString() : "");
  };

  main.selectRow(0);
  const std::string prototype = ws.units.row(0).caption;
  dialogs.newNames = {"Fresh_Unit", "Fresher_Unit"};
  dialogs.answers = {Answer::Yes};  // copy the files
  main.findChild<QPushButton*>("CopyUnitBtn")->click();
  // The question about the files: the new row is in the list, the prototype still selected.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], std::make_pair(rows + 1, prototype));
  ASSERT_EQ(view->model()->rowCount(), rows + 1);
  EXPECT_EQ(view->currentIndex().row(), rows);
  EXPECT_GT(main.findChild<QTreeWidget*>("UnitFilesListView")->topLevelItemCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(game + "/Textures/Men/Fresh_Unit_w.bif"));

  main.findChild<QPushButton*>("RenameUnitBtn")->click();
  EXPECT_EQ(view->model()->index(rows, 0).data().toString().toStdString(), "Fresher_Unit");
  EXPECT_TRUE(std::filesystem::exists(game + "/Textures/Men/Fresher_Unit_w.bif"));

  dialogs.answers = {Answer::Yes};
  main.findChild<QPushButton*>("DeleteUnitBtn")->click();
  EXPECT_EQ(view->model()->rowCount(), rows);
  EXPECT_FALSE(view->selectionModel()->hasSelection());
  EXPECT_FALSE(main.findChild<QPushButton*>("DeleteUnitBtn")->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(game + "/Textures/Men/Fresher_Unit_w.bif"));

  // "Удалить моды": each unit is selected in the list while its question is asked, and
  // the units removed before it are gone from the list.
  seen.clear();
  dialogs.shown.clear();
  dialogs.answers.assign(64, Answer::Yes);
  main.findChild<QPushButton*>("ClearUnitsBtn")->click();
  std::vector<std::pair<int, std::string>> expected;
  int left = rows;
  for (const test::Shown& s : dialogs.shown) {
    const std::string prefix = "Удалить юнит: \"";
    if (s.text.rfind(prefix, 0) != 0) continue;
    expected.emplace_back(left--, s.text.substr(prefix.size(), s.text.find('"', prefix.size()) - prefix.size()));
  }
  ASSERT_GT(expected.size(), 1u);
  std::vector<std::pair<int, std::string>> askedAbout;
  for (std::size_t i = 0; i < dialogs.shown.size(); ++i)
    if (dialogs.shown[i].text.rfind("Удалить юнит: ", 0) == 0) askedAbout.push_back(seen[i]);
  EXPECT_EQ(askedAbout, expected);
  EXPECT_EQ(view->model()->rowCount(), left);
}

}  // namespace vh
