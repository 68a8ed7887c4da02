// The comparison of two rosters: which lines a pair of units gives, in which order, and
// how units are matched by caption.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/params.h"
#include "compare/compare.h"
#include "synthetic.h"

namespace vh {
namespace {

// The lines as the command line prints them.
std::string linesOf(const Comparison& c, const UnitList& here, const UnitList& there) {
  std::string out;
  // Each difference gives one newline-ended line: "-" and the caption for a unit only in here, "+"
  // and the caption for one only in there, otherwise "~", the caption, DiffTarget, and both
  // values, separated by tabs.
  for (const Difference& d : c.lines) {
    if (d.kind == DiffKind::OnlyHere)
      out += "-\t" + here.row(d.here).caption;
    else if (d.kind == DiffKind::OnlyThere)
      out += "+\t" + there.row(d.there).caption;
    else
      out += "~\t" + here.row(d.here).caption + "\t" + DiffTarget(d) + "\t" + d.hereValue + "\t" + d.thereValue;
    out += "\n";
  }
  return out;
}

// Builds a unit from the synthetic fields for name and index, with companion texts made from the
// name and two dead-page lines. The expected strings below rely on these, such as "Text of A" and
// "A band".
TVRHUnit& addUnit(UnitList& list, const std::string& name, int index = 1) {
  auto unit = std::make_unique<TVRHUnit>();
  unit->Fields = synthetic::unitFields(name, index);
  unit->LongDescription = "Text of " + name;
  unit->ScreenName = name + " band";
  unit->GroupName = name + " bands";
  unit->DeadPageLines = {"1 2 64 48", "3 4 64 48"};
  // The list owns the unit once it is moved in, so the returned reference points into the list.
  return *list.add(name, std::move(unit)).unit;
}

void setField(TVRHUnit& u, std::size_t field, const std::string& value) { u.Fields.set(field, value); }

// A quoted parameter string with three keys; the quotes belong to the field value.
const char* const kParams = "\"HEIGHT( 180 ), MELEE_BONUS( 3 ), AMMO( 0 )\"";

}  // namespace

// Each case changes fresh copies of the same unit A on both sides and checks the printed lines, so
// the differences come only from the change.
TEST(Compare, PairsOfUnits) {
  struct Case {
    const char* what;
    std::function<void(TVRHUnit& here, TVRHUnit& there)> change;
    const char* lines;
  } cases[] = {
      {"equal", [](TVRHUnit&, TVRHUnit&) {}, ""},
      {"one field", [](TVRHUnit&, TVRHUnit& t) { setField(t, 2, "999"); }, "~\tA\t2\t$2\t999\n"},
      {"two fields, by number",
       [](TVRHUnit& h, TVRHUnit& t) {
         // Field 40 is changed first, yet its line comes after field 7's: lines follow field
         // number, not the order of the changes.
         setField(t, 40, "MAYBE");
         setField(h, 7, "1");
       },
       "~\tA\t7\t1\t$7\n~\tA\t40\t$40\tMAYBE\n"},
      {"a parameter changed",
       [](TVRHUnit& h, TVRHUnit& t) {
         // Only MELEE_BONUS differs, so the field is reported by that key with 3 and 5 rather than
         // as field 21.
         setField(h, 21, kParams);
         setField(t, 21, "\"HEIGHT( 180 ), MELEE_BONUS( 5 ), AMMO( 0 )\"");
       },
       "~\tA\tMELEE_BONUS\t3\t5\n"},
      {"keys missing on either side: this string's order, then the other's extra keys",
       [](TVRHUnit& h, TVRHUnit& t) {
         // HEIGHT(180) matches despite its spacing. AMMO is only here, so its there value is
         // empty. SCALE and RADIUS are only there and follow in that string's order.
         setField(h, 21, kParams);
         setField(t, 21, "\"SCALE( 1 ), MELEE_BONUS( 4 ),HEIGHT(180), RADIUS( 2 )\"");
       },
       "~\tA\tMELEE_BONUS\t3\t4\n~\tA\tAMMO\t0\t\n~\tA\tSCALE\t\t1\n~\tA\tRADIUS\t\t2\n"},
      {"blanks and order inside the string are no difference",
       [](TVRHUnit& h, TVRHUnit& t) {
         setField(h, 21, kParams);
         setField(t, 21, "\"AMMO(0), HEIGHT(  180 ) ,MELEE_BONUS( 3 )\"");
       },
       ""},
      {"parameters come after every field",
       [](TVRHUnit& h, TVRHUnit& t) {
         // The field 30 line precedes the HEIGHT line even though the parameters live in field 21.
         setField(h, 21, kParams);
         setField(t, 21, "\"HEIGHT( 181 ), MELEE_BONUS( 3 ), AMMO( 0 )\"");
         setField(t, 30, "x");
       },
       "~\tA\t30\t$30\tx\n~\tA\tHEIGHT\t180\t181\n"},
      {"a string that is not parameters: the whole field",
       [](TVRHUnit& h, TVRHUnit& t) {
         // "MELEE_BONUS 3" has no parentheses, so the there string does not read by key and all of
         // field 21 is reported.
         setField(h, 21, kParams);
         setField(t, 21, "\"HEIGHT( 180 ), MELEE_BONUS 3, AMMO( 0 )\"");
       },
       "~\tA\t21\t\"HEIGHT( 180 ), MELEE_BONUS( 3 ), AMMO( 0 )\"\t\"HEIGHT( 180 ), MELEE_BONUS 3, AMMO( 0 )\"\n"},
      {"a key hidden in an earlier one: not read by key",
       [](TVRHUnit& h, TVRHUnit& t) {
         setField(h, 21, "\"XHEIGHT( 1 ), HEIGHT( 2 )\"");
         setField(t, 21, "\"XHEIGHT( 1 ), HEIGHT( 3 )\"");
       },
       "~\tA\t21\t\"XHEIGHT( 1 ), HEIGHT( 2 )\"\t\"XHEIGHT( 1 ), HEIGHT( 3 )\"\n"},
      {"companion texts and dead pages, after the fields",
       [](TVRHUnit& h, TVRHUnit& t) {
         // The printed order is field 3, then description, screen, group and deadpage, whatever
         // order the changes are made in.
         t.LongDescription = "Other words";
         h.ScreenName = "Mine";
         t.GroupName.clear();
         // Dead-page lines print joined by "|", so the empty middle line shows as "||".
         t.DeadPageLines = {"1 2 64 48", "", "9 9 9 9"};
         setField(t, 3, "4");
       },
       "~\tA\t3\t$3\t4\n~\tA\tdescription\tText of A\tOther words\n~\tA\tscreen\tMine\tA band\n"
       "~\tA\tgroup\tA bands\t\n~\tA\tdeadpage\t1 2 64 48|3 4 64 48\t1 2 64 48||9 9 9 9\n"},
      {"a field that one unit lacks counts as empty",
       [](TVRHUnit& h, TVRHUnit& t) {
         // Here keeps 50 fields and there 53, so only field 52 remains as a line, with an empty
         // here value.
         h.Fields.resize(50);
         t.Fields.resize(53);
         setField(t, 50, "");  // here's missing fields 50 and 51 read as these
         setField(t, 51, "");
         setField(t, 52, "extra");
       },
       "~\tA\t52\t\textra\n"},
  };
  // New rosters for each case, so no change carries over into the next case.
  for (const Case& c : cases) {
    UnitList here, there;
    TVRHUnit& h = addUnit(here, "A");
    TVRHUnit& t = addUnit(there, "A");
    // Taken before the change, so each mark becomes the unchanged generated value.
    const std::vector<std::string> original = synthetic::unitFields("A", 1);
    c.change(h, t);
    std::string expected = c.lines;
    // Counting down replaces "$40" before "$4". Counting up, "$4" would consume the start of "$40"
    // and leave a stray "0".
    for (std::size_t f = 51; f > 0; --f) {  // $N: the generated value of field N
      const std::string mark = "$" + std::to_string(f);
      for (std::size_t at; (at = expected.find(mark)) != std::string::npos;) expected.replace(at, mark.size(), original[f]);
    }
    const Comparison cmp = CompareRosters(here, there);
    EXPECT_EQ(linesOf(cmp, here, there), expected) << c.what;
    // One pair of units, so differingUnits is 1 exactly when any line is expected.
    EXPECT_EQ(cmp.differingUnits, expected.empty() ? 0u : 1u) << c.what;
  }
}

// Units are matched by caption; a caption borne by several rows matches them in order,
// and the rest are only here or only there, this list's units first.
TEST(Compare, OnlyHereOnlyThereAndRowsOfOneName) {
  UnitList here, there;
  for (const char* n : {"A", "B", "A", "C"}) addUnit(here, n);
  for (const char* n : {"D", "A", "A", "A", "B"}) addUnit(there, n);
  // Rows are numbered from 0, so row 2 is the second A both here (A,B,A,C) and there (D,A,A,A,B).
  setField(*here.row(2).unit, 2, "1");   // the second A here ...
  setField(*there.row(2).unit, 2, "2");  // ... and the second A there
  const Comparison c = CompareRosters(here, there);
  // Changed pairs come first, then the one only here (C), then those only there in their list
  // order (D, the third A).
  EXPECT_EQ(linesOf(c, here, there), "~\tA\t2\t1\t2\n-\tC\n+\tD\n+\tA\n");
  // Four is the differing A pair, plus C only here, plus D and the third A only there.
  EXPECT_EQ(c.differingUnits, 4u);
  EXPECT_EQ(c.onlyHere, 1u);
  EXPECT_EQ(c.onlyThere, 2u);
  // A difference's here and there are row indexes into each list.
  EXPECT_EQ(c.lines[0].here, 2u);
  EXPECT_EQ(c.lines[0].there, 2u);
  EXPECT_EQ(c.lines[3].there, 3u);  // the third A there has no partner

  // Captions are compared exactly.
  UnitList lower;
  addUnit(lower, "a");
  // "a" matches no "A", so every row there is reported as only there.
  EXPECT_EQ(linesOf(CompareRosters(lower, there), lower, there), "-\ta\n+\tD\n+\tA\n+\tA\n+\tA\n+\tB\n");
}

// Outer quotes are optional but must come in a pair. Entries must be KEY( value ) separated by
// commas, with each key appearing once and nowhere inside an earlier entry.
TEST(Compare, ParameterStringsThatReadByKey) {
  struct Case {
    const char* text;
    const char* keys;  // "" when it does not read as parameters
  } cases[] = {
      {"\"HEIGHT( 2 ), RADIUS( 1 )\"", "HEIGHT=2,RADIUS=1,"},
      {"HEIGHT( 2 )", "HEIGHT=2,"},
      {"\" A_1(x) ,B( y z )  \"", "A_1=x,B=y z,"},
      {"\"HEIGHT( )\"", "HEIGHT=,"},
      {"", ""},
      {"\"\"", ""},
      {"\"HEIGHT( 2 ), \"", ""},          // a separator with no entry after it
      {"\"HEIGHT( 2 ) RADIUS( 1 )\"", ""},  // no separator
      {"\"HEIGHT( 2 ), HEIGHT( 3 )\"", ""},  // a key twice
      {"\"AB( RADIUS ), RADIUS( 1 )\"", ""},  // a key inside an earlier value
      {"\"HEIGHT (2)\"", ""},
      {"\"HEIGHT( 2\"", ""},
      {"\"HEIGHT( 2 )", ""},
      {"HEIGHT( 2 )\"", ""},
      {"\"HEIGHT( \"2\" )\"", ""},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<ParamEntry>> entries = ReadParamEntries(c.text);
    std::string keys;
    if (entries)
      for (const ParamEntry& e : *entries)
        keys += std::string(e.key) + "=" + std::string(c.text).substr(e.value.offset, e.value.length) + ",";
    // A case expects entries exactly when its keys string is not empty.
    EXPECT_EQ(entries.has_value(), *c.keys != '\0') << c.text;
    EXPECT_EQ(keys, c.keys) << c.text;
  }
}

}  // namespace vh
