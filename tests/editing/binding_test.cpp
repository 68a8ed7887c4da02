#include <gtest/gtest.h>

#include "app/window.h"
#include "catalogue/entryrules.h"
#include "platform/cp1251.h"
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

// The property editor as a user sees it: field, control, kind, caption, fixed items and
// the button beside it, written out independently of the table in the code.
TEST(FieldControls, TableMatchesTheEditor) {
  struct Row {
    int field;
    const char* name;
    char kind;  // e(dit), s(elector), c(heck box)
    const char* caption;
    std::vector<std::string> items;
    const char* button;
  };
  const std::vector<Row> expected = {
      {0, "Edit1", 'e', "Название", {}, nullptr},
      {1, "ComboBox1", 's', "Тип", {"INFANTRY", "CAVALRY", "ARTILLERY"}, nullptr},
      {2, "Edit2", 'e', "Стоимость", {}, nullptr},
      {3, "Edit3", 'e', "Цена в год", {}, nullptr},
      {4, "Edit4", 'e', "Срок подготовки, лет", {}, nullptr},
      {5, "Edit5", 'e', "Боевой опыт", {}, nullptr},
      {6, "Edit6", 'e', "Относительная сила", {}, nullptr},
      {7, "Edit7", 'e', "Кол-во человек", {}, nullptr},
      {8, "Edit8", 'e', "Сколько убить для повышения ранга", {}, nullptr},
      {9, "ComboBox2", 's', "Какой генерал", {"PREFERRED", "OK", "DISCOURAGED"}, nullptr},
      {10, "Edit9", 'e', "Тип повстанцев", {}, "SpeedButton1"},
      {11, "Edit10", 'e', "Бонус во фракции", {}, "SpeedButton2"},
      {12, "Edit11", 'e', "Бонус в провинции", {}, "SpeedButton3"},
      {14, "Edit12", 'e', "Кто предпочитает", {}, "SpeedButton4"},
      {16, "Edit13", 'e', "Необходимые здания", {}, "SpeedButton5"},
      {17, "Edit14", 'e', "Боевые задачи", {}, "SpeedButton6"},
      {18, "Edit15", 'e', "Бонус к морали", {}, nullptr},
      {19, "ComboBox3", 's', "Период", {"ALL_PERIODS", "EARLY", "\"EARLY, HIGH\"", "HIGH", "\"HIGH, LATE\"", "LATE"}, nullptr},
      {20, "CheckBox1", 'c', "Масштабируется", {}, nullptr},
      {21, "Edit16", 'e', "Основные параметры", {}, "SpeedButton7"},
      {22, "CheckBox2", 'c', "Скрыть на карте", {}, nullptr},
      {23, "ComboBox12", 's', "Специальность",
       {"", "\"DEFENDING_RIVER(1), DEFENDING_CASTLE(1)\"", "\"DEFENDING_RIVER(2), DEFENDING_CASTLE(2)\""}, nullptr},
      {24, "Edit18", 'e', "Надписи", {}, nullptr},
      {25, "ComboBox4", 's', "Тип кавалерии", {" ", "CAMEL", "HORSE"}, nullptr},
      {26, "Edit17", 'e', "Внешний вид", {}, "SpeedButton11"},
      {27, "Edit20", 'e', "Королевские фракции", {}, "SpeedButton8"},
      {28, "Edit21", 'e', "Принадлежит фракциям", {}, "SpeedButton9"},
      {29, "Edit22", 'e', "Принадлежит провинциям", {}, "SpeedButton10"},
      {30, "ComboBox13", 's', "Порядок построения",
       {"\"Missile, Shocktroop, Spear, Cavalry\"", "\"Cavalry, Shocktroop, Spear\""}, nullptr},
      {32, "ComboBox5", 's', "Принадлежит культуре", {" ", "CATHOLIC", "ORTHODOX", "MUSLIM", "PAGAN"}, nullptr},
      {34, "Edit25", 'e', "Число рядов поддержки", {}, nullptr},
      {35, "ComboBox6", 's', "Дисциплинированность", {" ", "DISCIPLINED", "NORMAL", "UNCONTROLLED"}, nullptr},
      {36, "ComboBox7", 's', "Организованность", {" ", "PERFECTLY_FORMED", "FORMED", "POORLY_FORMED", "UNFORMED"}, nullptr},
      {37, "ComboBox8", 's', "Тип щита", {"NONE", "SMALL", "LARGE", "CAV", "PAVISE"}, nullptr},
      {38, "CheckBox3", 'c', "Брать щит в рукопашной", {}, nullptr},
      {39, "Edit26", 'e', "Бонус щита", {}, nullptr},
      {40, "CheckBox4", 'c', "Оружие пробивает броню", {}, nullptr},
      {41, "Edit27", 'e', "Бонус атаки на кавалерию", {}, nullptr},
      {42, "Edit28", 'e', "Бонус защиты от кавалерии", {}, nullptr},
      {43, "ComboBox11", 's', "Кого боится юнит", {" ", "\"BerberCamel, bedouincamelwarriors\""}, nullptr},
      {44, "Edit30", 'e', "Влияние на религию", {}, "SpeedButton12"},
      {45, "Edit29", 'e', "Влияние на фанатизм", {}, "SpeedButton13"},
      {46, "ComboBox9", 's', "Спешивается в", {}, nullptr},
      {47, "CheckBox6", 'c', "Спешивается в бою", {}, nullptr},
      {48, "ComboBox10", 's', "Оружие", {"SWORD", "SPEAR", "AXE", "CLUB"}, nullptr},
      {49, "CheckBox7", 'c', "Служит наёмником", {}, nullptr},
      {50, "Edit19", 'e', "Задайте период для произвольных битв", {}, nullptr},
      {51, "Edit23", 'e', "Задайте фракции для произвольных битв", {}, nullptr},
  };
  const auto& table = fieldControls();
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const FieldControl& fc = table[i];
    const Row& row = expected[i];
    const char kind = fc.kind == ControlKind::Edit ? 'e' : fc.kind == ControlKind::Selector ? 's' : 'c';
    EXPECT_EQ(fc.field, row.field) << row.name;
    EXPECT_STREQ(fc.name, row.name);
    EXPECT_EQ(kind, row.kind) << row.name;
    EXPECT_STREQ(fc.caption, row.caption) << row.name;
    EXPECT_EQ(fc.items, row.items) << row.name;
    EXPECT_EQ(fc.button ? std::string(fc.button) : "", row.button ? std::string(row.button) : "") << row.name;
    EXPECT_EQ(fc.tab, row.field >= 50 ? EditorTab::Additional : EditorTab::Properties) << row.name;
  }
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
      {26, ControlKind::Selector, "CAMEL", false, "CAMEL"},
      {26, ControlKind::Selector, " ", false, ""},  // the blank item stores an empty field
      {21, ControlKind::CheckBox, "", true, "YES"},
      {21, ControlKind::CheckBox, "", false, "NO"},
      {3, ControlKind::Edit, " 120 ", false, " 120 "},
      // A TAB would split the field in two on the next load, a CR or LF the unit file
      // itself, whatever path it came by.
      {3, ControlKind::Edit, "1\t20\t", false, "1 20 "},
      {2, ControlKind::Selector, "CAVALRY\tX", false, "CAVALRY X"},
      {22, ControlKind::Edit, "\"HEIGHT( 1\r\n\r\n )\"", false, "\"HEIGHT( 1     )\""},
      {25, ControlKind::Edit, "a\rb\nc", false, "a b c"},
      {44, ControlKind::Selector, "\"BerberCamel, bedouincamelwarriors\"", false, "\"BerberCamel, bedouincamelwarriors\""},
  };
  for (const Case& c : cases) {
    f.unit(1).Modified = false;
    // Each a step of its own: typed back to where it began, a typing step would leave the
    // unit as it was before it, unmodified.
    EXPECT_TRUE(ChangeEditorFields(f.ws, c.tag, c.kind, c.text, c.checked, EditMerge::Separate));
    EXPECT_EQ(f.unit(1).Fields[static_cast<std::size_t>(c.tag - 1)], c.stored) << c.tag;
    EXPECT_TRUE(f.unit(1).Modified);
  }
  EXPECT_FALSE(ChangeEditorFields(f.ws, 0, ControlKind::Edit, "x", false));
  EXPECT_FALSE(ChangeEditorFields(f.ws, 53, ControlKind::Edit, "x", false));
  // The value the field holds already changes nothing and marks nothing modified.
  f.unit(1).Modified = false;
  EXPECT_FALSE(ChangeEditorFields(f.ws, 3, ControlKind::Edit, "1 20 ", false));
  EXPECT_FALSE(f.unit(1).Modified);

  // The name renames the row at once; the files stay as they are.
  f.unit(1).Files = {"/g/Archer_info.bif"};
  ChangeEditorFields(f.ws, 1, ControlKind::Edit, "Longbowman", false);
  EXPECT_EQ(f.ws.units.row(1).caption, "Longbowman");
  EXPECT_EQ(f.unit(1).Files, std::vector<std::string>{"/g/Archer_info.bif"});

  // The name enters by the name rule: a refused one is told, and the unit, its row and
  // the editor keep the name they had.
  f.ws.settings.searchDirs = {"Textures\\Men\\"};
  f.unit(1).Modified = false;
  for (const char* bad : {"/Longbowman", "Long/bowman", "Long\tbowman", "Long\r\nbowman", "Men", "[Longbow]"}) {
    f.dialogs.shown.clear();
    EXPECT_FALSE(ChangeEditorFields(f.ws, 1, ControlKind::Edit, bad, false)) << bad;
    EXPECT_EQ(f.dialogs.texts(MessageKind::Information), std::vector<std::string>{JudgeUnitName(f.ws, bad).message});
  }
  EXPECT_EQ(f.unit(1).Fields[0], "Longbowman");
  EXPECT_EQ(f.ws.units.row(1).caption, "Longbowman");
  EXPECT_FALSE(f.unit(1).Modified);
  EXPECT_EQ(f.ws.editor.controls[0].text, "Longbowman");
  const std::string cyrillic = utf8ToCp1251("Лучники-2");  // digits, "-" and Cyrillic are names too
  EXPECT_TRUE(ChangeEditorFields(f.ws, 1, ControlKind::Edit, cyrillic, false));
  EXPECT_EQ(f.ws.units.row(1).caption, cyrillic);

  // Past the end of a short field list nothing is written.
  f.unit(1).Fields.resize(50);
  f.unit(1).Modified = false;
  EXPECT_FALSE(ChangeEditorFields(f.ws, 52, ControlKind::Edit, "x", false));
  EXPECT_EQ(f.unit(1).Fields.size(), 50u);
  EXPECT_FALSE(f.unit(1).Modified);
}

// Typing a name goes through names that are only steps on the way ("Men" before
// "Menhir"): those wait, untold, until the field is left; anything more typing cannot
// mend is refused at once.
TEST(TypeUnitName, StepsOnTheWayWaitUntilTheFieldIsLeft) {
  Fixture f;
  f.ws.settings.searchDirs = {"Textures\\Men\\"};
  SelectUnit(f.ws, 1);
  auto stored = [&] { return std::string(f.unit(1).Fields[0]); };
  auto shown = [&] { return f.ws.editor.controls[0].text; };
  for (const char* typed : {"M", "Me"}) EXPECT_TRUE(TypeUnitName(f.ws, typed));
  EXPECT_FALSE(TypeUnitName(f.ws, "Men"));
  EXPECT_EQ(stored(), "Me");
  EXPECT_EQ(f.ws.units.row(1).caption, "Me");
  EXPECT_EQ(shown(), "Men");  // the field keeps what was typed
  EXPECT_TRUE(TypeUnitName(f.ws, "Menhir"));
  EXPECT_EQ(f.ws.units.row(1).caption, "Menhir");
  EXPECT_FALSE(EndUnitNameTyping(f.ws));  // nothing waits
  EXPECT_TRUE(f.dialogs.shown.empty());

  for (const char* waiting : {"", "Men", ".."}) {
    f.dialogs.shown.clear();
    EXPECT_FALSE(TypeUnitName(f.ws, waiting));
    EXPECT_EQ(shown(), waiting);
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_FALSE(EndUnitNameTyping(f.ws));  // left there: refused now
    EXPECT_EQ(f.dialogs.texts(MessageKind::Information), std::vector<std::string>{JudgeUnitName(f.ws, waiting).message});
    EXPECT_EQ(shown(), "Menhir");
    EXPECT_EQ(stored(), "Menhir");
  }
  for (const char* never : {"Menhir/", "Men\thir", "Menhir[", "MenhirΩ"}) {
    f.dialogs.shown.clear();
    EXPECT_FALSE(TypeUnitName(f.ws, never));
    EXPECT_EQ(f.dialogs.texts(MessageKind::Information).size(), 1u) << never;
    EXPECT_EQ(shown(), "Menhir");
  }
  EXPECT_TRUE(TypeUnitName(f.ws, "Менгир"));  // typed as UTF-8, stored as file text
  EXPECT_EQ(stored(), utf8ToCp1251("Менгир"));
}

TEST(DismountChoices, MountedUnitsOfferTheUnmountedOnes) {
  Fixture f;
  f.ws.units.select(0);
  EXPECT_EQ(DismountChoices(f.ws), (std::vector<std::string>{"Archer", "Pikeman"}));
  f.ws.units.select(1);
  EXPECT_TRUE(DismountChoices(f.ws).empty());
}

}  // namespace vh
