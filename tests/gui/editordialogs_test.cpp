/*
 * Tests the unit-parameters dialog and the check-list form on their own, without a main window.
 * The parameters dialog takes its projectile types from a small INI and is checked for its items,
 * window flags, minimum width and tab order. It then goes through EditParams twice: Enter accepts
 * and rewrites the string, Escape leaves it as it was. The check-list form goes through
 * EditCheckList while a callback sets ticks, and once more where a No to the question reopens the
 * form a single time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "gui/checklisteditor.h"
#include "gui/qttext.h"
#include "gui/unitparamsdlg.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// Runs the modal call; while the dialog is up runs act, which closes it.
template <typename Call>
void whileShown(QDialog& dialog, const std::function<void()>& act, Call call) {
  // The zero timer fires only once call() has entered the modal loop, so the dialog is visible. An
  // ASSERT here returns only from this lambda. act must close the dialog, or call() never returns.
  QTimer::singleShot(0, &dialog, [&] {
    ASSERT_TRUE(dialog.isVisible());
    act();
  });
  call();
}

void pressKey(QWidget* w, int key) {
  // sendEvent delivers the key to w at once, whether or not w has focus.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// The widget that Tab moves to from w: labels, group boxes and a combo box's own line
// edit take no tab stop of their own.
QWidget* nextTabStop(QWidget* w) {
  for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
    // The loop follows the focus chain until it comes back to w, so null means no other tab stop
    // was found.
    if (!(n->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox*>(n->parentWidget())) continue;
    return n;
  }
  return nullptr;
}

// Only line edits and combo boxes are passed here, and anything that is not a line edit is read as
// a combo.
QString text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return qobject_cast<QComboBox*>(w)->currentText();
}

}  // namespace

TEST(UnitParamsEditDlg, ShowsTheModelAndComposesOnEnter) {
  test::TempDir dir;
  // The two entries of [Projectile Type] become the combo's items in file order.
  std::string ini = dir.write("RUDad.INI", "[Projectile Type]\r\nA=SPEAR\r\nB=JAV\r\n");
  TUnitParamsEditDlg dlg(ini);
  auto* combo = qobject_cast<QComboBox*>(dlg.control("PROJECTILE_TYPEComboBox"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "SPEAR");
  EXPECT_EQ(combo->itemText(1), "JAV");
  EXPECT_FALSE(dlg.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
  EXPECT_GE(dlg.width(), 439);

  // The reading order: the left column, the three groups, the check box, OK, Cancel,
  // round to the first field again.
  std::vector<QWidget*> order;
  for (const char* n : {"HEIGHTEdit", "RADIUSEdit", "SCALEEdit", "PROJECTILE_TYPEComboBox", "AMMOEdit",
                        "CHARGE_BONUSEdit", "MELEE_BONUSEdit", "DEFENCE_BONUSEdit", "ARMOUR_LEVELEdit",
                        "HONOUR_LEVELEdit", "MARCH_SPEEDEdit", "RUN_SPEEDEdit", "CHARGE_SPEEDEdit",
                        "ENGAGEMENT_THRESHOLDEdit", "MIN_TURNSPEEDEdit", "MAX_TURNSPEEDEdit", "TURN_TO_MOTION_SPEEDEdit",
                        "MAX_INMOTION_TURNEdit", "FORMATION_WIDTH_SPACINGEdit", "FORMATION_LENGTH_SPACINGEdit",
                        "FORMATIONS_PREFERRED_NUM_ROWSEdit", "SAMURAICheckBox"})
    order.push_back(dlg.control(QString::fromLatin1(n)));
  order.push_back(dlg.okButton());
  order.push_back(dlg.cancelButton());
  // The first field is added again, so the last pair checks that Tab goes round from Cancel back
  // to HEIGHTEdit.
  order.push_back(order.front());
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << order[i]->objectName().toStdString();

  // The lower-case "jav" is not one of the items, and OTHER is not a field of the dialog. The
  // string after Enter must drop OTHER.
  std::string params = "\"HEIGHT( 1.5 ), PROJECTILE_TYPE( jav ), SAMURAI( yes ), OTHER( 1 )\"";
  bool ok = false;
  whileShown(dlg, [&] {
    EXPECT_EQ(text(dlg.control("HEIGHTEdit")), "1.5");
    EXPECT_EQ(text(dlg.control("RADIUSEdit")), "");
    EXPECT_EQ(combo->currentText(), "jav");
    EXPECT_EQ(combo->currentIndex(), -1);  // "jav" is not the item "JAV"
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.control("SAMURAICheckBox"))->isChecked());
    qobject_cast<QLineEdit*>(dlg.control("AMMOEdit"))->setText("12");
    combo->setCurrentIndex(0);
    pressKey(dlg.control("AMMOEdit"), Qt::Key_Return);  // Enter presses OK
  }, [&] { ok = EditParams(dlg, params); });
  ASSERT_TRUE(ok);
  // Empty fields are still written, as "RADIUS(  )", and a ticked box is written as YES. Combo
  // index 0 gives SPEAR in place of the old text.
  EXPECT_EQ(params.rfind("\"HEIGHT( 1.5 ), RADIUS(  ), SCALE(  ), PROJECTILE_TYPE( SPEAR ), SAMURAI( YES ), ", 0), 0u);
  EXPECT_NE(params.find("AMMO( 12 )"), std::string::npos);
  EXPECT_EQ(params.find("OTHER"), std::string::npos);

  // The string is copied so the Escape run can show that cancelling leaves it as it was.
  std::string before = params;
  whileShown(dlg, [&] {
    qobject_cast<QLineEdit*>(dlg.control("AMMOEdit"))->setText("99");
    pressKey(dlg.control("AMMOEdit"), Qt::Key_Escape);
  }, [&] { ok = EditParams(dlg, params); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(params, before);
}

TEST(CheckListEditorForm, ShowsTicksAndReturnsThem) {
  test::ScriptedDialogs dialogs;
  TCheckListEditorForm form;
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Редактор списков"));
  std::optional<std::string> value;
  whileShown(form, [&] {
    // Three names are offered and the current value "OSSMARK" ticks only item 1, so ticking item 2
    // gives two names, written in list order.
    ASSERT_EQ(form.list()->count(), 3);
    EXPECT_EQ(form.list()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.list()->item(1)->checkState(), Qt::Checked);
    form.list()->item(2)->setCheckState(Qt::Checked);
    form.okButton()->click();
  }, [&] { value = EditCheckList(form, dialogs, {"VALDRIC", "OSSMARK", "KETHRAN"}, "OSSMARK"); });
  EXPECT_EQ(value, std::optional<std::string>("\"OSSMARK, KETHRAN\""));

  // Answered No, the question brings the dialog back with the user's ticks.
  dialogs.answers = {Answer::No};
  // closings counts finished signals. The first OK is answered No and the form comes back, then
  // Cancel ends the call.
  int closings = 0;
  QObject::connect(&form, &QDialog::finished, &form, [&] { ++closings; });
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    if (!form.isVisible()) return;
    // The callback acts on each appearance of the form in turn, told apart by how many closings
    // came before.
    if (closings == 0) {
      form.list()->item(0)->setCheckState(Qt::Checked);
      form.okButton()->click();
    } else if (closings == 1) {
      EXPECT_EQ(form.list()->item(0)->checkState(), Qt::Checked);
      form.cancelButton()->click();
    }
  });
  poll.start();
  value = EditCheckList(form, dialogs, {"VALDRIC", "OSSMARK"}, "\"TARRENHOLM, OSSMARK\"");
  poll.stop();
  // There are two closings but only one question, and a cancelled edit returns nullopt.
  EXPECT_EQ(closings, 2);
  EXPECT_EQ(value, std::nullopt);
  EXPECT_EQ(dialogs.texts(MessageKind::Confirmation).size(), 1u);
}

}  // namespace vh
