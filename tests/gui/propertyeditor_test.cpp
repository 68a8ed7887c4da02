/*
 * Drives the main window's property editor over a four-unit file written into a temporary folder.
 * It checks that selecting a row fills the widgets without marking anything, that each widget edit
 * goes into the selected unit's field and marks it modified, and how the name field treats names
 * it refuses. Window writes the file with unitLine, runs FormCreate on an INI path in the same
 * folder, builds TVRHueMain and loads the file. Each test selects a row before touching a widget,
 * and finds widgets by object name.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

#include "app/window.h"
#include "app/editor.h"
#include "catalogue/columns.h"
#include "gui/mainwindow.h"
#include "gui/qttext.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// Builds one unit record as two CRLF-terminated lines: fields 0 to 30 on the first and 31 onward
// on the second. With the default 52 fields the second line holds 21 fields; the Camel row passes
// 50, so it holds 19 and that unit comes out shorter than the rest.
std::string unitLine(const std::string& name, const std::string& mount, const std::string& scalable, int fields = 52) {
  std::vector<std::string> f(static_cast<std::size_t>(fields), "");
  f[0] = name;
  f[2] = "200";
  f[7] = "100";
  f[20] = scalable;
  // The quoted parameter list; the edit test later replaces it with a lone CHARGE_BONUS( 9 ) and
  // expects column 1 of the row to read 9.
  f[21] = "\"CHARGE_BONUS( 5 ), MELEE_BONUS( 3 ), DEFENCE_BONUS( 2 ), ARMOUR_LEVEL( 1 ), HONOUR_LEVEL( 4 )\"";
  f[25] = mount;
  f[31] = "OUTFLANKING_FORCE( 1 )";
  f[37] = "NONE";
  f[39] = "0";
  f[41] = f[42] = "0";
  // Field 46 is what ComboBox9 shows; for the mounted Rider its choices are expected to be Footman
  // and Archer, the two rows written with an empty mount field.
  f[46] = "Footman";
  std::string first, second;
  // A tab follows every field except the very last, so the first line ends with the tab after
  // field 30 and the second line ends without one.
  for (std::size_t i = 0; i < f.size(); ++i) (i < 31 ? first : second) += f[i] + (i + 1 < f.size() ? "\t" : "");
  return first + "\r\n" + second + "\r\n";
}

// Members are built in declaration order, so ws is built after the dialogs it refers to and main,
// created only after FormCreate, is destroyed first.
struct Window {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  Window() {
    // Rider has mount HORSE and scalable "yes", Footman no mount and "NO", Archer "YES", and Camel
    // mount CAMEL, an empty scalable field and only 50 fields.
    std::string path = dir.write("game/crusaders_unit_prod11.txt",
                                 "DATA START\r\n" + unitLine("Rider", "HORSE", "yes") + unitLine("Footman", "", "NO") +
                                     unitLine("Archer", "", "YES") + unitLine("Camel", "CAMEL", "", 50));
    FormCreate(ws, dir.file("RUDad.INI"));
    main = std::make_unique<TVRHueMain>(ws);
    main->loadFile(QString::fromStdString(path));
  }
  template <class T>
  T* find(const char* name) {
    return main->findChild<T*>(QString::fromLatin1(name));
  }
  // Reads the record behind row i through its unit pointer, so assertions see what the editor
  // wrote rather than what the widgets show.
  TVRHUnit& unit(int i) { return *ws.units.row(static_cast<std::size_t>(i)).unit; }
};

}  // namespace

TEST(PropertyEditor, SelectionFillsWithoutMarkingModified) {
  Window w;
  w.main->selectRow(0);
  EXPECT_EQ(w.find<QLineEdit>("Edit1")->text(), "Rider");
  EXPECT_EQ(w.find<QLineEdit>("Edit2")->text(), "200");
  EXPECT_EQ(w.find<QComboBox>("ComboBox4")->currentText(), "HORSE");
  EXPECT_TRUE(w.find<QCheckBox>("CheckBox1")->isChecked());  // "yes"
  EXPECT_EQ(w.unit(0).Fields[20], "yes");                      // filling never writes back
  EXPECT_EQ(w.find<QComboBox>("ComboBox9")->currentText(), "Footman");
  QStringList choices;
  for (int i = 0; i < w.find<QComboBox>("ComboBox9")->count(); ++i) choices << w.find<QComboBox>("ComboBox9")->itemText(i);
  EXPECT_EQ(choices, (QStringList{"Footman", "Archer"}));

  w.main->selectRow(1);
  EXPECT_EQ(w.find<QLineEdit>("Edit1")->text(), "Footman");
  EXPECT_FALSE(w.find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(w.find<QComboBox>("ComboBox9")->count(), 0);  // unmounted: no choices, text still shown
  EXPECT_EQ(w.find<QComboBox>("ComboBox9")->currentText(), "Footman");
  EXPECT_EQ(w.ws.units.firstModified(), -1);

  // Selecting -1 selects nothing: the text fields empty and the check box is cleared.
  w.main->selectRow(-1);
  EXPECT_EQ(w.find<QLineEdit>("Edit1")->text(), "");
  EXPECT_FALSE(w.find<QCheckBox>("CheckBox1")->isChecked());
}

TEST(PropertyEditor, EditsGoStraightIntoTheRecord) {
  Window w;
  w.main->selectRow(2);
  w.find<QLineEdit>("Edit2")->setText("350");
  EXPECT_EQ(w.unit(2).Fields[2], "350");
  EXPECT_TRUE(w.unit(2).Modified);

  // Cleared by hand so the next assertion proves the mount combo sets it again.
  w.unit(2).Modified = false;
  auto* mount = w.find<QComboBox>("ComboBox4");
  mount->setCurrentIndex(0);  // the single blank
  EXPECT_EQ(w.unit(2).Fields[25], "");
  // Index 2 holds HORSE in this combo, after the blank at 0.
  mount->setCurrentIndex(2);
  EXPECT_EQ(w.unit(2).Fields[25], "HORSE");
  EXPECT_TRUE(w.unit(2).Modified);

  auto* scalable = w.find<QCheckBox>("CheckBox1");
  // Archer was written with "YES"; the first click stores "NO" and the second "YES", so the editor
  // writes the upper-case forms whatever case the file had.
  scalable->click();
  EXPECT_EQ(w.unit(2).Fields[20], "NO");
  scalable->click();
  EXPECT_EQ(w.unit(2).Fields[20], "YES");

  w.find<QComboBox>("ComboBox11")->setEditText("Rider");  // the fear selector stores its value too
  EXPECT_EQ(w.unit(2).Fields[43], "Rider");

  // A hand edit of the parameter string shows in the row's columns at once.
  w.find<QLineEdit>("Edit16")->setText("\"CHARGE_BONUS( 9 )\"");
  EXPECT_EQ(w.main->unitsView()->model()->index(2, 1).data().toString(), "9");

  w.find<QLineEdit>("Edit1")->setText("Longbow");
  EXPECT_EQ(w.ws.units.row(2).caption, "Longbow");
  EXPECT_EQ(w.main->unitsView()->model()->index(2, 0).data().toString(), "Longbow");

  // Saving keeps the list, the selection and the editor as they are.
  w.dialogs.answers = {Answer::Yes};
  // The save's question gets the scripted Yes; afterwards the flag is cleared while row, view and
  // editor stay where they were.
  w.main->saveUnits();
  EXPECT_FALSE(w.unit(2).Modified);
  EXPECT_EQ(w.ws.units.selectedIndex(), 2);
  EXPECT_EQ(w.main->unitsView()->currentIndex().row(), 2);
  EXPECT_EQ(w.find<QLineEdit>("Edit1")->text(), "Longbow");
}

// A name typed through a step that is refused ("names", a companion file's name, on the way
// to "namesake") waits in the field; leaving the field with it refuses it there.
TEST(PropertyEditor, TypedNamesWaitOnTheWayAndAreJudgedWhenTheFieldIsLeft) {
  Window w;
  w.main->selectRow(1);
  auto* name = w.find<QLineEdit>("Edit1");
  name->setText("names");
  EXPECT_EQ(name->text(), "names");
  EXPECT_EQ(w.ws.units.row(1).caption, "Footman");
  EXPECT_TRUE(w.dialogs.shown.empty());
  name->setText("namesake");
  EXPECT_EQ(w.ws.units.row(1).caption, "namesake");
  EXPECT_EQ(w.main->unitsView()->model()->index(1, 0).data().toString(), "namesake");

  name->setText("names");
  // Emitting editingFinished directly runs the check for leaving the field: one message, matched
  // by its prefix through rfind(..., 0), and the field returns to the last accepted name.
  emit name->editingFinished();
  ASSERT_EQ(w.dialogs.shown.size(), 1u);
  EXPECT_EQ(w.dialogs.shown[0].text.rfind("Недопустимое имя юнита: \"names\" !", 0), 0u);
  EXPECT_EQ(name->text(), "namesake");

  name->setText("names\\ake");  // never a name, however it goes on: refused at once
  // A second message, and neither the field nor the caption takes the refused text.
  EXPECT_EQ(w.dialogs.shown.size(), 2u);
  EXPECT_EQ(name->text(), "namesake");
  EXPECT_EQ(w.ws.units.row(1).caption, "namesake");
}

// Camel has 50 fields, so Edit19, whose field lies beyond them, is disabled and empty, while
// CheckBox7 stays enabled. Showing the short unit marks nothing, and selecting a full unit enables
// the field again.
TEST(PropertyEditor, ShortUnitsDisableTheMissingFields) {
  Window w;
  w.main->selectRow(3);
  auto* period = w.find<QLineEdit>("Edit19");
  EXPECT_FALSE(period->isEnabled());
  EXPECT_EQ(period->text(), "");
  EXPECT_TRUE(w.find<QCheckBox>("CheckBox7")->isEnabled());
  EXPECT_EQ(w.find<QComboBox>("ComboBox4")->currentText(), "CAMEL");
  EXPECT_FALSE(w.unit(3).Modified);
  w.main->selectRow(0);
  EXPECT_TRUE(period->isEnabled());
}

}  // namespace vh
