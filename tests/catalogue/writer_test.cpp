#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "app/window.h"
#include "app/editor.h"
#include "catalogue/writer.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

const std::string kPairs =
    "Archer\ta\t\r\nOUTFLANKING_FORCE\tx\r\n"
    "Pikeman\tb\nOUTFLANKING_FORCE\ty\r\n"  // first line without final TAB, LF only
    "a note\r\n"
    "Knight\tc\t\r\nOUTFLANKING_FORCE\tz\r\n";
const std::string kFile = "old header\r\nDATA START\t\r\n" + kPairs + "\r\ntail line\r\n";

std::string expectedAfterSave() {
  return UnitFileHeader() + "\r\n" +
         "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\n"
         "Pikeman\tb\nOUTFLANKING_FORCE\ty\r\n"
         "a note\r\n"
         "Knight\tc\t\nOUTFLANKING_FORCE\tz\r\n" +
         std::string(22, ' ').replace(0, 22, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string path = dir.write("game/crusaders_unit_prod11.txt", kFile);
  Fixture() { LoadUnitsFrom(ws, path); }
};

}  // namespace

TEST(UnitFileHeader, FixedFourLines) {
  const std::string& h = UnitFileHeader();
  EXPECT_EQ(h.size(), 7165u);
  std::vector<std::string> lines = splitLines(h);
  // Cells with a line break are quoted, so splitting on CR LF alone gives the four lines.
  std::size_t crlf = 0;
  for (std::size_t p = h.find("\r\n"); p != std::string::npos; p = h.find("\r\n", p + 1)) ++crlf;
  EXPECT_EQ(crlf, 3u);
  EXPECT_EQ(h.substr(0, 26), "Name/Identifier\tUnit type\t");
  EXPECT_EQ(h.substr(h.size() - 61), "DATA START" + std::string(51, '\t'));
  EXPECT_NE(h.find("\t\"Is the unit invisible to other players in the strategy map?\nFor units indicates a stealth unit\"\t"),
            std::string::npos);
  EXPECT_NE(h.find("\r\n\"This is used internaly and also to locate files, each name must be uniquie. \"\t"),
            std::string::npos);
  EXPECT_NE(h.find("\tTHIS DATA IS NO LONGER USED\t"), std::string::npos);
  EXPECT_NE(h.find("\t\"Format:- Range, Attack rating, Defence rating, Speed, Strength.\"\t"), std::string::npos);
  EXPECT_NE(h.find("\r\n Label\tLabel\tInteger\t"), std::string::npos);
}

TEST(WriteUnitFile, SaveRightAfterLoadGivesHeaderPairsExtrasAndEmptyLines) {
  Fixture f;
  f.ws.units.row(1).unit->Modified = true;
  f.dialogs.answers = {Answer::Yes};
  SaveUnits(f.ws);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, "Переписать файл: \"" + f.path + "\"");
  EXPECT_EQ(test::readFile(f.path), expectedAfterSave());
  EXPECT_EQ(f.dir.read("game/crusaders_unit_prod11.old"), kFile);
  EXPECT_EQ(f.ws.units.firstModified(), -1);

  // The written file reads back to the same units and extra lines.
  test::ScriptedDialogs d2;
  MainWindow again(d2);
  LoadUnitsFrom(again, f.path);
  ASSERT_EQ(again.units.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(again.units.row(i).unit->Fields, f.ws.units.row(i).unit->Fields);
  EXPECT_EQ(again.extraLines, f.ws.extraLines);

  // A second save keeps only the first save's content as the backup.
  f.ws.units.row(0).unit->Fields.set(1, "changed");
  f.dialogs.answers = {Answer::Yes};
  SaveUnits(f.ws);
  EXPECT_EQ(f.dir.read("game/crusaders_unit_prod11.old"), expectedAfterSave());
  EXPECT_NE(test::readFile(f.path).find("Archer\tchanged\t\nOUTFLANKING_FORCE"), std::string::npos);
}

TEST(WriteUnitFile, SampleInstallRoundTripsEveryPair) {
  test::TempDir dir;
  std::string original = test::readFile(std::string(VH_SAMPLE_DIR) + "/crusaders_unit_prod11.txt");
  std::string path = dir.write("crusaders_unit_prod11.txt", original);
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  LoadUnitsFrom(ws, path);
  ASSERT_TRUE(WriteUnitFile(ws, path));
  std::string written = test::readFile(path);
  // Every pair of the original data section is in the new file, only its first line end now a bare LF.
  std::vector<std::string> lines = splitLines(original);
  std::size_t start = 0;
  while (lines[start].find("DATA START") == std::string::npos) ++start;
  int pairs = 0;
  for (std::size_t i = start + 1; i + 1 < lines.size() && !lines[i].empty(); ++i) {
    if (lines[i + 1].rfind("OUTFLANKING_FORCE", 0) == 0) {
      EXPECT_NE(written.find(lines[i] + "\n" + lines[i + 1] + "\r\n"), std::string::npos) << lines[i];
      ++pairs;
      ++i;
    }
  }
  EXPECT_EQ(pairs, static_cast<int>(ws.units.size()));
  EXPECT_EQ(dir.read("crusaders_unit_prod11.old"), original);
}

TEST(WriteUnitFile, BackupNames) {
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"/g/units.text", "/g/units.told"},
      {"C:\\g\\crusaders_unit_prod11.txt", "C:\\g\\crusaders_unit_prod11.old"},
      // The rule stays inside the file name: a short name never reaches into the folder.
      {"/game/u", "/game/u.old"},
      {"/game/abc", "/game/abc.old"},
      {"/game\\u.t", "/game\\u.t.old"},
      {"abcd", "aold"},
      // A name that would be its own backup.
      {"/game/units.old", "/game/units.old.old"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupName(c.path), c.backup) << c.path;
}

TEST(WriteUnitFile, ShortNameKeepsItsBackupBesideIt) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  const std::string path = dir.write("game/u", kFile);
  const std::string outsider = dir.write("old", "not ours");  // where the old rule put the backup
  LoadUnitsFrom(ws, path);
  ASSERT_TRUE(WriteUnitFile(ws, path));
  EXPECT_EQ(test::readFile(outsider), "not ours");
  EXPECT_EQ(dir.read("game/u.old"), kFile);
  EXPECT_EQ(dir.read("game/u"), expectedAfterSave());
}

TEST(WriteUnitFile, NameHoldingOutflankingForceIsCutThere) {
  std::string out;
  TVRHUnit u;
  u.Fields = {"OUTFLANKING_FORCE_Men", "a", "OUTFLANKING_FORCE", "b"};
  AppendUnitLines(out, u);
  // Never before the first character: an empty first line would end the data section.
  EXPECT_EQ(out, "OUTFLANKING_FORCE_Men\ta\t\nOUTFLANKING_FORCE\tb\r\n");
}

TEST(WriteUnitFile, CutAtTheFirstMarkerWhereverItStands) {
  // Every position around the sixteen-byte steps of the search, with look-alikes
  // (the same letters at the same distance) before the marker.
  const std::string marker = "OUTFLANKING_FORCE";
  for (std::size_t at = 0; at < 50; ++at) {
    std::string text = std::string(at, 'K');
    for (std::size_t i = 0; i + 5 < at; i += 7) text[i + 5] = 'F';  // "K....F" decoys
    if (at >= 17) text.replace(0, 17, "OUTFLANKING_FORCF");
    TVRHUnit u;
    u.Fields = FieldList::split(text + marker + "\tx\t" + marker);
    std::string out;
    bool oneLine = true;
    AppendUnitLines(out, u, &oneLine);
    EXPECT_FALSE(oneLine) << at;
    if (at == 0)  // a marker at the very start is passed over for the next one
      EXPECT_EQ(out, marker + "\tx\t\n" + marker + "\r\n");
    else
      EXPECT_EQ(out, text + "\n" + marker + "\tx\t" + marker + "\r\n") << at;
  }
}

TEST(WriteUnitFile, UnitWithoutSecondLineIsWrittenAsOneLineWithAWarning) {
  Fixture f;
  f.ws.units.row(1).unit->Fields = {"Pikeman", "b", "no second line"};
  ASSERT_TRUE(WriteUnitFile(f.ws, f.path));
  EXPECT_NE(test::readFile(f.path).find("\nPikeman\tb\tno second line\r\na note\r\nKnight"), std::string::npos);
  ASSERT_EQ(f.dialogs.texts(MessageKind::Warning).size(), 1u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Warning)[0],
            "В полях юнитов \"Pikeman\" нет \"OUTFLANKING_FORCE\": каждый из них записан в файл одной строкой.");
}

TEST(SaveUnits, QuestionsAndNothingToSave) {
  Fixture f;
  f.ws.units.row(0).unit->Modified = true;
  f.dialogs.answers = {Answer::No};
  SaveUnits(f.ws);
  EXPECT_EQ(test::readFile(f.path), kFile);
  EXPECT_FALSE(f.dir.read("game/crusaders_unit_prod11.old").size());
  EXPECT_TRUE(f.ws.units.row(0).unit->Modified);

  // A file that is gone is reported, then created.
  std::string other = f.dir.file("game/new_units.txt");
  f.ws.UnitFileName = other;
  SaveUnits(f.ws);
  EXPECT_EQ(f.dialogs.shown.back().text, "Файл: \"" + other + "\" не найден!");
  EXPECT_EQ(f.dialogs.shown.back().kind, MessageKind::Information);
  EXPECT_EQ(test::readFile(other), expectedAfterSave());

  // An empty list saves nothing and says nothing.
  std::size_t shown = f.dialogs.shown.size();
  f.ws.units.clear();
  SaveUnits(f.ws);
  EXPECT_EQ(f.dialogs.shown.size(), shown);
}

TEST(SaveUnits, FailuresKeepTheDataAndTheFlags) {
  {
    // The backup cannot be made: the old file is kept and nothing is written.
    Fixture f;
    f.ws.units.row(0).unit->Modified = true;
    f.dir.write("game/crusaders_unit_prod11.old/locked", "");  // a folder of the backup's name
    ASSERT_FALSE(WriteUnitFile(f.ws, f.path));
    EXPECT_EQ(f.dialogs.texts(MessageKind::Error),
              std::vector<std::string>{"Не удается создать резервный файл: \"" + f.dir.file("game/crusaders_unit_prod11.old") +
                                       "\" Операция сохранения списка юнитов прервана."});
    EXPECT_EQ(test::readFile(f.path), kFile);
    EXPECT_TRUE(f.ws.units.row(0).unit->Modified);
  }
  {
    // The new file cannot be written after the backup was made: the backup holds the
    // previous content, the message names both, and the flags stay set. A file size
    // limit stands in for a full disk (it binds root too).
    Fixture f;
    f.ws.units.row(2).unit->Modified = true;
    std::string target = f.dir.write("game/full/units.txt", kFile);
    std::string backup = f.dir.file("game/full/units.old");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool written = WriteUnitFile(f.ws, target);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_FALSE(written);
    // Nothing changed on disk: the old roster is still the file, no backup step was taken
    // and no temporary file is left.
    EXPECT_EQ(f.dir.read("game/full/units.txt"), kFile);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    ASSERT_EQ(f.dialogs.texts(MessageKind::Error).size(), 1u);
    std::string text = f.dialogs.texts(MessageKind::Error)[0];
    EXPECT_EQ(text.rfind("Не удается записать файл юнитов: \"" + target + "\"\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nФайл не изменён."), std::string::npos) << text;
    EXPECT_TRUE(f.ws.units.row(2).unit->Modified);
    // A second save after the failure still finds the roster and keeps it as the backup.
    f.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(WriteUnitFile(f.ws, target));
    EXPECT_EQ(f.dir.read("game/full/units.old"), kFile);
    EXPECT_FALSE(f.ws.units.row(2).unit->Modified);
  }
}

}  // namespace vh
