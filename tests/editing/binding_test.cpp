#include <gtest/gtest.h>

#include "app/window.h"
#include "editing/binding.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

const FieldControl& control(const char* name) {
  for (const FieldControl& fc : fieldControls())
    if (std::string(fc.name) == name) return fc;
  throw std::runtime_error(name);
}

struct Fixture {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  Fixture() {
    for (const char* name : {"Knight", "Archer", "Lancer", "Pikeman"}) {
      auto u = std::make_unique<TVRHUnit>();
      u->Fields.assign(52, "");
      u->Fields.set(0, name);
      ws.units.add(name, std::move(u));
    }
    ws.units.row(0).unit->Fields.set(25, "HORSE");
    ws.units.row(2).unit->Fields.set(25, "CAMEL");
  }
  TVRHUnit& unit(int i) { return *ws.units.row(static_cast<std::size_t>(i)).unit; }
};

}  // namespace

TEST(FieldControls, TableShape) {
  const auto& table = fieldControls();
  EXPECT_EQ(table.size(), 48u);
  int edits = 0, selectors = 0, checks = 0;
  for (const FieldControl& fc : table) {
    edits += fc.kind == ControlKind::Edit;
    selectors += fc.kind == ControlKind::Selector;
    checks += fc.kind == ControlKind::CheckBox;
    for (int none : {13, 15, 31, 33}) EXPECT_NE(fc.field, none);
  }
  EXPECT_EQ(edits, 29);
  EXPECT_EQ(selectors, 13);  // ComboBox11 stores its value like the others
  EXPECT_EQ(checks, 6);
  EXPECT_EQ(control("Edit23").field + 1, 52);
}

TEST(ShownValue, CheckBoxesAndShortUnits) {
  TVRHUnit u;
  u.Fields.assign(50, "");
  struct Case {
    const char* text;
    bool ticked;
  } cases[] = {{"YES", true}, {"yes", true}, {"Yes", true}, {" YES", false}, {"NO", false}, {"", false}};
  for (const Case& c : cases) {
    u.Fields.set(20, c.text);
    EXPECT_EQ(ShownValue(control("CheckBox1"), u, {}).checked, c.ticked) << c.text;
  }
  EXPECT_FALSE(ShownValue(control("Edit19"), u, {}).enabled);  // field 50 of a 50-field unit
  EXPECT_FALSE(ShownValue(control("Edit23"), u, {}).enabled);
  EXPECT_TRUE(ShownValue(control("CheckBox7"), u, {}).enabled);  // field 49
}

TEST(ChangeEditorFields, StoresTheControlsValue) {
  Fixture f;
  EXPECT_FALSE(ChangeEditorFields(f.ws, 26, ControlKind::Selector, "HORSE", false));  // nothing selected
  f.ws.units.select(1);
  struct Case {
    int tag;
    ControlKind kind;
    std::string text;
    bool checked;
    std::string stored;
  } cases[] = {
      {26, ControlKind::Selector, " ", false, ""},  // the blank item stores an empty field
      {26, ControlKind::Selector, "CAMEL", false, "CAMEL"},
      {21, ControlKind::CheckBox, "", true, "YES"},
      {21, ControlKind::CheckBox, "", false, "NO"},
      {3, ControlKind::Edit, " 120 ", false, " 120 "},
      // A TAB would split the field in two on the next load, whatever path it came by.
      {3, ControlKind::Edit, "1\t20\t", false, "1 20 "},
      {2, ControlKind::Selector, "CAVALRY\tX", false, "CAVALRY X"},
      {44, ControlKind::Selector, "\"BerberCamel, bedouincamelwarriors\"", false, "\"BerberCamel, bedouincamelwarriors\""},
  };
  for (const Case& c : cases) {
    f.unit(1).Modified = false;
    EXPECT_TRUE(ChangeEditorFields(f.ws, c.tag, c.kind, c.text, c.checked));
    EXPECT_EQ(f.unit(1).Fields[static_cast<std::size_t>(c.tag - 1)], c.stored) << c.tag;
    EXPECT_TRUE(f.unit(1).Modified);
  }
  EXPECT_FALSE(ChangeEditorFields(f.ws, 0, ControlKind::Edit, "x", false));
  EXPECT_FALSE(ChangeEditorFields(f.ws, 53, ControlKind::Edit, "x", false));

  // The name renames the row at once; the files stay as they are.
  f.unit(1).Files = {"/g/Archer_info.bif"};
  ChangeEditorFields(f.ws, 1, ControlKind::Edit, "Longbowman", false);
  EXPECT_EQ(f.ws.units.row(1).caption, "Longbowman");
  EXPECT_EQ(f.unit(1).Files, std::vector<std::string>{"/g/Archer_info.bif"});

  // Past the end of a short field list nothing is written.
  f.unit(1).Fields.resize(50);
  f.unit(1).Modified = false;
  EXPECT_FALSE(ChangeEditorFields(f.ws, 52, ControlKind::Edit, "x", false));
  EXPECT_EQ(f.unit(1).Fields.size(), 50u);
  EXPECT_FALSE(f.unit(1).Modified);
}

TEST(DismountChoices, MountedUnitsOfferTheUnmountedOnes) {
  Fixture f;
  f.ws.units.select(0);
  EXPECT_EQ(DismountChoices(f.ws), (std::vector<std::string>{"Archer", "Pikeman"}));
  f.ws.units.select(1);
  EXPECT_TRUE(DismountChoices(f.ws).empty());
}

}  // namespace vh
