/*
 * Checks the reading and writing of mod unit files and two path helpers. ParseModText turns text
 * into units of 50 or 52 fields, each given as a pair of lines; ReadModFile adds open failures to
 * this. ModFileText builds the opposite text from a workspace's rows. RelativeBelow and
 * ListFolderFiles are checked on real folders made under a TempDir.
 */
#include <gtest/gtest.h>

#include "mods/mods.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// A unit's text of tabs + 1 fields: the name, then "f1", "f2", ...
std::string fields(const std::string& name, int tabs) {
  // Field i holds "fi", so a unit's last field names its own index. For example, fields("A", 3)
  // gives "A\tf1\tf2\tf3".
  std::string s = name;
  for (int i = 1; i <= tabs; ++i) s += "\tf" + std::to_string(i);
  return s;
}
// The unit cut into two lines after `firstTabs` of its TABs.
std::string pair(const std::string& name, int tabs, int firstTabs, const char* end = "\r\n") {
  std::string text = fields(name, tabs);
  std::size_t cut = 0;
  // Each pass moves the cut past one more TAB. For example, pair("A", 3, 1) cuts at 2 and gives
  // "A\t\nf1\tf2\tf3\r\n"; with firstTabs 0 the first line is empty.
  for (int i = 0; i < firstTabs; ++i) cut = text.find('\t', cut) + 1;
  return text.substr(0, cut) + "\n" + text.substr(cut) + end;
}

std::vector<std::string> names(const ModFileContents& c) {
  std::vector<std::string> out;
  // A unit is named by its first field.
  for (const FieldList& f : c.units) out.emplace_back(f[0]);
  return out;
}

}  // namespace

TEST(ModFile, FortyNineOrFiftyOneTabsPerPair) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    Names units;
  } cases[] = {
      {"split as exported", pair("A", 49, 20), {"A"}},
      {"split anywhere: 30 and 19", pair("A", 49, 30), {"A"}},
      {"first line without a TAB", pair("A", 49, 0), {"A"}},
      {"LF line ends only", pair("A", 49, 5, "\n") + pair("B", 49, 44, "\n"), {"A", "B"}},
      {"48 TABs end the reading; the unit before stays", pair("A", 49, 20) + pair("B", 48, 20) + pair("C", 49, 20),
       {"A"}},
      {"50 TABs", pair("A", 49, 20) + pair("B", 50, 20), {"A"}},
      {"51 TABs: a unit of the current 52 fields", pair("B", 51, 20), {"B"}},
      {"both sizes in one mod", pair("A", 51, 20) + pair("B", 49, 20) + pair("C", 51, 50), {"A", "B", "C"}},
      {"52 TABs", pair("A", 51, 20) + pair("B", 52, 20), {"A"}},
      {"a blank first line", "\r\n" + pair("A", 49, 20), {}},
      {"a header line", "Name\tType\r\n" + pair("A", 49, 20), {}},
      {"three pairs then an empty line", pair("A", 49, 20) + pair("B", 49, 20) + pair("C", 49, 20) + "\r\n",
       {"A", "B", "C"}},
      {"a unit on one line", fields("A", 49) + "\r\n" + pair("B", 49, 20), {}},
      {"a unit of 52 fields on one line", fields("A", 51) + "\r\n" + pair("B", 51, 20), {}},
      {"a lone CR is dropped", "N\ra" + pair("me", 49, 20) + "\r", {"Name"}},
      {"empty file", "", {}},
  };
  // The expected names show that reading stops at the first pair with a wrong TAB count and keeps
  // the units read before it. A text whose first pair is bad yields no unit at all.
  for (const Case& c : cases) {
    ModFileContents got = ParseModText(c.text);
    EXPECT_EQ(names(got), c.units) << c.what;
    EXPECT_FALSE(got.readFailed) << c.what;
    // Every field is taken: the last one of each unit is its last f-number.
    for (const FieldList& f : got.units) {
      // 49 TABs give 50 fields and 51 TABs give 52, so these are the only sizes a parsed unit may
      // have.
      ASSERT_TRUE(f.size() == 50u || f.size() == 52u) << c.what;
      EXPECT_EQ(f[f.size() - 1], "f" + std::to_string(f.size() - 1)) << c.what;
    }
  }
  // Fields are kept as they stand, blanks and quotes included.
  ModFileContents got = ParseModText(" \"Odd\" " + pair("", 49, 20).substr(0));
  ASSERT_EQ(got.units.size(), 1u);
  EXPECT_EQ(got.units[0][0], " \"Odd\" ");
  EXPECT_EQ(got.units[0][49], "f49");
}

TEST(ModFile, MissingFileIsReported) {
  test::TempDir dir;
  ModFileContents got = ReadModFile(dir.file("absent.txt"));
  EXPECT_TRUE(got.openFailed);
  EXPECT_FALSE(got.reason.empty());
  got = ReadModFile(dir.write("mod.txt", pair("A", 49, 20)));
  EXPECT_FALSE(got.openFailed);
  EXPECT_EQ(names(got), std::vector<std::string>{"A"});
}

TEST(ModFile, TextHoldsModUnitsOnly) {
  test::ScriptedDialogs dialogs;
  Workspace ws(dialogs);
  ws.settings.stockUnits = {"Stock"};
  auto add = [&](const std::string& name, FieldList f) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = std::move(f);
    ws.units.add(name, std::move(unit));
  };
  // The split marks where the first line ended, as in a unit file that was read.
  add("Mod1", FieldList::split("Mod1\tx\t", "OUTFLANKING_FORCE\ty"));  // as read from a unit file
  add("STOCK", {"STOCK", "OUTFLANKING_FORCE"});                         // stock, letter case ignored
  add("Mod2", {"Mod2", "a", "OUTFLANKING_FORCE", "b"});
  add("NoMarker", {"NoMarker", "a"});
  // The marker as the first field: the line is cut at the next one, never before it.
  add("OUTFLANKING_FORCE", {"OUTFLANKING_FORCE", "a", "OUTFLANKING_FORCE", "b"});
  add("OnlyFirst", {"OUTFLANKING_FORCE", "a"});
  std::vector<std::string> leftOut;
  // Each row is written as two lines, with the break placed before the first OUTFLANKING_FORCE
  // field after the name. The stock row is left out without a report. Rows with no marker after
  // their first field are left out and named in leftOut.
  EXPECT_EQ(ModFileText(ws, &leftOut),
            "Mod1\tx\t\nOUTFLANKING_FORCE\ty\r\n"
            "Mod2\ta\t\nOUTFLANKING_FORCE\tb\r\n"
            "OUTFLANKING_FORCE\ta\t\nOUTFLANKING_FORCE\tb\r\n");
  EXPECT_EQ(leftOut, (std::vector<std::string>{"NoMarker", "OnlyFirst"}));
}

TEST(RelativeBelow, CutsOnlyBelowTheFolder) {
  test::TempDir dir;
  dir.write("Game/Textures/Men/a.bif", "x");
  const std::string g = dir.path() + "/Game";
  struct Case {
    std::string folder, path;
    std::optional<std::string> rel;
  } cases[] = {
      {g + "/", g + "/Textures/Men/a.bif", "Textures/Men/a.bif"},
      {g, g + "/Textures/Men/a.bif", "Textures/Men/a.bif"},
      {dir.path() + "\\game\\", g + "/Textures/Men/a.bif", "Textures/Men/a.bif"},  // letter case of the folder
      {g + "/", g + "/Textures/../Textures/Men/a.bif", "Textures/Men/a.bif"},
      {g + "/", g + "/../Gamer/a.bif", std::nullopt},                      // a sibling
      {g + "/", dir.path() + "/GameX/a.bif", std::nullopt},                // the folder's name as a prefix
      {g + "/", g + "/Textures/../../outside.bif", std::nullopt},
      {g + "/", g + "/", std::nullopt},                                    // the folder itself
      {dir.path() + "/Game/Textures/", g + "/Textures/Men/a.bif", "Men/a.bif"},
  };
  // A path outside the folder gets std::nullopt, and so does the folder itself or a sibling whose
  // name starts with the folder's name. The folder may be written with backslashes or in another
  // letter case, and ".." steps are resolved before the check.
  for (const Case& c : cases) EXPECT_EQ(RelativeBelow(c.folder, c.path), c.rel) << c.folder << " | " << c.path;
}

TEST(ListFolderFiles, PlainFilesDirectlyInside) {
  test::TempDir dir;
  dir.write("F/a.bif", "x");
  dir.write("F/sub/deep.bif", "x");
  dir.write("F/b\\..\\c.bif", "x");
  // The stale entry checks that the call replaces the vector's contents rather than appending to
  // them.
  std::vector<std::string> got{"stale"};
  ListFolderFiles(dir.path() + "/F", got);
  EXPECT_EQ(got, std::vector<std::string>{dir.path() + "/F/a.bif"});
  // A missing folder leaves the list empty and reports nothing.
  ListFolderFiles(dir.path() + "/absent", got);
  EXPECT_TRUE(got.empty());
}

}  // namespace vh
