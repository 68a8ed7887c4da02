/*
 * Checks how ReadUnitFile splits a unit file's data section into units and extra lines, and how it
 * reports a file it cannot use. readData writes two header lines, a DATA START line and the given
 * data to a temporary file. It reads that file into a fresh window with scripted dialogs and
 * returns each row's caption, fields and mark, plus the window's extra lines. The failure cases
 * expect false and exactly one error message instead.
 */
#include <gtest/gtest.h>

#include "app/window.h"
#include "catalogue/reader.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

struct Loaded {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> fields;
  std::vector<int> marks;
  std::vector<std::string> extra;
};

// stock becomes the settings' stock unit list before the read so the marks can be checked against
// it; every successful read must show no dialog and leave no row modified.
Loaded readData(const std::string& data, std::vector<std::string> stock = {}) {
  test::TempDir dir;
  // The data starts on the line after DATA START, and that line is still recognised with trailing
  // TABs after it.
  std::string path = dir.write("units.txt", "Name/Identifier\tUnit type\r\nkinds\r\nDATA START\t\t\t\r\n" + data);
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  ws.settings.stockUnits = std::move(stock);
  EXPECT_TRUE(ReadUnitFile(ws, path));
  EXPECT_TRUE(dialogs.shown.empty());
  Loaded out;
  for (const UnitRow& row : ws.units.rows()) {
    out.names.push_back(row.caption);
    out.fields.push_back(row.unit->Fields.toVector());
    out.marks.push_back(row.mark);
    EXPECT_FALSE(row.unit->Modified);
  }
  out.extra = ws.extraLines;
  return out;
}

}  // namespace

// A unit is a first line followed by a line that begins with OUTFLANKING_FORCE; an empty line or
// one starting with "/" ends the data, and lines that start no unit are kept as extra lines
// without their line ends. In the Knight case the leading blank keeps the second line from
// matching, so both of its lines become extra lines.
TEST(ReadUnitFile, DataSectionCases) {
  const std::string pair1 = "Archer\ta\t\r\nOUTFLANKING_FORCE\tx\r\n";
  const std::string pair2 = "Pikeman\tb\t\r\nOUTFLANKING_FORCE\ty\r\n";
  struct Case {
    const char* what;
    std::string data;
    std::vector<std::string> names;
    std::vector<std::string> extra;
  } cases[] = {
      {"empty line ends the data", pair1 + "\r\n" + pair2, {"Archer"}, {}},
      {"// ends the data", pair1 + "// comment\r\n" + pair2, {"Archer"}, {}},
      {"a single / ends it too", pair1 + "/\r\n" + pair2, {"Archer"}, {}},
      {"blank before OUTFLANKING_FORCE is no unit",
       "Knight\tk\t\r\n OUTFLANKING_FORCE\tz\r\n" + pair2,
       {"Pikeman"},
       {"Knight\tk\t", " OUTFLANKING_FORCE\tz"}},
      {"extra lines between units", pair1 + "note one\r\nnote two\r\n" + pair2, {"Archer", "Pikeman"}, {"note one", "note two"}},
      {"the last line after a non-unit line is kept", pair1 + "junk\r\nlast line", {"Archer"}, {"junk", "last line"}},
      {"a second line pasted twice is read once", "OUTFLANKING_FORCE\r\nOUTFLANKING_FORCE\r\n" + pair2,
       {"OUTFLANKING_FORCEOUTFLANKING_FORCE", "Pikeman"}, {}},
      {"OUTFLANKING_FORCE right after DATA START", "OUTFLANKING_FORCE\tq\r\n" + pair1, {"Archer"}, {"OUTFLANKING_FORCE\tq"}},
      {"OUTFLANKING_FORCE right after a pair", pair1 + "OUTFLANKING_FORCE\tq\r\n" + pair2, {"Archer", "Pikeman"},
       {"OUTFLANKING_FORCE\tq"}},
      {"LF only line ends", "Archer\ta\t\nOUTFLANKING_FORCE\tx\nPikeman\tb\t\nOUTFLANKING_FORCE\ty", {"Archer", "Pikeman"}, {}},
      {"end of file without tail", pair1 + pair2, {"Archer", "Pikeman"}, {}},
      {"nothing after DATA START", "", {}, {}},
  };
  for (const Case& c : cases) {
    Loaded got = readData(c.data);
    EXPECT_EQ(got.names, c.names) << c.what;
    EXPECT_EQ(got.extra, c.extra) << c.what;
  }
}

TEST(ReadUnitFile, SplitAtOutflankingForceWithAndWithoutFinalTab) {
  Loaded got = readData("A\t1\t\r\nOUTFLANKING_FORCE\tx\r\nB\t1\r\nOUTFLANKING_FORCE\tx\r\n");
  ASSERT_EQ(got.fields.size(), 2u);
  EXPECT_EQ(got.fields[0], (std::vector<std::string>{"A", "1", "OUTFLANKING_FORCE", "x"}));
  // Without the final TAB the first line's last field runs into the second line: "B\t1" and
  // "OUTFLANKING_FORCE\tx" give B, 1OUTFLANKING_FORCE and x, three fields instead of four.
  EXPECT_EQ(got.fields[1], (std::vector<std::string>{"B", "1OUTFLANKING_FORCE", "x"}));
}

TEST(ReadUnitFile, LongLinesDuplicatesAndStockMarks) {
  std::string longField(3000, 'L');
  Loaded got = readData("Spearman\t" + longField + "\t\r\nOUTFLANKING_FORCE\r\n" +
                            "Spearman\t\t\r\nOUTFLANKING_FORCE\r\nRaider\t\t\r\nOUTFLANKING_FORCE\r\n",
                        {"SPEARMAN", "Other"});
  EXPECT_EQ(got.names, (std::vector<std::string>{"Spearman", "Spearman", "Raider"}));
  EXPECT_EQ(got.fields[0][1], longField);
  // Stock names match whatever the letter case: SPEARMAN marks both Spearman rows as stock,
  // duplicates included, while Raider, absent from the list, is marked as a mod unit.
  EXPECT_EQ(got.marks, (std::vector<int>{MarkStock, MarkStock, MarkMod}));
}

TEST(ReadUnitFile, FailuresAreReportedAndKeepWhatWasRead) {
  test::TempDir dir;
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.file("missing.txt"), "Не удается открыть файл юнитов: \"" + dir.file("missing.txt") +
                                    "\"\r\nфайл или папка не найдены."},
      {dir.path(), "Не удается открыть файл юнитов: \"" + dir.path() + "\"\r\nэто папка, а не файл."},
      {dir.write("plain.txt", "just\r\ntext\r\n"),
       "В файле \"" + dir.file("plain.txt") + "\" нет строки \"DATA START\": это не файл юнитов."},
  };
  for (const Case& c : cases) {
    test::ScriptedDialogs dialogs;
    MainWindow ws(dialogs);
    // Each failure returns false and shows one error naming the path, yet the window still records
    // the path it tried.
    EXPECT_FALSE(ReadUnitFile(ws, c.path));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, c.message);
    EXPECT_EQ(ws.UnitFileName, c.path);
  }
}

}  // namespace vh
