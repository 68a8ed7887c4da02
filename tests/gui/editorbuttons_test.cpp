/*
 * Drives the property editor's buttons on a main window loaded with the sample roster and set to
 * one row. The parameter and check-list dialogs are subclasses whose showModal runs a test
 * callback on their model, and line values come from the scripted dialogs' queue. The last test
 * uses the real text editor window, acted on by a polling timer. Each test checks the unit's field
 * and the line edit that shows it, and for parameters also a list column.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/editor.h"
#include "app/window.h"
#include "editing/checklist.h"
#include "editing/unitparams.h"
#include "gui/mainwindow.h"
#include "gui/propertyeditor.h"
#include "gui/qtdialogs.h"
#include "gui/texteditform.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

// showModal calls user with the dialog's model, and its return value decides whether the edit is
// taken. user must be set before the button is clicked, because calling an empty std::function
// throws bad_function_call.
struct Params : UnitParamsDialog {
  Params() : UnitParamsDialog(std::string()) {}  // no settings file: the built-in projectile types
  std::function<bool(UnitParamsModel&)> user;
  bool showModal() override { return user(model); }
};
struct CheckList : CheckListDialog {
  std::function<bool(CheckListModel&)> user;
  bool showModal() override { return user(model); }
};

// The window is never shown, because these tests click buttons directly and need neither focus nor
// an active window.
struct Window {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  Params params;
  CheckList checkList;
  std::unique_ptr<TVRHueMain> main;
  Window() {
    FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
    main = std::make_unique<TVRHueMain>(ws);
    // Hands the window the two scripted dialogs, which its parameter and check-list buttons then
    // open.
    main->setEditorDialogs(&params, &checkList);
    main->loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
    // Row 0 is selected, so every button acts on the first unit, and column() reads that same row.
    main->selectRow(0);
  }
  QAbstractButton* button(const char* name) {
    for (QAbstractButton* b : main->propertyEditor()->buttons())
      if (b->objectName() == QLatin1String(name)) return b;
    return nullptr;
  }
  QString edit(const char* name) {
    return qobject_cast<QLineEdit*>(main->propertyEditor()->control(QString::fromLatin1(name)))->text();
  }
  QString column(int c) { return main->model()->index(0, c).data().toString(); }
};

}  // namespace

TEST(EditorButtons, HintsFollowTheListEditors) {
  Window w;
  struct Case {
    const char* button;
    const char* hint;
  } cases[] = {{"SpeedButton2", "Редактор фракций"},   {"SpeedButton8", "Редактор фракций"},
               {"SpeedButton3", "Редактор провинций"}, {"SpeedButton5", "Редактор строений"},
               {"SpeedButton6", ""},                   {"SpeedButton1", ""},
               {"SpeedButton13", ""}};
  // An empty hint means the button has no tooltip. The button's name is printed on failure so the
  // broken case is clear.
  for (const Case& c : cases) EXPECT_EQ(w.button(c.button)->toolTip().toStdString(), c.hint) << c.button;
}

TEST(EditorButtons, ParametersDialogRewritesTheFieldAndColumns) {
  Window w;
  ASSERT_TRUE(w.button("SpeedButton7")->isEnabled());
  w.params.user = [](UnitParamsModel& m) {
    m.text("MELEE_BONUS") = "8";
    return true;
  };
  w.button("SpeedButton7")->click();
  // The caption carries the unit's name exactly as list column 0 shows it.
  EXPECT_EQ(w.params.model.caption, "Редактор параметров юнита [" + toUtf8(w.column(0)) + "]");
  EXPECT_TRUE(w.edit("Edit16").contains("MELEE_BONUS( 8 )"));
  // Column 2 of the list follows the parameter string, so it must show the new MELEE_BONUS value.
  EXPECT_EQ(w.column(2), "8");
  EXPECT_TRUE(w.ws.units.row(0).unit->Modified);
}

TEST(EditorButtons, CheckListAndLineEditorsSetTheirFields) {
  Window w;
  w.checkList.user = [](CheckListModel& m) {
    // Every tick is cleared first, so only name 4 is chosen, and the field then holds just
    // "{FORGE}" in braces.
    m.ticked.assign(m.names.size(), false);
    m.ticked[4] = true;  // FORGE
    return true;
  };
  w.button("SpeedButton5")->click();
  EXPECT_EQ(w.edit("Edit13"), "{FORGE}");
  EXPECT_EQ(w.ws.units.row(0).unit->field(16), "{FORGE}");

  // The next line-edit request is answered with this text, which must reach both field 44 and
  // Edit30.
  w.dialogs.lineEdits = {std::string("LONG VALUE")};
  w.button("SpeedButton12")->click();
  EXPECT_EQ(w.edit("Edit30"), "LONG VALUE");
  EXPECT_EQ(w.ws.units.row(0).unit->field(44), "LONG VALUE");
}

}  // namespace vh

namespace vh {

// The real text editor window behind a line-editor button: two lines typed, the field
// gets the first.
TEST(EditorButtons, LineEditorWindowGivesTheFirstLine) {
  // Real Qt dialogs are used here. Setting the main window as their parent makes the text editor a
  // child of that window.
  QtDialogs dialogs;
  MainWindow ws(dialogs);
  FormCreate(ws, test::SampleInstall() + "/RUDad.INI");
  TVRHueMain main(ws);
  dialogs.setParent(&main);
  main.loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
  main.selectRow(1);
  TTextEditForm& form = dialogs.textEditForm();
  QString shown;
  // button->click() blocks inside the modal window's loop, so only a timer can act on it. The
  // timer polls every 5 ms until the form is visible, then stops, so the form is filled only once.
  QTimer poll;  // until the modal window is up
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    if (!form.isVisible()) return;
    poll.stop();
    // Captured before it is overwritten, to prove that the window opened with the field's current
    // text.
    shown = form.memo()->toPlainText();
    form.memo()->setPlainText(QStringLiteral("FIRST LINE\nSECOND LINE"));
    form.findChild<QPushButton*>(QStringLiteral("BitBtn4"))->click();
  });
  poll.start();
  QAbstractButton* button = nullptr;
  for (QAbstractButton* b : main.propertyEditor()->buttons())
    if (b->objectName() == QLatin1String("SpeedButton4")) button = b;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << ws.units.selectedIndex();
  // The field is read before the click so it can be compared with what the window showed.
  const std::string before(ws.units.row(1).unit->field(14));
  button->click();
  EXPECT_EQ(toBytes(shown), before);
  EXPECT_EQ(ws.units.row(1).unit->field(14), "FIRST LINE");
  EXPECT_EQ(qobject_cast<QLineEdit*>(main.propertyEditor()->control(QStringLiteral("Edit12")))->text(), "FIRST LINE");
}

}  // namespace vh
