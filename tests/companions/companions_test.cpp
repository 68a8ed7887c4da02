/*
 * Checks the readers and writers of a unit roster's companion files: descriptions, screen and
 * group names, and dead-page coordinates. Each reader fills the listed units' texts from entries
 * keyed by unit name. Each writer keeps the lines that belong to no listed unit, appends one entry
 * per listed unit, moves the old file to a ".old" backup and leaves no temporary file. A second
 * save writes the same bytes. Every failure reaches the user as a message through the scripted
 * dialogs, which the tests read back.
 */
#include "app/window.h"
#include "companions/companions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "app/editor.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;

// A workspace whose units carry only their name field, with companion files placed under "game/"
// of a temporary folder; that folder exists only once something is written into it.
struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string game = dir.path() + "/game/";

  explicit Fixture(std::initializer_list<const char*> names = {}) {
    for (const char* n : names) add(n);
  }
  // Adding does not reject a name already listed, so fixtures can hold two rows of one name; the
  // reference points at the unit the list now owns.
  TVRHUnit& add(const std::string& name) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = {name};
    return *ws.units.add(name, std::move(unit)).unit;
  }
  // Rows are indexed in the order the units were added.
  TVRHUnit& unit(std::size_t i) { return *ws.units.row(i).unit; }
  std::string write(const std::string& relative, const std::string& bytes) {
    return dir.write("game/" + relative, bytes);
  }
  std::string read(const std::string& relative) { return dir.read("game/" + relative); }
  bool exists(const std::string& relative) { return stdfs::exists(game + relative); }
};

// Every line, the last one too, gets CR LF, so crlf({"a", ""}) gives "a\r\n\r\n" and a trailing ""
// stands for a blank line.
std::string crlf(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

// Units A and a second A share one entry, D has none, and B is already marked modified, so the
// test shows which rows a read touches and that flags are left alone.
TEST(Descriptions, ReadTakesTheValueFromTheEntryLineOrTheNext) {
  Fixture f{"A", "B", "C", "D", "A"};
  f.unit(3).LongDescription = "kept";
  f.unit(1).Modified = true;
  std::string path = f.write("Loc/Eng/Descriptions.txt",
                             "// comment\n"
                             "[\"A_desc\"]\r\n{\"Alpha \"quoted\" text\"}\r\n\r\n"
                             "[\"B_desc\"] {\"Beta\"}\r\n"
                             "[\"C_desc\"]\r\n{\"no closer\r\n"
                             "[\"Ghost_desc\"]\r\n{\"nobody\"}\r\n");
  // The path is given with backslashes although the file was written with slashes; the reader
  // still finds it.
  ReadDescriptions(f.ws, f.game + "Loc\\Eng\\Descriptions.txt");
  EXPECT_EQ(f.unit(0).LongDescription, "Alpha \"quoted\" text");
  EXPECT_EQ(f.unit(4).LongDescription, f.unit(0).LongDescription);  // every row of that name
  EXPECT_EQ(f.unit(1).LongDescription, "Beta");
  // C's value has no closing quote and brace, so C gets an empty text rather than the following
  // lines.
  EXPECT_EQ(f.unit(2).LongDescription, "");
  EXPECT_EQ(f.unit(3).LongDescription, "kept");  // no entry
  EXPECT_FALSE(f.unit(0).Modified);
  EXPECT_TRUE(f.unit(1).Modified);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// A's old entry and B's one-line entry are dropped. The ghost entry and the entry of "Spearmen", a
// longer name that starts with a listed one, stay where they were. New entries are key, value and
// blank line, written in list order.
TEST(Descriptions, WriteKeepsForeignLinesAndAppendsEveryUnit) {
  Fixture f{"A", "B", "Spear"};
  f.unit(0).LongDescription = "new A";
  f.unit(2).LongDescription = "S";
  const std::string old = crlf({"// comment", "", "[\"A_desc\"]", "{\"old A\"}", "", "[\"Ghost_desc\"]",
                                "{\"nobody\"}", "", "[\"Spearmen_desc\"]", "{\"another unit's\"}",
                                "[\"B_desc\"] {\"old B\"}", ""});
  f.write("Loc/Eng/Descriptions.txt", old);
  // An older backup is overwritten: the backup always holds the content just replaced.
  f.write("Loc/Eng/Descriptions.old", "older");
  WriteDescriptions(f.ws, f.game + "Loc\\Eng\\Descriptions.txt");

  // "Spearmen" is not listed: its entry stays although a listed name begins it.
  const std::string written = crlf({"// comment", "", "", "[\"Ghost_desc\"]", "{\"nobody\"}", "",
                                    "[\"Spearmen_desc\"]", "{\"another unit's\"}", "", "[\"A_desc\"]", "{\"new A\"}", "", "[\"B_desc\"]", "{\"\"}", "",
                                    "[\"Spear_desc\"]", "{\"S\"}", ""});
  EXPECT_EQ(f.read("Loc/Eng/Descriptions.txt"), written);
  EXPECT_EQ(f.read("Loc/Eng/Descriptions.old"), old);
  EXPECT_FALSE(f.exists("Loc/Eng/Descriptions.new"));
  EXPECT_TRUE(f.dialogs.shown.empty());

  // Saving again changes nothing but the backup, and the file reads back the same.
  WriteDescriptions(f.ws, f.game + "Loc\\Eng\\Descriptions.txt");
  EXPECT_EQ(f.read("Loc/Eng/Descriptions.txt"), written);
  // A fresh workspace with the same names reads back exactly the texts that were written,
  // including B's empty one.
  Fixture g{"A", "B", "Spear"};
  ReadDescriptions(g.ws, f.game + "Loc/Eng/Descriptions.txt");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(g.unit(i).LongDescription, f.unit(i).LongDescription);
}

// C already has a group name and the file holds no plural entry for C, which shows that a read
// leaves a unit's text alone when its entry is absent.
TEST(Names, ReadFindsBothKindsAndLooksOnTheNextLineForAnEmptyValue) {
  Fixture f{"A", "B", "C", "D"};
  f.unit(2).GroupName = "old group";
  f.write("Loc/Eng/names.txt", crlf({"[\"A_Singular\"] {\"Archer\"}", "[\"A_Plural\"]", "{\"Archers\"}",
                                     "[\"B_Singular\"] {\"\"}", "{\"Bee\"}", "[\"C_Singular\"]", "{\"Sea\"}",
                                     "[\"Ghost_Plural\"]", "{\"Ghosts\"}",
                                     // an empty value takes the next line even when it is an entry
                                     "[\"D_Singular\"]{\"\"}", "[\"D_Plural\"] {\"Dees\"}"}));
  // The path differs from the file on disk in letter case and separators; the reader still finds
  // "names.txt".
  ReadNames(f.ws, f.game + "loc\\eng\\NAMES.TXT");
  EXPECT_EQ(f.unit(0).ScreenName, "Archer");
  EXPECT_EQ(f.unit(0).GroupName, "Archers");
  EXPECT_EQ(f.unit(1).ScreenName, "Bee");
  EXPECT_EQ(f.unit(2).ScreenName, "Sea");
  EXPECT_EQ(f.unit(2).GroupName, "old group");
  // D's singular value is empty on its own line, so the next line, D's plural entry, is taken as
  // the value. That consumes the plural entry, and D's group name stays empty.
  EXPECT_EQ(f.unit(3).ScreenName, "Dees");
  EXPECT_EQ(f.unit(3).GroupName, "");
}

// Foreign lines come first. Then comes a block of all singular entries, a blank line, a block of
// all plural entries and a final blank line. A unit without a group name gets an empty value.
TEST(Names, WriteAppendsASingularAndAPluralBlock) {
  Fixture f{"A", "B"};
  f.unit(0).ScreenName = "Archer";
  f.unit(0).GroupName = "Archers";
  f.unit(1).ScreenName = "Bee";
  const std::string old = crlf({"// names", "[\"A_Singular\"]", "{\"x\"}", "[\"Ghost_Singular\"] {\"G\"}",
                                "[\"B_Plural\"] {\"y\"}", "", ""});
  // The writer is handed "names.txt" but rewrites the existing "Names.TXT"; the backup takes the
  // file's own stem, "Names.old".
  std::string path = f.write("Loc/Eng/Names.TXT", old);  // the file's own letter case is kept
  WriteNames(f.ws, f.game + "Loc\\Eng\\names.txt");
  const std::string written =
      crlf({"// names", "[\"Ghost_Singular\"] {\"G\"}", "", "[\"A_Singular\"]", "{\"Archer\"}", "[\"B_Singular\"]",
            "{\"Bee\"}", "", "[\"A_Plural\"]", "{\"Archers\"}", "[\"B_Plural\"]", "{\"\"}", ""});
  EXPECT_EQ(test::readFile(path), written);
  EXPECT_EQ(f.read("Loc/Eng/Names.old"), old);
  // The second save must give the same bytes, so the appended blocks are recognised as listed
  // units' entries and replaced.
  WriteNames(f.ws, f.game + "Loc\\Eng\\names.txt");
  EXPECT_EQ(test::readFile(path), written);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// A run is a name line followed by at most four coordinate lines. A's fifth line is dropped
// without a warning. Lines with no listed name, such as Ghost's, are skipped.
TEST(DeadPages, ReadTakesUpToFourCoordinateLinesAndWarnsAboutShortRuns) {
  Fixture f{"A", "B", "C", "Spearmen", "Z"};
  f.unit(4).DeadPageLines = {"untouched"};
  f.write("Textures/Men/deadpage coords.txt",
          crlf({"// coordinates", "A", "1 1", "2 2", "3 3", "4 4", "5 5", "B", "C", "1 0", " bad", "Ghost", "9 9",
                "spearmen", "7 7", "Spearmen", "3 3"}));
  // " bad" has a leading blank and so ends C's run after one line. The lower-case "spearmen" does
  // not match "Spearmen", so that unit gets only the "3 3" that follows its exact name.
  ReadDeadPages(f.ws, f.game + "Textures\\Men\\deadpage coords.txt");
  EXPECT_EQ(f.unit(0).DeadPageLines, (std::vector<std::string>{"1 1", "2 2", "3 3", "4 4"}));
  EXPECT_TRUE(f.unit(1).DeadPageLines.empty());
  EXPECT_EQ(f.unit(2).DeadPageLines, std::vector<std::string>{"1 0"});
  EXPECT_EQ(f.unit(3).DeadPageLines, std::vector<std::string>{"3 3"});
  // Z has no run in the file, so its lines are not cleared.
  EXPECT_EQ(f.unit(4).DeadPageLines, std::vector<std::string>{"untouched"});
  auto warnings = f.dialogs.texts(MessageKind::Warning);
  // One warning for each run shorter than four lines: B with none, C with one, Spearmen with one.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0],
            "В файле \"Varnholt\\Textures\\Men\\DEADPAGE COORDS.TXT\" содержатся неверные строки. Возможно юнит: "
            "\"B\" не имеют координат изображений павших. Исправьте координаты павших юнитов (Вы можете их "
            "скопировать от схожего по типу юнита) и сохранитесь!");
  EXPECT_EQ(warnings[1], deadPageWarning("C"));
  EXPECT_EQ(warnings[2], deadPageWarning("Spearmen"));
  EXPECT_EQ(f.dialogs.shown.size(), 3u);
}

// A's two lines, C's four lines and B's empty run show how units with fewer or more than four
// lines are written back.
TEST(DeadPages, WriteKeepsTheEntryThatEndsAShortRun) {
  Fixture f{"A", "B", "C"};
  f.unit(0).DeadPageLines = {"1 1", "2 2"};
  f.unit(2).DeadPageLines = {"3 3", "3 3", "3 3", "3 3"};
  const std::string old = crlf({"// coordinates", "A", "1 1", "Ghost", "9 9", "C", "1 0", "", "// tail", "B",
                                "2 2", "2 2", "2 2", "2 2", "2 2"});
  f.write("Textures/Men/deadpage coords.txt", old);
  // A listed unit's name line and the coordinate lines that follow it are removed. Anything that
  // stops the run stays in place: Ghost, a blank line, or B's fifth line. Each listed unit is then
  // appended in list order as its name line followed by its memo lines.
  WriteDeadPages(f.ws, f.game + "Textures\\Men\\deadpage coords.txt");
  // Ghost ends A's run and stays with its coordinates; so does the empty line ending C's
  // run, which the reader gives to no unit; the fifth line of B's run stays.
  const std::string written = crlf({"// coordinates", "Ghost", "9 9", "", "// tail", "2 2", "A", "1 1", "2 2", "B",
                                    "C", "3 3", "3 3", "3 3", "3 3"});
  EXPECT_EQ(f.read("Textures/Men/deadpage coords.txt"), written);
  EXPECT_EQ(f.read("Textures/Men/deadpage coords.old"), old);
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// Lines the reader gives to no unit stay where they are, and every unit's coordinates come
// back on the next load.
TEST(DeadPages, ASaveKeepsWhatTheLoadCouldNotAttribute) {
  // Each case reads the file, saves it twice and checks that lines the reader gave to no unit are
  // neither lost nor moved twice.
  const char* const zhuk = "\xC6\xF3\xEA";  // Windows-1251 letters
  // "written" is the file after a read and a save; it must also be the file after a second save.
  struct Case {
    const char* what;
    std::vector<std::string> units;
    std::string old;
    std::string written;
  } cases[] = {
      {"a name that begins with a Cyrillic letter", {"A", zhuk},
       crlf({zhuk, "1 1", "2 2", "3 3", "4 4", "A", "5 5"}),
       crlf({zhuk, "1 1", "2 2", "3 3", "4 4", "A", "5 5"})},
      {"a name that begins with a digit", {"2nd_Legion", "B"},
       crlf({"2nd_Legion", "7 7", "7 7", "B", "1 1", "2 2", "3 3", "4 4"}),
       crlf({"2nd_Legion", "7 7", "7 7", "B", "1 1", "2 2", "3 3", "4 4"})},
      {"units that share a name", {"A", "A", "B"},
       crlf({"A", "1 1", "2 2", "3 3", "4 4", "B", "6 6", "6 6", "6 6", "6 6"}),
       crlf({"A", "1 1", "2 2", "3 3", "4 4", "B", "6 6", "6 6", "6 6", "6 6"})},
      {"lines that cut a run short", {"A"},
       crlf({"A", "1 1", "-5 3", "2 2", "", "// tail"}),
       crlf({"-5 3", "2 2", "", "// tail", "A", "1 1"})},
  };
  // Rows of a name the reader cannot match uniquely keep their old block in place, so the file
  // stays as it was, and a later unit's block still gets rewritten.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    for (const std::string& name : c.units) f.add(name);
    const std::string p = f.write("Textures/Men/deadpage coords.txt", c.old);
    // In the last case "-5 3" ends A's run after one line. A's block is rewritten at the end, and
    // the lines from "-5 3" onward stay at the top.
    ReadDeadPages(f.ws, p);
    WriteDeadPages(f.ws, p);
    EXPECT_EQ(f.read("Textures/Men/deadpage coords.txt"), c.written);
    WriteDeadPages(f.ws, p);
    EXPECT_EQ(f.read("Textures/Men/deadpage coords.txt"), c.written);

    // A second workspace reads the saved file and must get the same lines for every unit, write
    // the same bytes and receive the same warnings as the first.
    Fixture g;
    for (const std::string& name : c.units) g.add(name);
    ReadDeadPages(g.ws, p);
    for (std::size_t i = 0; i < c.units.size(); ++i) EXPECT_EQ(g.unit(i).DeadPageLines, f.unit(i).DeadPageLines) << i;
    WriteDeadPages(g.ws, p);
    EXPECT_EQ(f.read("Textures/Men/deadpage coords.txt"), c.written);
    EXPECT_EQ(f.dialogs.texts(MessageKind::Warning), g.dialogs.texts(MessageKind::Warning));
  }
}

// The unit whose name starts with a Windows-1251 letter, and the second of two units named A, have
// coordinates that a read could not give back to them.
TEST(DeadPages, CoordinatesThatCouldNotBeReadBackAreNotWrittenAndTheUserIsTold) {
  const char* const zhuk = "\xC6\xF3\xEA";
  Fixture f{zhuk, "A", "A", "B"};
  f.unit(0).DeadPageLines = {"1 1"};
  f.unit(2).DeadPageLines = {"2 2"};
  const std::string p = f.write("Textures/Men/deadpage coords.txt", crlf({"// c", zhuk, "9 9"}));
  // Their coordinates are not written. The old block of the first unit stays with its "9 9", and A
  // and B are appended as bare name lines.
  WriteDeadPages(f.ws, p);
  EXPECT_EQ(f.read("Textures/Men/deadpage coords.txt"), crlf({"// c", zhuk, "9 9", "A", "B"}));
  // One warning names each skipped unit once, even though two rows share the name A.
  EXPECT_EQ(f.dialogs.texts(MessageKind::Warning),
            std::vector<std::string>{
                "Координаты изображений павших не записаны для юнитов: \"Жук\", \"A\". Их нельзя было бы "
                "прочитать обратно: имя юнита в файле координат должно начинаться с латинской буквы и не "
                "повторять имя другого юнита."});
  EXPECT_EQ(f.dialogs.shown.size(), 1u);
}

// All three files are saved in one call, and two further calls must leave every file byte for byte
// as the first call wrote it.
TEST(Companions, SavingTwiceLeavesEveryFileAsTheFirstSaveWroteIt) {
  Fixture f{"A", "B", "C"};
  f.write("Loc/Eng/Descriptions.txt", "");  // an empty file is rewritten too
  f.write("Loc/Eng/names.txt", crlf({"[\"A_Singular\"]", "{\"a\"}", "", "[\"Other_Plural\"]", "{\"o\"}", ""}));
  f.write("Textures/Men/deadpage coords.txt", crlf({"A", "1 1", "B", "C", "1 1", "1 1", "1 1", "1 1"}));
  // Memo lines are written as they stand, even those the format has no room for.
  f.unit(1).DeadPageLines = {"1 1", " odd", "", "Word", "2 2", "3 3"};
  f.unit(2).LongDescription = "c";
  const char* files[] = {"Loc/Eng/Descriptions.txt", "Loc/Eng/names.txt", "Textures/Men/deadpage coords.txt"};
  // The empty descriptions file is replaced by a blank line followed by one entry per unit, with
  // an empty value for units without text.
  WriteCompanionFiles(f.ws, f.game);
  std::vector<std::string> first;
  for (const char* file : files) first.push_back(f.read(file));
  EXPECT_EQ(first[0], crlf({"", "[\"A_desc\"]", "{\"\"}", "", "[\"B_desc\"]", "{\"\"}", "", "[\"C_desc\"]",
                            "{\"c\"}", ""}));
  for (int save = 0; save < 2; ++save) {
    WriteCompanionFiles(f.ws, f.game);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(f.read(files[i]), first[i]) << files[i];
  }
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// No companion file exists, so the read changes no text and the write creates neither files nor
// the game folder.
TEST(Companions, MissingFilesAreNeitherReadNorCreated) {
  Fixture f{"A"};
  f.unit(0).LongDescription = "kept";
  ReadCompanionFiles(f.ws, f.game);
  WriteCompanionFiles(f.ws, f.game);
  EXPECT_EQ(f.unit(0).LongDescription, "kept");
  EXPECT_FALSE(stdfs::exists(f.game));
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// Three failures are kept apart: a file that is a folder, a backup name held by a folder, and a
// good file that must still be saved.
TEST(Companions, AFileThatCannotBeReadOrReplacedIsLeftAsItWas) {
  Fixture f{"A"};
  // The descriptions "file" is a folder: it cannot be read, at load or at save.
  stdfs::create_directories(f.game + "Loc/Eng/Descriptions.txt");
  const std::string names = crlf({"[\"A_Singular\"]", "{\"a\"}"});
  f.write("Loc/Eng/names.txt", names);
  stdfs::create_directories(f.game + "Loc/Eng/names.old/x");  // the backup cannot be made
  f.write("Textures/Men/deadpage coords.txt", crlf({"A", "1 1", "1 1", "1 1", "1 1"}));

  // The read reports the folder once as an error and goes on; the unit's text is not touched.
  ReadDescriptions(f.ws, f.game + kDescriptionsFile);
  ASSERT_EQ(f.dialogs.texts(MessageKind::Error).size(), 1u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error)[0],
            "Не удается прочитать файл: \"" + f.game + "Loc/Eng/Descriptions.txt\"\r\nэто папка, а не файл.");
  f.dialogs.shown.clear();

  // Writing the descriptions needs their old content first, so the folder is reported again as
  // unreadable. The names file keeps its content because its backup cannot be written. Dead-page
  // coordinates are saved anyway.
  WriteCompanionFiles(f.ws, f.game);
  auto errors = f.dialogs.texts(MessageKind::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Не удается прочитать файл: \"" + f.game +
                           "Loc/Eng/Descriptions.txt\"\r\nэто папка, а не файл. Файл не переписан.");
  EXPECT_EQ(errors[1], "Не удается записать файл: \"" + f.game + "Loc/Eng/names.old\"\r\nэто папка, а не файл. Файл \"" +
                           f.game + "Loc/Eng/names.txt\" не переписан.");
  EXPECT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.read("Loc/Eng/names.txt"), names);
  EXPECT_TRUE(stdfs::is_directory(f.game + "Loc/Eng/names.old/x"));
  EXPECT_FALSE(f.exists("Loc/Eng/Descriptions.old"));
  EXPECT_TRUE(f.exists("Textures/Men/deadpage coords.old"));  // the save went on
}

// A symbolic link pointing outside the game folder stands where a temporary file could be made.
TEST(Companions, ReplacingKeepsTheBackupAndLeavesOtherFilesAlone) {
  Fixture f{"A"};
  test::TempDir outside;
  const std::string victim = outside.write("victim.txt", "precious");
  const std::string p = f.write("Loc/Eng/names.txt", "old\r\n");
  f.write("Loc/Eng/names.old", "older");
  // A link at the name earlier versions used for the temporary file is no file of ours.
  ASSERT_EQ(::symlink(victim.c_str(), (f.game + "Loc/Eng/names.new").c_str()), 0);
  // The save leaves no message, keeps the outside file as it was, backs up the old names file and
  // writes the new one.
  WriteNames(f.ws, p);
  EXPECT_TRUE(f.dialogs.shown.empty());
  EXPECT_EQ(test::readFile(victim), "precious");
  EXPECT_EQ(f.read("Loc/Eng/names.old"), "old\r\n");
  EXPECT_NE(f.read("Loc/Eng/names.txt").find("[\"A_Singular\"]"), std::string::npos);
  EXPECT_TRUE(stdfs::is_symlink(f.game + "Loc/Eng/names.new"));
  // The folder holds exactly the link, the backup and the new file, so the temporary file used for
  // the save is gone too.
  std::vector<std::string> names;
  for (const auto& e : stdfs::directory_iterator(f.game + "Loc/Eng")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"names.new", "names.old", "names.txt"}));
}

// A line belongs to the unit the reader takes from it; a listed name that begins that unit's
// name, or that stands later in the line, does not make it the listed unit's.
TEST(Companions, EntriesOfUnlistedUnitsAreKeptWhateverListedNamesTheyHold) {
  // Each case puts an unlisted unit's entry at the top of the file: either a longer name that
  // starts with a listed one, or a value that quotes a listed unit's key.
  struct Case {
    const char* file;
    void (*write)(Workspace&, const std::string&);
    std::string foreign;  // an unlisted unit's entry that must survive
  } cases[] = {
      {"Loc/Eng/Descriptions.txt", WriteDescriptions, "[\"Marrow_Levy_Veterans_desc\"]\r\n{\"theirs\"}\r\n"},
      {"Loc/Eng/names.txt", WriteNames,
       "[\"Marrow_Levy_Veterans_Singular\"]\r\n{\"one\"}\r\n[\"Marrow_Levy_Veterans_Plural\"] {\"many\"}\r\n"},
      {"Loc/Eng/Descriptions.txt", WriteDescriptions, "[\"Ghost_desc\"] {\"like [\"Marrow_Levy_desc\"]\"}\r\n"},
      {"Loc/Eng/names.txt", WriteNames, "[\"Ghost_Plural\"] {\"as [\"Marrow_Levy_Plural\"]\"}\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Fixture f{"Marrow_Levy"};
    const std::string p = f.write(c.file, c.foreign);
    // The foreign entry must still open the file after the first save, and a second save must not
    // change a byte.
    c.write(f.ws, p);
    const std::string once = f.read(c.file);
    EXPECT_EQ(once.rfind(c.foreign, 0), 0u) << once;
    c.write(f.ws, p);
    EXPECT_EQ(f.read(c.file), once);
  }
}

// Names the unit file accepts but that hold the markers' characters, the other kind's
// word, a listed name as their beginning, or Windows-1251 letters.
const char* const kOddNames[] = {"Brace{\"Guard", "Ward{\"x\"}en", "Close\"}r", "{\"", "\"}", "{Brace}", "Q\"uote",
                                 "[\"Open", "Levy", "Levy_Veterans", "Cap_Singular", "Cap_Plural", "Desc_desc",
                                 "\xC6\xF3\xEA"};

// Names that hold the entry markers' characters, a listed name as a prefix, the other file kind's
// word, or Windows-1251 letters must survive writing and reading.
TEST(Companions, OddUnitNamesReadBackAndASecondSaveWritesTheSameBytes) {
  struct Case {
    const char* file;
    void (*read)(Workspace&, const std::string&);
    void (*write)(Workspace&, const std::string&);
  } cases[] = {{"Loc/Eng/Descriptions.txt", ReadDescriptions, WriteDescriptions},
               {"Loc/Eng/names.txt", ReadNames, WriteNames}};
  // Without texts, fill builds the reading workspace, whose units start empty so that every text
  // it ends up with came from the file.
  auto fill = [](Fixture& f, bool withTexts) {
    for (const char* name : kOddNames) {
      TVRHUnit& u = f.add(name);
      if (!withTexts) continue;
      // The size is read after the unit is added, so the first unit gets "1", and so on; every
      // text is distinct, and a text read into the wrong unit would show.
      const std::string n = std::to_string(f.ws.units.size());
      u.LongDescription = "long " + n;
      u.ScreenName = "one " + n;
      u.GroupName = "many " + n;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Fixture f;
    fill(f, true);
    const std::string p = f.write(c.file, "// kept\r\n");
    c.write(f.ws, p);
    const std::string once = f.read(c.file);
    c.write(f.ws, p);
    EXPECT_EQ(f.read(c.file), once);

    Fixture g;
    fill(g, false);
    // A descriptions file must fill only long descriptions and a names file only screen and group
    // names; every other text stays empty.
    c.read(g.ws, p);
    for (std::size_t i = 0; i < std::size(kOddNames); ++i) {
      SCOPED_TRACE(kOddNames[i]);
      EXPECT_EQ(g.unit(i).LongDescription, c.read == ReadDescriptions ? f.unit(i).LongDescription : "");
      EXPECT_EQ(g.unit(i).ScreenName, c.read == ReadNames ? f.unit(i).ScreenName : "");
      EXPECT_EQ(g.unit(i).GroupName, c.read == ReadNames ? f.unit(i).GroupName : "");
    }
    // Writing from the workspace that only read the file must give the bytes the first workspace
    // wrote.
    c.write(g.ws, p);
    EXPECT_EQ(f.read(c.file), once);
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_TRUE(g.dialogs.shown.empty());
  }
}

// A name that holds a key closer cannot be read back as its unit's, but saving twice must
// still write the same bytes: the entries a save wrote are its own to replace.
TEST(Companions, EntriesOfNamesHoldingAKeyCloserDoNotPileUp) {
  // Each name, once inside a key, makes the reader see a different key, so its text cannot be read
  // back. Only the byte equality of two saves is checked.
  struct Case {
    const char* file;
    void (*write)(Workspace&, const std::string&);
    const char* name;
  } cases[] = {
      {"Loc/Eng/Descriptions.txt", WriteDescriptions, "Old_desc\"]Guard"},
      {"Loc/Eng/names.txt", WriteNames, "Old_Singular\"]Guard"},
      {"Loc/Eng/names.txt", WriteNames, "[\"Old_Plural\"]"},
      // the key the reader sees ends in a listed name and is followed by a value opener
      {"Loc/Eng/Descriptions.txt", WriteDescriptions, "A_desc\"]{\"x"},
      {"Loc/Eng/names.txt", WriteNames, "A_Plural\"]{\"x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f{c.name, "A"};
    // Unit 0 gets the same text in all three fields, so whichever file a case writes, the odd
    // name's entry has a value.
    f.unit(0).LongDescription = f.unit(0).ScreenName = f.unit(0).GroupName = "text";
    const std::string p = f.write(c.file, "// kept\r\n");
    c.write(f.ws, p);
    const std::string once = f.read(c.file);
    c.write(f.ws, p);
    EXPECT_EQ(f.read(c.file), once);
  }
}

// The backup is the first step of a replace; when it fails, the old file is neither overwritten
// nor deleted, and no temporary file is left.
TEST(Companions, AFailedBackupStepIsAnErrorAndChangesNothing) {
  Fixture f{"A"};
  const std::string p = f.write("Loc/Eng/names.txt", "old\r\n");
  f.write("Loc/Eng/names.old/locked", "x");  // the backup name is taken by a folder
  WriteNames(f.ws, p);
  const std::string b = f.game + "Loc/Eng/names.old";
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].kind, MessageKind::Error);
  // The message names the backup that failed, gives the reason as a folder standing there, and
  // says the target file was not rewritten.
  EXPECT_EQ(f.dialogs.shown[0].text, "Не удается записать файл: \"" + b + "\"\r\nэто папка, а не файл. Файл \"" + p +
                                         "\" не переписан.");
  EXPECT_EQ(f.read("Loc/Eng/names.txt"), "old\r\n");
  EXPECT_FALSE(f.exists("Loc/Eng/names.new"));

  // The old file cannot be renamed to its backup: nothing is deleted, the error says so.
  f.dialogs.shown.clear();
  stdfs::remove_all(b);
  // A rename failure with EBUSY is injected into the platform file layer. The message shows it
  // hits the move of the old file to its backup; reset clears it so later saves run normally.
  fs::fault::failNth(fs::fault::Op::Rename, 1, EBUSY);
  WriteNames(f.ws, p);
  fs::fault::reset();
  ASSERT_EQ(f.dialogs.texts(MessageKind::Error).size(), 1u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error)[0], "Не удается переименовать файл: \"" + p + "\" в \"" + b +
                                                        "\"\r\nфайл занят. Файл \"" + p + "\" не переписан.");
  EXPECT_EQ(f.read("Loc/Eng/names.txt"), "old\r\n");
  EXPECT_FALSE(f.exists("Loc/Eng/names.new"));
}

// Typed texts go to the selected unit only, with no selection nothing changes, and coordinates
// never set the modified flag.
TEST(EditChange, TextsMarkTheUnitModifiedCoordinatesDoNot) {
  Fixture f{"A"};
  LongDescEditChange(f.ws, "ignored");  // no unit selected
  EXPECT_EQ(f.unit(0).LongDescription, "");
  EXPECT_FALSE(f.unit(0).Modified);

  f.ws.units.select(0);
  // The memo lines are stored as given, blank line included, and the unit stays unmodified.
  DeadPageMemoChange(f.ws, {"1 2", "", "3 4"});
  EXPECT_EQ(f.unit(0).DeadPageLines, (std::vector<std::string>{"1 2", "", "3 4"}));
  EXPECT_FALSE(f.unit(0).Modified);

  struct Case {
    void (*change)(Workspace&, const std::string&);
    std::string TVRHUnit::*member;
  } cases[] = {{LongDescEditChange, &TVRHUnit::LongDescription},
               {ShortDescEditChange, &TVRHUnit::ScreenName},
               {ShortDescsEditChange, &TVRHUnit::GroupName}};
  for (const Case& c : cases) {
    f.unit(0).Modified = false;
    c.change(f.ws, "text");
    EXPECT_EQ(f.unit(0).*c.member, "text");
    EXPECT_TRUE(f.unit(0).Modified);
    // Each text is one entry line of its file: a line end becomes a blank.
    c.change(f.ws, "one\r\ntwo\tthree\n");
    EXPECT_EQ(f.unit(0).*c.member, "one  two three ");
  }
}

// The sample install, loaded and saved as a user would.
struct SampleGame {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string game = dir.path() + "/game/";
  std::string unitFile = game + "crusaders_unit_prod11.txt";

  SampleGame() {
    stdfs::copy(VH_SAMPLE_DIR, game, stdfs::copy_options::recursive);
    FormCreate(ws, game + "RUDad.INI");
    LoadUnitsFrom(ws, unitFile);
  }
  // find is assumed to locate the name; the tests only ask for units the sample lists.
  TVRHUnit& unit(const std::string& name) { return *ws.units.row(ws.units.find(name)).unit; }
};

// A load fills each unit's texts and dead-page lines, its folder and file lists with the paths as
// found on disk, and the list of files shared by all units.
TEST(LoadUnits, FillsTextsFileSetsAndTheCommonFileList) {
  SampleGame s;
  ASSERT_GT(s.ws.units.size(), 10u);
  TVRHUnit& u = s.unit("Greyhill_Archers");
  EXPECT_EQ(u.LongDescription, "Hill archers who shoot from behind the heather and melt away before the charge.");
  EXPECT_EQ(u.ScreenName, "Greyhill Archers");
  EXPECT_EQ(u.GroupName, "Companies of Greyhill Archers");
  EXPECT_EQ(u.DeadPageLines.size(), 4u);
  EXPECT_EQ(u.Folders, std::vector<std::string>{s.game + "Textures/Men/GREYHILL_ARCHERS"});
  EXPECT_NE(std::find(u.Files.begin(), u.Files.end(), s.game + "Textures/men_FLAGS/GREYHILL_ARCHERS_S.BIF"),
            u.Files.end());
  // The shared files come in a fixed order: dead-page coordinates, buildings file, descriptions,
  // names.
  EXPECT_EQ(s.ws.commonFiles,
            (std::vector<std::string>{s.game + "Textures/Men/deadpage coords.txt",
                                      s.game + "crusader_build_prod13.txt", s.game + "Loc/Eng/Descriptions.txt",
                                      s.game + "Loc/Eng/names.txt"}));
  EXPECT_TRUE(s.dialogs.shown.empty());
}

// The unit file cannot be backed up because a folder holds the backup name. That is the only
// error, and the companion files are still replaced, each with its backup.
TEST(SaveUnits, RewritesTheCompanionFilesAlsoWhenTheUnitFileKeepsNoBackup) {
  SampleGame s;
  s.ws.units.select(s.ws.units.find("Greyhill_Archers"));
  ShortDescEditChange(s.ws, "Hill Bowmen");
  // The unit file's backup name is taken by a folder: the unit file is not written.
  stdfs::create_directories(s.game + "crusaders_unit_prod11.old/locked");
  const std::string unitsBefore = test::readFile(s.unitFile);
  s.dialogs.answers = {Answer::Yes};
  SaveUnits(s.ws);
  EXPECT_EQ(test::readFile(s.unitFile), unitsBefore);
  EXPECT_EQ(s.dialogs.texts(MessageKind::Error).size(), 1u);
  for (const char* backup : {"Loc/Eng/Descriptions.old", "Loc/Eng/names.old", "Textures/Men/deadpage coords.old"})
    EXPECT_TRUE(stdfs::exists(s.game + backup)) << backup;

  // A new window on the same folder loads the saved names file, so the screen name typed before
  // the save is read back even though the roster itself was not written.
  MainWindow again(s.dialogs);
  FormCreate(again, s.game + "RUDad.INI");
  LoadUnitsFrom(again, s.unitFile);
  EXPECT_EQ(again.units.row(again.units.find("Greyhill_Archers")).unit->ScreenName, "Hill Bowmen");
  // Every line of the old names file that belongs to no listed unit is still there.
  EXPECT_NE(s.dir.read("game/Loc/Eng/names.txt").find("[\"Old_Bannermen_Singular\"]\r\n{\"Old Bannerman\"}\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vh

namespace vh {

// A companion file that a crash (or a hand) took away while its backup stayed is never taken
// for a file the game does not have: the load warns, and a save neither writes the file from
// what was (not) read nor drops the new texts without a word.
TEST(Companions, AFileMissingBesideItsBackupIsToldAtLoadAndLeftAtSave) {
  // The descriptions file is gone but its backup is there, while the names file is normal.
  Fixture f{"A"};
  const std::string backup = f.write("Loc/Eng/Descriptions.old", crlf({"[\"A_desc\"]", "{\"kept in the backup\"}"}));
  f.write("Loc/Eng/names.txt", crlf({"[\"A_Singular\"]", "{\"a\"}"}));
  ReadCompanionFiles(f.ws, f.game);
  // The load reads no text from the backup; the warning after it tells the user to restore the
  // file by renaming the backup.
  WarnMissingCompanionFiles(f.ws, f.game);
  const std::string file = f.game + "Loc/Eng/Descriptions.txt";
  EXPECT_EQ(f.dialogs.texts(MessageKind::Warning),
            std::vector<std::string>{"Файл \"" + file + "\" не найден, но есть его резервная копия \"" + backup +
                                     "\". Тексты из неё не прочитаны. Восстановите файл из резервной копии "
                                     "(переименуйте её) и загрузите список заново."});
  f.dialogs.shown.clear();
  f.unit(0).LongDescription = "typed after the load";
  // The save refuses to create the descriptions file from texts that were never read, reports it
  // as an error instead of dropping the typed text silently, and leaves the backup as it was.
  WriteCompanionFiles(f.ws, f.game);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Error),
            std::vector<std::string>{"Файл \"" + file + "\" не записан: его нет, а его резервная копия \"" + backup +
                                     "\" осталась. Восстановите файл из резервной копии и загрузите список заново."});
  EXPECT_FALSE(f.exists("Loc/Eng/Descriptions.txt"));
  EXPECT_EQ(test::readFile(backup), crlf({"[\"A_desc\"]", "{\"kept in the backup\"}"}));
  // Only the missing file is skipped: the names file is still replaced and gets its backup.
  EXPECT_TRUE(f.exists("Loc/Eng/names.old"));  // the other files were saved
}

}  // namespace vh
