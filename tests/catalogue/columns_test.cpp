#include <gtest/gtest.h>

#include "app/window.h"
#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "support/scripted_dialogs.h"

namespace vh {

// The key search finds the first occurrence wherever it stands: at either end, across
// the sixteen-byte steps of the fast search, after near misses, in the short tail.
TEST(FindParamKey, AgreesWithThePlainSearch) {
  const std::string keys[] = {"MELEE_BONUS", "AB", "ABA", "X", "A_LONGER_KEY_THAN_SIXTEEN_BYTES"};
  std::uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 4000; ++round) {
    const std::string& key = keys[round % 5];
    std::string text(static_cast<std::size_t>(next() % 80), ' ');
    for (char& c : text) c = "AB_XMELEONUS"[next() % 12];
    if (round % 3 == 0) text.insert(next() % (text.size() + 1), key);
    EXPECT_EQ(FindParamKey(text, key), std::string_view(text).find(key)) << key << " in " << text;
  }
}

TEST(GetParamValue, LookupCases) {
  struct Case {
    const char* key;
    const char* params;
    const char* value;
  } cases[] = {
      {"AMMO", "\"HEIGHT( 2 ), RADIUS( 1 )\"", ""},
      {"HEIGHT", "\"XHEIGHT( 2 ), HEIGHT( 3 )\"", "2"},  // first occurrence, even inside a word
      {"SAMURAI", "\"SAMURAI( yes )\"", "yes"},
      {"AMMO", "\"AMMO( -12 )\"", "-12"},
      {"PROJECTILE_TYPE", "\"PROJECTILE_TYPE( Jav )\"", "Jav"},
      {"SCALE", "\"SCALE( 1.5 )\"", "15"},          // the full stop is dropped
      {"SCALE", "\"SCALE( 1 2 )\"", "12"},
      {"AMMO", "\"AMMO) 7 )\"", "7"},               // the character after the key is skipped
      {"AMMO", "\"AMMO( 3, \"x\" y", "3xy"},        // no ")" runs to the end
      {"K", "K([\\]^_`{|}~ \xC0z)", "[\\]^_`z"},     // codes 65..122 kept, above 127 dropped
  };
  for (const Case& c : cases) EXPECT_EQ(GetParamValue(c.key, c.params), c.value) << c.key << " in " << c.params;
}

namespace {

// A 52-field unit with the rating inputs given.
TVRHUnit ratedUnit(const std::string& params, const std::string& men, const std::string& cost,
                   const std::string& rows = "", const std::string& morale = "", const std::string& atkCav = "0",
                   const std::string& defCav = "0", const std::string& pierce = "NO", const std::string& shield = "NONE",
                   const std::string& shb = "0") {
  TVRHUnit u;
  u.Fields.assign(52, "");
  u.Fields.set(0, "Unit");
  u.Fields.set(2, cost);
  u.Fields.set(7, men);
  u.Fields.set(18, morale);
  u.Fields.set(21, params);
  u.Fields.set(34, rows);
  u.Fields.set(37, shield);
  u.Fields.set(39, shb);
  u.Fields.set(40, pierce);
  u.Fields.set(41, atkCav);
  u.Fields.set(42, defCav);
  return u;
}

std::string params(int chg, int mel, int def, int arm, int hon) {
  return "\"HEIGHT( 2 ), CHARGE_BONUS( " + std::to_string(chg) + " ), MELEE_BONUS( " + std::to_string(mel) +
         " ), DEFENCE_BONUS( " + std::to_string(def) + " ), ARMOUR_LEVEL( " + std::to_string(arm) +
         " ), HONOUR_LEVEL( " + std::to_string(hon) + " )\"";
}

std::string huge(const std::string& mel, const std::string& def) {
  return "\"CHARGE_BONUS( 1 ), MELEE_BONUS( " + mel + " ), DEFENCE_BONUS( " + def +
         " ), ARMOUR_LEVEL( 1 ), HONOUR_LEVEL( 1 )\"";
}

}  // namespace

TEST(UnitColumns, RatingExamples) {
  struct Case {
    const char* what;
    TVRHUnit unit;
    const char* dot;
    const char* comma;
  } cases[] = {
      {"plain", ratedUnit(params(5, 3, 2, 1, 4), "100", "200"), "15.75", "15,75"},
      {"all terms zero", ratedUnit(params(0, 0, 0, 0, 0), "100", "200"), "11.50", "11,50"},
      {"pavise, morale, rows, pierce",
       ratedUnit(params(1, 2, 3, 2, 4), "60", "300", "2", "1", "1", "1", "yes", "pavise", "0.5"), "13.65", "13,65"},
      // Past the float range: an empty cell, never "inf" or "nan".
      {"melee past the float range", ratedUnit(huge("1e39", "2"), "100", "200"), "", ""},
      {"infinity minus infinity", ratedUnit(huge("1e39", "-1e39"), "100", "200"), "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitColumns(c.unit, '.')[5], c.dot) << c.what;
    EXPECT_EQ(UnitColumns(c.unit, ',')[5], c.comma) << c.what;
  }
  EXPECT_FLOAT_EQ(*EfficiencyRating(cases[2].unit, '.'), 13.655f);
  // Columns 1 to 5 show the looked-up text; Honor is HONOUR_LEVEL alone.
  std::vector<std::string> cols = UnitColumns(cases[2].unit, '.');
  EXPECT_EQ(std::vector<std::string>(cols.begin(), cols.begin() + 5), (std::vector<std::string>{"1", "2", "3", "2", "4"}));
}

TEST(UnitColumns, ShieldTypes) {
  // Mel 0, Def 0, Hon 0, Chg 0, Arm 0, Men 100, Cost 100: the rating is 11.5 plus the
  // shield's share: Def counts fully, Arm a quarter.
  struct Case {
    const char* shield;
    const char* rating;
  } cases[] = {{"SMALL", "13.50"}, {"cav", "13.50"}, {"LARGE", "12.00"}, {"PAVISE", "14.00"}, {"NONE", "11.50"},
               {"TOWER", "11.50"}, {" SMALL", "11.50"}};
  for (const Case& c : cases)
    EXPECT_EQ(UnitColumns(ratedUnit(params(0, 0, 0, 0, 0), "100", "100", "", "", "0", "0", "NO", c.shield, "2"), '.')[5],
              c.rating)
        << c.shield;
}

TEST(UnitColumns, UnratableUnitsShowTheirValuesAndAnEmptyRating) {
  TVRHUnit good = ratedUnit(params(5, 3, 2, 1, 4), "100", "200");
  TVRHUnit noArmour = good;
  noArmour.Fields.set(21, "\"CHARGE_BONUS( 5 ), MELEE_BONUS( 3 ), DEFENCE_BONUS( 2 ), HONOUR_LEVEL( 4 )\"");
  TVRHUnit zeroCost = good;
  zeroCost.Fields.set(2, "0");
  TVRHUnit textMen = good;
  textMen.Fields.set(7, "many");
  TVRHUnit emptyShb = good;
  emptyShb.Fields.set(39, "");
  TVRHUnit commaShb = good;
  commaShb.Fields.set(39, "0,5");  // always read with a full stop
  TVRHUnit shortList = good;
  shortList.Fields.resize(42);
  TVRHUnit decimalMen = good;
  decimalMen.Fields.set(7, "100.0");  // the locale's separator is a comma in this run

  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  ws.decimalSeparator = ',';
  for (TVRHUnit* u : {&good, &noArmour, &zeroCost, &textMen, &emptyShb, &commaShb, &shortList, &decimalMen})
    ws.units.add(std::string(u->Fields[0]), std::make_unique<TVRHUnit>(*u));
  UpdateUnitColumns(ws);
  EXPECT_EQ(ws.units.row(0).columns, (std::vector<std::string>{"5", "3", "2", "1", "4", "15,75"}));
  EXPECT_EQ(ws.units.row(1).columns, (std::vector<std::string>{"5", "3", "2", "", "4", ""}));
  for (std::size_t i = 2; i < ws.units.size(); ++i) {
    EXPECT_EQ(ws.units.row(i).columns.size(), 6u) << i;
    EXPECT_EQ(ws.units.row(i).columns[0], "5") << i;
    EXPECT_EQ(ws.units.row(i).columns[5], "") << i;
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(ws.units.row(0).unit->Modified);
}

}  // namespace vh

namespace vh {

// The sorted view's rule: names by letters whatever their case, values as numbers, cells
// without a number after all numbers.
TEST(CompareRows, NamesAndNumbers) {
  auto row = [](const char* caption, std::vector<std::string> columns) {
    UnitRow r;
    r.caption = caption;
    r.columns = std::move(columns);
    return r;
  };
  struct Case {
    UnitRow a, b;
    int column;
    char sep;
    int expected;
  } cases[] = {
      {row("archer", {}), row("Bowman", {}), 0, '.', -1},
      {row("Bowman", {}), row("bowman", {}), 0, '.', -1},  // a tie in letters goes by the exact text
      {row("\xDF", {}), row("\xE0", {}), 0, '.', 1},       // Cyrillic "Я" after "а"
      {row("A", {"9"}), row("B", {"10"}), 1, '.', -1},     // 9 before 10, not as text
      {row("A", {"-1"}), row("B", {"0"}), 1, '.', -1},
      {row("A", {"1", "2", "3", "4", "5", "12,41"}), row("B", {"1", "2", "3", "4", "5", "9,50"}), 6, ',', 1},
      {row("A", {""}), row("B", {"-100"}), 1, '.', 1},     // an empty cell after every number
      {row("A", {"x"}), row("B", {""}), 1, '.', 1},
      {row("A", {"7"}), row("B", {"7"}), 1, '.', 0},
  };
  for (Case& c : cases) {
    const int got = CompareRows(c.a, c.b, c.column, c.sep);
    EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.a.caption << " / " << c.b.caption << " column " << c.column;
    const int back = CompareRows(c.b, c.a, c.column, c.sep);
    EXPECT_EQ((back > 0) - (back < 0), -c.expected);
  }
}

}  // namespace vh
