/*
 * Drives the unit operations (duplicate, rename, delete, find and the per-file actions) against a
 * real temporary game folder, calling each button handler on a MainWindow whose dialogs are
 * scripted. The Game fixture builds the folder, registers units whose file sets FindUnitFiles
 * locates as a load would, and offers path helpers. Each test queues new names and Yes/No answers,
 * calls one handler, then checks the files on disk, the unit records and the text and kind of
 * every shown message. fs::fault makes the Nth write, sync, close or rename fail so the failure
 * branches run, and every test that arms it resets it after the call.
 */
#include "unitops/unitops.h"

#include <gtest/gtest.h>
#include <cerrno>

#include <filesystem>

#include "app/unitactions.h"
#include "app/window.h"
#include "unitops/copyfile.h"
#include "filesets/unitfiles.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;
using Paths = std::vector<std::string>;

// Short names for the scripted answers; each answers list below is written in the order the
// handler is expected to ask its questions.
const Answer Yes = Answer::Yes, No = Answer::No;

// A game folder with one search folder "Men\" and units whose files are found there
// as a load finds them. The game folder's own name is chosen by the test.
struct Game {
  // Owns the temporary root; the game folder is one level below it, so tests can also check
  // siblings of the game folder.
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  // Declared after dialogs because members are initialised in declaration order; placed above
  // dialogs, MainWindow would receive a reference to an object not yet constructed.
  MainWindow ws{dialogs};
  // Absolute game folder with a trailing slash, e.g. "<tmp>/game/"; every helper appends a
  // relative path to it.
  std::string base;

  // The search folder is stored with a backslash as the settings hold it, and Men is created up
  // front so a unit with no files still has a search folder to scan.
  explicit Game(const std::string& folder = "game") : base(dir.path() + "/" + folder + "/") {
    ws.settings.searchDirs = {"Men\\"};
    ws.UnitFileName = base + "crusaders_unit_prod11.txt";
    stdfs::create_directories(base + "Men");
  }
  // dir.write wants a path relative to the temporary root, so the root and its slash are cut off
  // base: with base "<tmp>/game/" and "Men/a.bif" it writes "game/Men/a.bif". Later tests use the
  // returned string as the file's path.
  std::string file(const std::string& relative, const std::string& bytes = "x") {
    return dir.write(base.substr(dir.path().size() + 1) + relative, bytes);
  }
  std::string path(const std::string& relative) const { return base + relative; }
  bool has(const std::string& relative) const { return stdfs::exists(base + relative); }
  std::string read(const std::string& relative) const { return test::readFile(base + relative); }

  // Adds a unit (name as file text) with its file set found below the game folder.
  TVRHUnit& unit(const std::string& name) {
    auto u = std::make_unique<TVRHUnit>();
    u->Fields = FieldList{name, "INFANTRY", "x"};
    u->ScreenName = name + " screen";
    u->GroupName = name + " group";
    u->LongDescription = "desc of " + name;
    u->DeadPageLines = {name, "1 2 3 4"};
    // The file and folder lists are taken from the disk as it is at this call, so files created
    // after unit() are not in the record.
    FindUnitFiles(base, ws.settings.searchDirs, name, &u->Files, &u->Folders);
    // The reference is taken before the move, because the unique_ptr is empty afterwards while the
    // object itself stays owned by the unit list.
    TVRHUnit& ref = *u;
    ws.units.add(name, std::move(u));
    return ref;
  }
  void select(const std::string& name) { ws.units.select(ws.units.find(name)); }
  // Callers only ask for names they have added, so find never yields -1 here.
  const TVRHUnit& record(const std::string& name) const {
    return *ws.units.row(static_cast<std::size_t>(ws.units.find(name))).unit;
  }
  Paths under(const Paths& relative) const {
    Paths out;
    for (const std::string& r : relative) out.push_back(base + r);
    return out;
  }
};

// Takes the vector by value so the caller's order is untouched, and joins with newlines so a
// failed comparison prints one path per line; the tests use it where the order of the file list is
// not asserted.
std::string sorted(Paths p) {
  std::sort(p.begin(), p.end());
  std::string out;
  for (const auto& s : p) out += s + "\n";
  return out;
}

}  // namespace

// The name is matched without regard to case and only in the last path component, so "KnightMod"
// is never touched. keepRest keeps what follows the name ("_w.bif"), without it the tail is
// dropped ("XKnightY" gives "XCOPY"), and a component without the name gives an empty string.
TEST(ReplaceUnitNameInPath, OnlyTheLastPart) {
  struct Case {
    std::string path, expected;
    bool keepRest;
  } cases[] = {
      {"/g/KnightMod/Men/knight_w.bif", "/g/KnightMod/Men/COPY_w.bif", true},
      {"/g/KnightMod/Men/KNIGHT", "/g/KnightMod/Men/COPY", false},
      {"/g/KnightMod/Men/XKnightY", "/g/KnightMod/Men/XCOPY", false},
      {"/g/KnightMod/Men/other.bif", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceUnitNameInPath(c.path, "Knight", "COPY", c.keepRest), c.expected);
}

TEST(Duplicate, CopiesTheFileSetUnderTheNewName) {
  Game g;
  g.file("Men/Archer_w.bif", "walk");
  g.file("Men/archer.txt", "text");
  g.file("Men/Archer/frame1.bif", "f1");
  g.file("Men/Archer/deep/inner.bif", "deep");
  g.file("Men/Bowman_s.bif", "old target");  // left in place on No
  g.unit("Archer").Modified = false;
  g.select("Archer");
  g.dialogs.newNames = {"Bowman"};
  g.dialogs.answers = {Yes, No};  // copy the files; keep the existing target

  CopyUnitBtnClick(g.ws);
  ASSERT_EQ(g.ws.units.size(), 2u);
  ASSERT_EQ(g.ws.units.selectedIndex(), 1);
  // The new-name dialog is offered the prototype's name.
  EXPECT_EQ(g.dialogs.askedNames, Paths{"Archer"});
  const TVRHUnit& u = g.record("Bowman");
  EXPECT_EQ(g.ws.units.row(1).caption, "Bowman");
  EXPECT_EQ(u.Fields.toVector(), (Paths{"Bowman", "INFANTRY", "x"}));
  // Screen and group names take the new name, while the long description and the dead-page lines
  // are copied unchanged.
  EXPECT_EQ(u.ScreenName, "Bowman");
  EXPECT_EQ(u.GroupName, "Bowman");
  EXPECT_EQ(u.LongDescription, "desc of Archer");
  EXPECT_EQ(u.DeadPageLines, (Paths{"Archer", "1 2 3 4"}));
  // The copy counts as modified even though its prototype was not.
  EXPECT_TRUE(u.Modified);
  EXPECT_EQ(g.ws.units.row(1).columns.size(), 6u);  // columns refreshed
  // Selecting the new row enables the rename command.
  EXPECT_TRUE(g.ws.commands.rename);

  EXPECT_EQ(sorted(u.Files), sorted(g.under({"Men/Bowman_w.bif", "Men/Bowman.txt"})));
  EXPECT_EQ(u.Folders, g.under({"Men/Bowman"}));
  EXPECT_EQ(g.read("Men/Bowman_w.bif"), "walk");
  EXPECT_EQ(g.read("Men/Bowman/frame1.bif"), "f1");
  EXPECT_FALSE(g.has("Men/Bowman/deep"));  // sub-folders are not copied
  // The prototype's own files stay where they were.
  EXPECT_EQ(g.read("Men/Archer_w.bif"), "walk");

  ASSERT_EQ(g.dialogs.shown.size(), 1u);  // only the copy question: no existing target here
  EXPECT_EQ(g.dialogs.shown[0].text,
            "Копировать файлы описания юнита: \"Archer\" ?\r\n"
            "Внимание! ВСЕ файлы описания юнита НЕОБХОДИМЫ. Они будут повторять прототип, \r\n"
            "Если Вы их не скопируете сейчас, это придется делать потом вручную!");
}

// Declining to overwrite an existing target keeps its bytes yet still lists it in the new unit's
// Files, since the file belongs to the new name either way.
TEST(Duplicate, ExistingTargetLeftInPlaceIsListedAndDeclinedCopyListsNothing) {
  Game g;
  g.file("Men/Archer_w.bif", "walk");
  g.file("Men/Bowman_w.bif", "mine");
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman", "Crossbow"};
  g.dialogs.answers = {Yes, No};
  CopyUnitBtnClick(g.ws);
  EXPECT_EQ(g.read("Men/Bowman_w.bif"), "mine");
  EXPECT_EQ(g.record("Bowman").Files, g.under({"Men/Bowman_w.bif"}));
  EXPECT_EQ(g.dialogs.shown.back().text,
            "Файл существует:\"" + g.path("Men/Bowman_w.bif") + "\". Переписать его из прототипа?");

  g.select("Archer");
  // With the copy question declined nothing is copied or listed, and the new row, the third, is
  // selected all the same.
  CopyUnitBtnClick(g.ws);  // the copy question answered No
  EXPECT_TRUE(g.record("Crossbow").Files.empty());
  EXPECT_FALSE(g.has("Men/Crossbow_w.bif"));
  EXPECT_EQ(g.ws.units.selectedIndex(), 2);
}

// Men/Bowman.txt is a folder, so copying Archer.txt onto it fails after the overwrite question.
// Answering Yes to the error question stops the copy before the .bif file or the unit folder are
// made, and nothing is listed.
TEST(Duplicate, YesToAbortStopsEverything) {
  Game g;
  g.file("Men/Archer.txt", "a");
  g.file("Men/Archer_w.bif", "b");
  g.file("Men/Archer/f.bif", "c");
  stdfs::create_directories(g.path("Men/Bowman.txt"));  // a folder where a file must go
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman"};
  g.dialogs.answers = {Yes, Yes, Yes};  // copy; overwrite; abort
  CopyUnitBtnClick(g.ws);
  const auto& texts = g.dialogs.texts(MessageKind::Confirmation);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], "Ошибка при копировании файла: \"" + g.path("Men/Archer.txt") + "\" в файл:\"" +
                          g.path("Men/Bowman.txt") + "\". Прервать дальнейшее копирование?");
  EXPECT_FALSE(g.has("Men/Bowman_w.bif"));
  EXPECT_FALSE(g.has("Men/Bowman"));
  EXPECT_TRUE(g.record("Bowman").Files.empty());
  EXPECT_EQ(g.ws.units.selectedIndex(), 1);  // the new row is selected all the same
}

TEST(Duplicate, CancelInTheProgressStopsLikeAbort) {
  Game g;
  g.file("Men/Archer.txt", "a");
  g.file("Men/Archer_w.bif", "b");
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman"};
  g.dialogs.answers = {Yes};
  // The scripted progress report is cancelled; the test expects one file copied and listed, and a
  // final progress call with done equal to total.
  g.dialogs.cancelAtProgress = 1;
  CopyUnitBtnClick(g.ws);
  EXPECT_EQ(g.record("Bowman").Files.size(), 1u);
  ASSERT_FALSE(g.dialogs.progressCalls.empty());
  EXPECT_EQ(g.dialogs.progressCalls.back().done, g.dialogs.progressCalls.back().total);  // the report is closed
}

// The install folder "KnightMod" contains the unit's name; only the file and folder names inside
// Men change, and no "SquireMod" folder appears next to it.
TEST(Duplicate, InstallFolderNamedLikeTheUnitIsNeverRenamed) {
  Game g("KnightMod");
  g.file("Men/Knight_w.bif", "w");
  g.file("Men/Knight/f.bif", "f");
  g.unit("Knight");
  g.select("Knight");
  g.dialogs.newNames = {"Squire"};
  g.dialogs.answers = {Yes};
  CopyUnitBtnClick(g.ws);
  EXPECT_EQ(g.record("Squire").Files, g.under({"Men/Squire_w.bif"}));
  EXPECT_EQ(g.record("Squire").Folders, g.under({"Men/Squire"}));
  EXPECT_EQ(g.read("Men/Squire/f.bif"), "f");
  EXPECT_FALSE(stdfs::exists(g.dir.path() + "/SquireMod"));
}

// A target differing only in letter case is treated as the source itself. Nothing is overwritten,
// nothing is listed, and one information message names each skipped file and folder.
TEST(Duplicate, ANameDifferingOnlyInCaseNeverCopiesAFileOntoItself) {
  Game g;
  g.file("Men/Knight_w.bif", "precious");
  g.file("Men/Knight/f.bif", "frame");
  g.unit("Knight");
  g.select("Knight");
  g.dialogs.newNames = {"KNIGHT"};
  g.dialogs.answers = {Yes};
  CopyUnitBtnClick(g.ws);
  EXPECT_EQ(g.read("Men/Knight_w.bif"), "precious");
  EXPECT_EQ(g.read("Men/Knight/f.bif"), "frame");
  EXPECT_TRUE(g.record("KNIGHT").Files.empty());
  auto info = g.dialogs.texts(MessageKind::Information);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_NE(info[0].find("Не скопировано:\r\n\"" + g.path("Men/Knight_w.bif") + "\" - это тот же файл"),
            std::string::npos)
      << info[0];
  EXPECT_NE(info[0].find(g.path("Men/Knight") + "\" - это та же директория"), std::string::npos);
}

// The 64 KiB source exercises a real copy. For each of write, sync, close and rename failing once,
// the call returns false, the target keeps "old", and the folder listing still holds only the two
// files, so no temporary file is left.
TEST(CopyFileContents, FailuresKeepTheOldTarget) {
  test::TempDir dir;
  const std::string big(64 * 1024, 'b');
  std::string from = dir.write("from.bif", big), to = dir.write("to.bif", "old");
  EXPECT_TRUE(CopyFileContents(from, to));
  EXPECT_EQ(test::readFile(to), big);
  for (fs::fault::Op op : {fs::fault::Op::Write, fs::fault::Op::Sync, fs::fault::Op::Close, fs::fault::Op::Rename}) {
    // The target is restored each round so every round starts from the same "old" contents.
    dir.write("to.bif", "old");
    fs::fault::failNth(op, 1, ENOSPC);
    EXPECT_FALSE(CopyFileContents(from, to)) << fs::fault::name(op);
    fs::fault::reset();
    EXPECT_EQ(test::readFile(to), "old") << fs::fault::name(op);
    std::vector<fs::Entry> entries;
    fs::list(dir.path(), entries);
    EXPECT_EQ(entries.size(), 2u) << "a temporary file left behind";
  }
  // A missing source and a target in a folder that does not exist both return false.
  EXPECT_FALSE(CopyFileContents(dir.file("absent"), to));
  EXPECT_FALSE(CopyFileContents(from, dir.file("no/such/folder/x")));
}

TEST(Duplicate, AFullDiskAsksWhetherToStopAndListsOnlyWhatArrived) {
  Game g;
  g.file("Men/Archer.txt", "a");
  g.file("Men/Archer_w.bif", "b");
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman", "Crossbow"};
  g.dialogs.answers = {Yes, No};  // copy; go on after the failure
  // Only the first write fails; answering No to the error question lets the second file through.
  fs::fault::failNth(fs::fault::Op::Write, 1, ENOSPC);
  CopyUnitBtnClick(g.ws);
  fs::fault::reset();
  auto asked = g.dialogs.texts(MessageKind::Confirmation);
  ASSERT_EQ(asked.size(), 2u);
  // rfind at position 0 tests for a prefix; "Men/Archer" matches either source, so the test does
  // not depend on which file is copied first.
  EXPECT_EQ(asked[1].rfind("Ошибка при копировании файла: \"" + g.path("Men/Archer"), 0), 0u) << asked[1];
  // Only the file that arrived is listed, and it exists on disk.
  ASSERT_EQ(g.record("Bowman").Files.size(), 1u);
  EXPECT_TRUE(stdfs::exists(g.record("Bowman").Files[0]));

  // The batch fails when it puts the files in place: an error, and no file listed that
  // is not there.
  g.select("Archer");
  g.dialogs.shown.clear();
  g.dialogs.answers = {Yes};
  // The first rename fails, in the step where the copied files are put in place.
  fs::fault::failNth(fs::fault::Op::Rename, 1, EIO);
  CopyUnitBtnClick(g.ws);
  fs::fault::reset();
  ASSERT_EQ(g.dialogs.texts(MessageKind::Error).size(), 1u);
  // The first rename failed: neither copy is in place, and none is listed.
  EXPECT_FALSE(g.has("Men/Crossbow.txt"));
  EXPECT_FALSE(g.has("Men/Crossbow_w.bif"));
  EXPECT_TRUE(g.record("Crossbow").Files.empty());
  // The prototype's file is untouched by the failed batch.
  EXPECT_EQ(g.read("Men/Archer.txt"), "a");
}

TEST(Duplicate, APathListedTwiceIsCopiedOnce) {
  Game g;
  // A search folder listed twice makes FindUnitFiles report each path twice.
  g.ws.settings.searchDirs = {"Men\\", "Men\\"};
  g.file("Men/Archer_w.bif", "walk");
  g.file("Men/Archer/f.bif", "f");
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman"};
  // The No answers the overwrite question for the target the first copy just made, so its contents
  // stay the prototype's and no error is raised.
  g.dialogs.answers = {Yes, No};  // copy; keep the target the first copy made
  CopyUnitBtnClick(g.ws);
  EXPECT_EQ(g.record("Bowman").Files, g.under({"Men/Bowman_w.bif", "Men/Bowman_w.bif"}));
  EXPECT_EQ(g.read("Men/Bowman_w.bif"), "walk");
  EXPECT_EQ(g.read("Men/Bowman/f.bif"), "f");
  EXPECT_TRUE(g.dialogs.texts(MessageKind::Error).empty());
}

TEST(Rename, APathListedTwiceMovesOnce) {
  Game g;
  g.ws.settings.searchDirs = {"Men\\", "Men\\"};
  g.file("Men/Archer_w.bif", "walk");
  g.file("Men/Archer/f.bif", "f");
  g.unit("Archer");
  g.select("Archer");
  g.dialogs.newNames = {"Bowman"};
  // The duplicate entries are both rewritten to the new name while each file is moved only once.
  EXPECT_EQ(RenameUnitBtnClick(g.ws), RenameResult::Renamed);
  EXPECT_TRUE(g.dialogs.shown.empty());  // no question about its own moved file
  EXPECT_EQ(g.record("Bowman").Files, g.under({"Men/Bowman_w.bif", "Men/Bowman_w.bif"}));
  EXPECT_EQ(g.record("Bowman").Folders, g.under({"Men/Bowman", "Men/Bowman"}));
  EXPECT_EQ(g.read("Men/Bowman_w.bif"), "walk");
  EXPECT_EQ(g.read("Men/Bowman/f.bif"), "f");
}

TEST(Delete, QuestionsDecideAndTheUnitGoesWhateverFailed) {
  Game g;
  g.file("Men/Archer_w.bif");
  g.file("Men/Archer/f.bif");
  g.file("Men/Archer/sub/keep.bif");
  g.file("Men/Pikeman_w.bif");
  g.unit("Archer");
  g.unit("Pikeman");
  // "archer" differs in case from "Archer", while "Pikeman" matches exactly and triggers the stock
  // question.
  g.ws.settings.stockUnits = {"archer", "Pikeman"};

  g.select("Archer");
  g.dialogs.answers = {No};
  // Declining the first question keeps the unit and its files.
  DeleteUnitBtnClick(g.ws);
  EXPECT_EQ(g.ws.units.size(), 2u);
  EXPECT_TRUE(g.has("Men/Archer_w.bif"));

  g.dialogs.shown.clear();
  g.dialogs.answers = {Yes};  // "archer" differs in case: no stock question
  DeleteUnitBtnClick(g.ws);
  ASSERT_EQ(g.ws.units.size(), 1u);
  // After the delete no row is selected and the delete command is disabled.
  EXPECT_EQ(g.ws.units.selectedIndex(), -1);
  EXPECT_FALSE(g.ws.commands.remove);
  EXPECT_FALSE(g.has("Men/Archer_w.bif"));
  EXPECT_FALSE(g.has("Men/Archer/f.bif"));
  // Files directly in the unit folder are deleted, but a sub-folder survives, so the folder itself
  // cannot be removed.
  EXPECT_TRUE(g.has("Men/Archer/sub/keep.bif"));
  ASSERT_EQ(g.dialogs.shown.size(), 3u);
  EXPECT_EQ(g.dialogs.shown[0].text,
            "Удалить юнит: \"Archer\" ?\r\nВнимание! Вместе с юнитом будут физически удалены ВСЕ файлы описания "
            "юнита, \r\n- со всеми картинками анимацией движения и пр.");
  EXPECT_EQ(g.dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);  // Enter never deletes
  EXPECT_EQ(g.dialogs.shown[1].kind, MessageKind::Information);
  EXPECT_EQ(g.dialogs.shown[1].text, "Не могу удалить директорию: \"" + g.path("Men/Archer") + "\"!");
  // The deletion went on, and still ends as a failure, with the reason.
  EXPECT_EQ(g.dialogs.shown[2].kind, MessageKind::Error);
  EXPECT_EQ(g.dialogs.shown[2].text, "Не удалось удалить:\r\n\"" + g.path("Men/Archer") + "\" - папка не пуста");

  g.select("Pikeman");
  g.dialogs.shown.clear();
  g.dialogs.answers = {Yes, No};
  // Yes to the delete question but No to the stock warning keeps the unit and its files.
  DeleteUnitBtnClick(g.ws);
  EXPECT_EQ(g.ws.units.size(), 1u);
  EXPECT_TRUE(g.has("Men/Pikeman_w.bif"));
  ASSERT_EQ(g.dialogs.shown.size(), 2u);
  EXPECT_EQ(g.dialogs.shown[1].text,
            "Юнит: \"Pikeman\" - это собственный юнит игры Varnholt!\r\n"
            "Удаление его файлов может нарушить работоспособность и баланс игры.\r\n"
            "Рекомендуется удалить юнит вручную, только из файла описания. Удалить всё равно?");
  EXPECT_EQ(g.dialogs.shown[1].buttons, Buttons::YesNoDefaultNo);

  // A file that went missing is reported once; the unit still goes.
  stdfs::remove(g.path("Men/Pikeman_w.bif"));
  g.dialogs.shown.clear();
  g.dialogs.answers = {Yes, Yes};
  // With the file gone the unit is still removed, and only one information message names the
  // missing file.
  DeleteUnitBtnClick(g.ws);
  EXPECT_TRUE(g.ws.units.empty());
  EXPECT_EQ(g.dialogs.texts(MessageKind::Information),
            Paths{"Не могу удалить файл: \"" + g.path("Men/Pikeman_w.bif") + "\"!"});
}

TEST(Rename, MovesFilesAndFoldersAndReplacesAnExistingTarget) {
  Game g("ArcherMod");
  // The lower-case file still counts as the unit's and is renamed with the new name's case.
  g.file("Men/archer_w.bif", "walk");
  g.file("Men/Archer.txt", "text");
  g.file("Men/Archer/f.bif", "frame");
  g.file("Men/Archer/sub/keep.bif", "kept");
  // The existing target is asked about once; Yes replaces its "stale" contents with the moved
  // file.
  g.file("Men/Longbow.txt", "stale");  // an existing target is replaced after its question
  g.unit("Archer").Modified = false;
  g.select("Archer");
  g.dialogs.newNames = {"Longbow"};
  g.dialogs.answers = {Yes};
  RenameUnitBtnClick(g.ws);
  EXPECT_EQ(g.dialogs.texts(MessageKind::Confirmation).size(), 1u);

  const TVRHUnit& u = g.record("Longbow");
  EXPECT_EQ(g.ws.units.row(0).caption, "Longbow");
  EXPECT_EQ(u.Fields[0], "Longbow");
  // A rename keeps the Modified flag and the screen name, unlike a duplicate, which sets Modified
  // and renames the screen name.
  EXPECT_FALSE(u.Modified);
  EXPECT_EQ(u.ScreenName, "Archer screen");
  EXPECT_EQ(sorted(u.Files), sorted(g.under({"Men/Longbow_w.bif", "Men/Longbow.txt"})));
  EXPECT_EQ(u.Folders, g.under({"Men/Longbow"}));
  EXPECT_EQ(g.read("Men/Longbow_w.bif"), "walk");
  EXPECT_EQ(g.read("Men/Longbow.txt"), "text");
  EXPECT_EQ(g.read("Men/Longbow/f.bif"), "frame");
  EXPECT_FALSE(g.has("Men/archer_w.bif"));
  // The files inside the unit folder move to the new folder, but a sub-folder keeps the old folder
  // alive, and that is reported once as information.
  EXPECT_EQ(g.read("Men/Archer/sub/keep.bif"), "kept");  // the folder with its sub-folder stays
  EXPECT_EQ(g.dialogs.texts(MessageKind::Information),
            Paths{"Не могу удалить директорию: \"" + g.path("Men/Archer") + "\"!"});
  // The install folder containing the old name is not renamed.
  EXPECT_TRUE(stdfs::exists(g.dir.path() + "/ArcherMod"));
}

TEST(Rename, RefusalsAndTheStockQuestion) {
  Game g;
  g.file("Men/Archer_w.bif");
  g.unit("Archer");
  g.unit("Pikeman");
  g.ws.settings.stockUnits = {"Archer"};
  g.select("Archer");

  // Declining the stock warning ends the rename before the new-name dialog opens.
  g.dialogs.answers = {No};
  RenameUnitBtnClick(g.ws);
  EXPECT_TRUE(g.dialogs.askedNames.empty());  // the stock question comes first
  EXPECT_EQ(g.dialogs.shown.at(0).text,
            "Юнит: \"Archer\" - это собственный юнит игры Varnholt!\r\nПереименование его файлов может нарушить "
            "работоспособность и баланс игры.\r\nПереименовать всё равно?");

  // The unit's own name and another unit's name are both refused with an OK-only box.
  for (const char* taken : {"Archer", "Pikeman"}) {
    g.dialogs.shown.clear();
    g.dialogs.answers = {Yes};
    g.dialogs.newNames = {taken};
    RenameUnitBtnClick(g.ws);
    ASSERT_EQ(g.dialogs.shown.size(), 2u);
    EXPECT_EQ(g.dialogs.shown[1].kind, MessageKind::Confirmation);
    EXPECT_EQ(g.dialogs.shown[1].buttons, Buttons::Ok);
    EXPECT_EQ(g.dialogs.shown[1].text, std::string("Юнит: \"") + taken +
                                           "\" - уже существует! Переименовывать в существующее имя нельзя.");
  }
  // An empty name, ".." and a name with a slash are all refused; the checks below show nothing was
  // renamed.
  for (const char* bad : {"", "..", "a/b"}) {
    g.dialogs.answers = {Yes};
    g.dialogs.newNames = {bad};
    RenameUnitBtnClick(g.ws);
  }
  EXPECT_EQ(g.ws.units.row(0).caption, "Archer");
  EXPECT_TRUE(g.has("Men/Archer_w.bif"));

  // Digits and blanks are accepted by rename.
  g.dialogs.answers = {Yes};
  g.dialogs.newNames = {"Archer 2"};
  RenameUnitBtnClick(g.ws);
  EXPECT_TRUE(g.has("Men/Archer 2_w.bif"));
}

// Here the unit folder itself changes case, sub-folder included, unlike a rename to another name,
// where the sub-folder stays behind. No dialog is shown.
TEST(Rename, ANameDifferingOnlyInCaseRenamesInPlace) {
  Game g;
  g.file("Men/Knight_w.bif", "walk");
  g.file("Men/Knight/f.bif", "frame");
  g.file("Men/Knight/sub/deep.bif", "deep");
  g.unit("Knight");
  g.select("Knight");
  g.dialogs.newNames = {"KNIGHT"};
  RenameUnitBtnClick(g.ws);
  EXPECT_TRUE(g.dialogs.shown.empty());
  EXPECT_EQ(g.read("Men/KNIGHT_w.bif"), "walk");
  EXPECT_EQ(g.read("Men/KNIGHT/f.bif"), "frame");
  EXPECT_EQ(g.read("Men/KNIGHT/sub/deep.bif"), "deep");
  EXPECT_FALSE(g.has("Men/Knight_w.bif"));
  EXPECT_EQ(g.record("KNIGHT").Files, g.under({"Men/KNIGHT_w.bif"}));
  EXPECT_EQ(g.record("KNIGHT").Folders, g.under({"Men/KNIGHT"}));
}

TEST(Find, FirstMatchFromTheTopIgnoringCase) {
  Game g;
  // Rows are 0 Pikeman, 1 Arch, 2 Marcher, 3 ARCHER.
  for (const char* n : {"Pikeman", "Arch", "Marcher", "ARCHER"}) g.unit(n);
  struct Case {
    std::optional<std::string> typed;
    int selectedBefore, expected;
    const char* notice;
  } cases[] = {
      {"arch", 3, 1, ""},  {"aRcHeR", -1, 2, ""}, {"HER", 2, 2, ""}, {"zzz", 0, 0, "Юнит не найден: \"zzz\""},
      {"", 3, 3, ""},      {std::nullopt, 1, 1, ""},
  };
  std::string preset;  // the dialog offers the last search again
  for (const Case& c : cases) {
    g.ws.units.select(c.selectedBefore);
    g.dialogs.newNames = {c.typed};
    FindUnitBtnClick(g.ws);
    EXPECT_EQ(g.ws.units.selectedIndex(), c.expected) << c.typed.value_or("(cancel)");
    EXPECT_EQ(g.dialogs.askedNames.back(), preset);
    EXPECT_EQ(g.ws.notice, c.notice);  // a search without result says so in the status bar
    g.ws.notice.clear();
    // A cancelled dialog does not replace the preset, while an empty text does.
    if (c.typed) preset = *c.typed;
  }
  EXPECT_TRUE(g.dialogs.shown.empty());  // never a box
}

// Find again: from the row after the selected one, in the order the view shows, wrapping.
TEST(Find, AgainGoesOnFromTheSelectedRow) {
  Game g;
  for (const char* n : {"Pikeman", "Arch", "Marcher", "ARCHER"}) g.unit(n);
  g.dialogs.newNames = {std::string("arch")};
  // "arch" selects Arch (1). Each later call goes on after the selected row, 2 then 3, and wraps
  // to 1 because Pikeman does not match.
  FindNextUnit(g.ws);  // no search yet: the find dialog
  EXPECT_EQ(g.ws.units.selectedIndex(), 1);
  FindNextUnit(g.ws);
  EXPECT_EQ(g.ws.units.selectedIndex(), 2);
  FindNextUnit(g.ws);
  EXPECT_EQ(g.ws.units.selectedIndex(), 3);
  FindNextUnit(g.ws);
  EXPECT_EQ(g.ws.units.selectedIndex(), 1);  // round again
  const std::vector<std::size_t> sorted = {3, 2, 1, 0};
  // The order is passed as row indices; after row 1 comes row 0, which does not match, then the
  // search wraps to row 3.
  FindNextUnit(g.ws, sorted);  // after "Arch" in this order comes "Pikeman", then round to "ARCHER"
  EXPECT_EQ(g.ws.units.selectedIndex(), 3);
  g.ws.findText = "zzz";
  FindNextUnit(g.ws, sorted);
  EXPECT_EQ(g.ws.units.selectedIndex(), 3);
  EXPECT_EQ(g.ws.notice, "Юнит не найден: \"zzz\"");
  // The find dialog opened only on the first call; every later call reused the stored text.
  EXPECT_EQ(g.dialogs.askedNames.size(), 1u);
  EXPECT_EQ(FindUnitRow(g.ws, "arch", -1, {0, 1}), 1);  // an order that lists too few rows: the list's
}

TEST(FileActions, TextFilesOpenAndPicturesAreReplaced) {
  Game g;
  std::string txt = g.file("Men/Archer.TXT"), bif = g.file("Men/Archer_w.bif", "old"),
              lbm = g.file("Men/Archer_s.lbm", "old lbm"), pick = g.file("pick.bif", "new");
  // An upper-case .TXT extension still opens the file in the editor and asks for no replacement
  // file.
  UnitFileAction(g.ws, txt);
  EXPECT_EQ(g.dialogs.editedFiles, Paths{txt});
  EXPECT_TRUE(g.dialogs.fileRequests.empty());

  // The four calls pick, in turn, the file itself, a missing file, and the new picture twice. Only
  // the last two ask, as the two confirmations show; No keeps the old picture, Yes replaces it.
  g.dialogs.files = {bif, g.path("absent.bif"), pick, pick};
  g.dialogs.answers = {No, Yes};
  for (int i = 0; i < 4; ++i) UnitFileAction(g.ws, bif);
  EXPECT_EQ(g.read("Men/Archer_w.bif"), "new");
  const FileRequest& r = g.dialogs.fileRequests.at(0);
  EXPECT_EQ(r.title, "Выберите новый файл для копирования в выбраный");
  EXPECT_EQ(r.filter, "BIF файлы (*.bif)|*.bif|LBM файлы (*.lbm)|*.lbm");
  // The filter index follows the picture's extension: 1 for .bif here, 2 for .lbm below.
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.fileName, bif);
  EXPECT_EQ(r.initialDir, g.path("Men/"));
  EXPECT_EQ(g.dialogs.texts(MessageKind::Confirmation),
            Paths(2, "Копировать файл: \"" + pick + "\" на место файла: \"" + bif + "\" ?"));

  g.dialogs.files = {pick};
  g.dialogs.answers = {Yes};
  stdfs::remove(lbm);
  // A folder in the picture's place makes the copy fail, which is reported as information.
  stdfs::create_directories(lbm);  // cannot be replaced
  UnitFileAction(g.ws, lbm);
  EXPECT_EQ(g.dialogs.fileRequests.back().filterIndex, 2);
  EXPECT_EQ(g.dialogs.texts(MessageKind::Information),
            Paths{"Скопировать файл: \"" + pick + "\" на место файла: \"" + lbm + "\" не удалось."});

  // An empty path opens nothing, while a path that does not exist is still handed to the editor.
  CommonFileAction(g.ws, "");
  CommonFileAction(g.ws, g.path("Loc/Eng/names.txt"));
  EXPECT_EQ(g.dialogs.editedFiles.back(), g.path("Loc/Eng/names.txt"));
  EXPECT_EQ(g.dialogs.editedFiles.size(), 2u);
}

}  // namespace vh
