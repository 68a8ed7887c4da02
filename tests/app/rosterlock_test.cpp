// One editor per roster, between two processes: the second window may only read, a command
// waits for the holder and then sees what it saved, or gives up naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

std::string unitLines(const std::string& name) {
  std::string a = name;
  for (int i = 1; i < 20; ++i) a += "\t" + std::to_string(i);
  return a + "\t\nOUTFLANKING_FORCE( 0 )\tx\r\n";
}

// A process that takes the lock as a command does, says so through a pipe, waits for the
// word to save, then saves its edit and ends.
struct Holder {
  pid_t pid = -1;
  int toChild[2], fromChild[2];
  explicit Holder(const std::string& unitFile) {
    EXPECT_EQ(::pipe(toChild), 0);
    EXPECT_EQ(::pipe(fromChild), 0);
    std::fflush(nullptr);
    pid = ::fork();
    if (pid == 0) {
      test::ScriptedDialogs d;
      MainWindow mw(d);
      const bool taken = TakeRosterLock(mw, unitFile, LockWait::Wait);
      LoadUnitsFrom(mw, unitFile);
      char c = taken ? 'y' : 'n';
      (void)!::write(fromChild[1], &c, 1);
      (void)!::read(toChild[0], &c, 1);
      mw.units.row(0).unit->LongDescription = "saved by the holder";
      mw.units.row(0).unit->Modified = true;
      d.answers = {Answer::Yes};
      SaveUnits(mw);
      std::_Exit(0);
    }
    char c = 0;
    EXPECT_EQ(::read(fromChild[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
  }
  // The word to save and end; the holder keeps the lock until it has saved.
  void save() {
    char c = 's';
    (void)!::write(toChild[1], &c, 1);
  }
  void saveAndEnd() {
    save();
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Holder() {
    if (pid > 0) saveAndEnd();
    for (int f : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(f);
  }
};

}  // namespace

TEST(RosterLock, ASecondProcessReadsOnlyOrWaitsAndSeesTheHoldersSave) {
  test::TempDir dir;
  const std::string unitFile = dir.write("game/crusaders_unit_prod11.txt", "DATA START\t\r\n" + unitLines("Mod_A"));
  dir.write("game/Loc/Eng/Descriptions.txt", "[\"Mod_A_desc\"]\r\n{\"old\"}\r\n");
  Holder holder(unitFile);
  std::string holderName;
  ASSERT_TRUE(fs::readAll(RosterLockPath(unitFile), holderName));
  EXPECT_NE(holderName.find("процесс " + std::to_string(holder.pid) + ", командная строка"), std::string::npos);
  EXPECT_TRUE(fs::isScratchName(fs::fileNameOf(RosterLockPath(unitFile))) == false);

  {  // A window declines, then opens it read-only: nothing that writes is offered or done.
    test::ScriptedDialogs d;
    MainWindow mw(d);
    d.answers = {Answer::No};
    EXPECT_FALSE(OpenUnitFile(mw, unitFile));
    EXPECT_TRUE(mw.units.empty());
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Список юнитов \"" + unitFile + "\" сейчас редактирует \"" +
                                   holderName.substr(0, holderName.size() - 1) + "\".\r\nОткрыть его только для чтения?");
    d.answers = {Answer::Yes};
    ASSERT_TRUE(OpenUnitFile(mw, unitFile));
    EXPECT_TRUE(mw.readOnly);
    EXPECT_EQ(mw.units.size(), 1u);
    EXPECT_NE(mw.caption.find("(только чтение)"), std::string::npos);
    EXPECT_FALSE(mw.commands.save || mw.commands.addMod || mw.commands.clearMods);
    d.shown.clear();
    SaveUnits(mw);
    ASSERT_EQ(d.texts(MessageKind::Error).size(), 1u);
  }
  {  // A command gives up after its wait, naming the holder.
    test::ScriptedDialogs d;
    MainWindow mw(d);
    EXPECT_FALSE(TakeRosterLock(mw, unitFile, LockWait::Wait, 200));
    ASSERT_EQ(d.texts(MessageKind::Error).size(), 1u);
    EXPECT_NE(d.texts(MessageKind::Error)[0].find(std::to_string(holder.pid)), std::string::npos);
  }
  {  // A command that waits while the holder saves loads what the holder saved.
    test::ScriptedDialogs d;
    MainWindow mw(d);
    holder.save();
    ASSERT_TRUE(LoadForChange(mw, unitFile));
    holder.saveAndEnd();
    EXPECT_EQ(mw.units.row(0).unit->LongDescription, "saved by the holder");
    EXPECT_TRUE(d.texts(MessageKind::Error).empty());
    EXPECT_FALSE(mw.readOnly);
  }
  // Let go with the window: the lock file goes with it.
  EXPECT_FALSE(fs::exists(RosterLockPath(unitFile)));
}

TEST(RosterLock, TheSameWindowReopensItsRosterAndAReadOnlyFolderNeedsNoLock) {
  test::TempDir dir;
  const std::string unitFile = dir.write("game/crusaders_unit_prod11.txt", "DATA START\t\r\n" + unitLines("Mod_A"));
  test::ScriptedDialogs d;
  MainWindow mw(d);
  ASSERT_TRUE(OpenUnitFile(mw, unitFile));
  ASSERT_TRUE(OpenUnitFile(mw, unitFile));  // its own lock is no other editor's
  EXPECT_TRUE(d.shown.empty());
  EXPECT_TRUE(fs::exists(RosterLockPath(unitFile)));
  mw.rosterLock.reset();
  EXPECT_FALSE(fs::exists(RosterLockPath(unitFile)));
  if (::geteuid() != 0) {  // root may write anywhere
    ::chmod(dir.file("game").c_str(), 0555);
    MainWindow other(d);
    EXPECT_TRUE(OpenUnitFile(other, unitFile));
    EXPECT_FALSE(other.readOnly);
    ::chmod(dir.file("game").c_str(), 0755);
  }
}

}  // namespace vh
