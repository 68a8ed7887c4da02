#include "app/window.h"
#include "views/filters.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

struct UnitSpec {
  std::string name;
  std::string type;
  std::string params;
  std::string factions = "";
};

std::string params(int charge, int melee, int defence, int armour, const std::string& projectile) {
  return "\"HEIGHT( 2 ), PROJECTILE_TYPE( " + projectile + " ), CHARGE_BONUS( " + std::to_string(charge) +
         " ), MELEE_BONUS( " + std::to_string(melee) + " ), DEFENCE_BONUS( " + std::to_string(defence) +
         " ), ARMOUR_LEVEL( " + std::to_string(armour) + " ), AMMO( 0 )\"";
}

struct Fixture {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};

  void add(const UnitSpec& plan, int mark = MarkNone) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields.assign(field::Count, "");
    unit->Fields.set(field::Name, plan.name);
    unit->Fields.set(field::UnitType, plan.type);
    unit->Fields.set(field::Params, plan.params);
    unit->Fields.set(field::Factions, plan.factions);
    ws.units.add(plan.name, std::move(unit)).mark = mark;
  }
  std::vector<int> marks() const {
    std::vector<int> out;
    for (const UnitRow& r : ws.units.rows()) out.push_back(r.mark);
    return out;
  }
  std::vector<int> shields() const {
    std::vector<int> out;
    for (const UnitRow& r : ws.units.rows()) out.push_back(r.shield);
    return out;
  }
};

const std::string kNoFilter = utf8ToCp1251("Нет фильтра");

TEST(GetSeparatedField, Cases) {
  struct Case {
    int n;
    const char* sep;
    const char* text;
    const char* expected;
  } cases[] = {
      {0, ",", "a,b,c", "a"},
      {1, ",", "a,b,c", "b"},
      {2, ",", "a,b,c", "c"},
      {5, ",", "a,b,c", "c"},  // fewer separators than n: the last field
      {1, ",", "a,,c", ""},
      {1, ",", "abc", "abc"},
      {0, ",", "", ""},
      {2, ",", "a,b,", ""},
      {1, ", ", "a, b,c, d", "b,c"},  // a separator of two characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetSeparatedField(c.n, c.sep, c.text), c.expected) << c.n << " of [" << c.text << "]";
}

TEST(FactionFilter, SubstringMatchAndPrecedence) {
  Fixture f;
  f.ws.factionSelector.items = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "OSSMARK", "KETH", "KETHRAN"};
  f.add({"a", "", "", "VALDRIC"});
  f.add({"b", "", "", "\"VALDRIC, ALL_FACTIONS\""});
  f.add({"c", "", "", "\"ALL_FACTIONS, VALDRIC, NO_FACTION\""});
  f.add({"d", "", "", "OSSMARK"});
  f.add({"e", "", "", "valdric"});
  f.add({"f", "", "", ""});
  f.add({"g", "", "", "KETHRAN"});
  for (UnitRow& r : f.ws.units.rows()) r.shield = 7;  // stale shields are all replaced

  TypeFaction(f.ws, "VALDRIC");  // as choosing the item does
  EXPECT_EQ(f.shields(), (std::vector<int>{2, 1, 0, -1, -1, -1, -1}));
  EXPECT_EQ(f.ws.factionImage, 2);

  // A faction whose text is part of another's marks that one's units too.
  TypeFaction(f.ws, "KETH");
  EXPECT_EQ(f.shields(), (std::vector<int>{-1, 1, 0, -1, -1, -1, 4}));
  EXPECT_EQ(f.ws.factionImage, 4);

  // Typed text equal to an item counts as that item.
  TypeFaction(f.ws, "OSSMARK");
  EXPECT_EQ(f.ws.factionSelector.index, 3);
  EXPECT_EQ(f.shields(), (std::vector<int>{-1, 1, 0, 3, -1, -1, -1}));

  // Text matching no item: no shield for its units, the large shield keeps what it showed.
  TypeFaction(f.ws, "VALD");
  EXPECT_EQ(f.ws.factionSelector.index, -1);
  EXPECT_EQ(f.shields(), (std::vector<int>{-1, 1, 0, -1, -1, -1, -1}));
  EXPECT_EQ(f.ws.factionImage, 3);

  // An empty text occurs nowhere.
  TypeFaction(f.ws, "");
  EXPECT_EQ(f.shields(), (std::vector<int>{-1, 1, 0, -1, -1, -1, -1}));
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(MarkingFilter, Table) {
  const int old = 7;  // a mark no filter sets, to see which rows were left alone
  struct Case {
    std::string filter;
    std::vector<int> expected;
  } cases[] = {
      // charge from 2 to 999, melee 0..5, defence 0..999, armour from 1, a projectile, INFANTRY
      {"Label,2,0/5,0/999,1,ALL,INFANTRY", {3, 4, 4, 4, 3, 4, 4, 4}},
      // "NONE" selects exactly the units without a projectile
      {"Label,0/999,0/999,0/999,0/999,NONE,INFANTRY", {4, 3, 4, 4, 4, 4, 4, 4}},
      // an exact projectile type
      {"Label,0/999,0/999,0/999,0/999,JAV,INFANTRY", {3, 4, 4, 3, 3, 4, 4, 4}},
      // the unit type compares exactly, letter case included
      {"Label,-999/999,-999/999,-999/999,-999/999,JAV,infantry", {4, 4, 3, 4, 4, 4, 4, 4}},
      // both ends count as inside
      {"Label,2/2,5/5,0/0,1/1,JAV,INFANTRY", {3, 4, 4, 4, 4, 4, 4, 4}},
      {"Label,1000/1000,0/999,0/999,0/999,JAV,INFANTRY", {4, 4, 4, 4, 4, 3, 4, 4}},
      // a single number stands for the minimum with 999 as the maximum
      {"Label,999,0/999,0/999,0/999,JAV,INFANTRY", {4, 4, 4, 4, 3, 4, 4, 4}},
      // anything after a seventh comma is ignored
      {"Label,0/999,0/999,0/999,0/999,NONE,INFANTRY,rest,more", {4, 3, 4, 4, 4, 4, 4, 4}},
      // five commas or fewer: no filter yet, nothing changes
      {"Label,0/999,0/999,0/999,0/999,NONE", {old, old, old, old, old, old, old, old}},
      {"", {old, old, old, old, old, old, old, old}},
      // "Нет фильтра" anywhere: mod and stock marks, before any comma is counted
      {kNoFilter, {1, 2, 1, 1, 1, 1, 2, 1}},
      {"--- " + kNoFilter + ",1,2,3,4,5,6", {1, 2, 1, 1, 1, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.ws.settings.stockUnits = {"NONE_INF", "mounted"};
    f.add({"jav", "INFANTRY", params(2, 5, 0, 1, "JAV")}, old);
    f.add({"none_inf", "INFANTRY", params(2, 5, 0, 1, "NONE")}, old);
    f.add({"lower", "infantry", params(2, 5, 0, 1, "JAV")}, old);
    f.add({"charge1", "INFANTRY", params(1, 5, 0, 1, "JAV")}, old);
    f.add({"charge999", "INFANTRY", params(999, 5, 0, 1, "JAV")}, old);
    f.add({"charge1000", "INFANTRY", params(1000, 5, 0, 1, "JAV")}, old);
    f.add({"Mounted", "CAVALRY", params(9, 9, 9, 9, "SBOW")}, old);
    f.add({"melee6", "INFANTRY", params(2, 6, 0, 1, "XBOW")}, old);
    TypeFilter(f.ws, c.filter);
    EXPECT_EQ(f.marks(), c.expected) << cp1251ToUtf8(c.filter);
    EXPECT_TRUE(f.dialogs.shown.empty()) << cp1251ToUtf8(c.filter);
  }
}

TEST(MarkingFilter, ChosenItemAndDecimalSeparator) {
  Fixture f;
  f.ws.filterSelector.items = {kNoFilter, "Half,0/1.5,0/999,0/999,0/999,ALL,X"};
  f.add({"u", "X", params(1, 0, 0, 0, "JAV")});
  TypeFilter(f.ws, f.ws.filterSelector.items[1]);
  EXPECT_EQ(f.ws.filterSelector.index, 1);
  EXPECT_EQ(f.marks(), std::vector<int>{3});
  TypeFilter(f.ws, kNoFilter);
  EXPECT_EQ(f.marks(), std::vector<int>{1});

  // With a comma as the decimal separator "1.5" is no number.
  f.ws.decimalSeparator = ',';
  TypeFilter(f.ws, f.ws.filterSelector.items[1]);
  EXPECT_EQ(f.marks(), std::vector<int>{1});
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error), std::vector<std::string>{"'1.5' is not a valid floating point value"});
}

TEST(MarkingFilter, ConversionErrorStopsAndKeepsEarlierMarks) {
  Fixture f;
  f.add({"first", "INF", params(1, 1, 1, 1, "NONE")}, MarkMod);
  f.add({"noArmour", "INF", "\"CHARGE_BONUS( 1 ), MELEE_BONUS( 1 ), DEFENCE_BONUS( 1 ), PROJECTILE_TYPE( NONE )\""},
        MarkMod);
  f.add({"third", "INF", params(1, 1, 1, 1, "NONE")}, MarkStock);
  TypeFilter(f.ws, "L,0/9,0/9,0/9,0/9,NONE,INF");
  EXPECT_EQ(f.marks(), (std::vector<int>{MarkMatch, MarkMod, MarkStock}));
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error), std::vector<std::string>{"'' is not a valid floating point value"});

  // A range that does not convert stops before any row is touched.
  f.dialogs.shown.clear();
  f.ws.units.row(0).mark = MarkMod;
  TypeFilter(f.ws, "L,0/9,0/x9,0/9,0/9,NONE,INF");
  EXPECT_EQ(f.marks(), (std::vector<int>{MarkMod, MarkMod, MarkStock}));
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error), std::vector<std::string>{"'x9' is not a valid floating point value"});
}

TEST(Selectors, TypedTextTakesTheIndexOfAnEqualItem) {
  Selector s;
  s.items = {"A", "B"};
  TypeSelectorText(s, "B");
  EXPECT_EQ(s.index, 1);
  TypeSelectorText(s, "b");
  EXPECT_EQ(s.index, -1);
  EXPECT_EQ(s.text, "b");
}

}  // namespace
}  // namespace vh
