#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/fs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// Every name in a folder, hidden ones of ours included.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  fs::listNames(folder, names);
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

struct FaultGuard {
  ~FaultGuard() { fs::fault::reset(); }
};

}  // namespace

TEST(SafeWrite, ReplacesWithBackupAndLeavesOnlyFileAndBackup) {
  test::TempDir dir;
  const std::string target = dir.file("units.txt");
  fs::WriteOptions withBackup{dir.file("units.old")};
  ASSERT_TRUE(fs::writeFile(target, "first", withBackup));  // no old file: no backup
  EXPECT_EQ(namesIn(dir.path()), Names{"units.txt"});
  ASSERT_TRUE(fs::writeFile(target, std::vector<std::string_view>{"sec", "", "ond"}, withBackup));
  ASSERT_TRUE(fs::writeFile(target, "third", withBackup));
  EXPECT_EQ(dir.read("units.txt"), "third");
  EXPECT_EQ(dir.read("units.old"), "second");  // only the latest previous content
  EXPECT_EQ(namesIn(dir.path()), (Names{"units.old", "units.txt"}));
}

// The hidden names of a process that has ended: one left by a crash.
unsigned long endedProcess() {
  pid_t child = ::fork();
  if (child == 0) std::_Exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
}

TEST(SafeWrite, TemporaryNamesAreHiddenAndOwnAndOnlyCrashLeftoversGo) {
  test::TempDir outside, game;
  const std::string victim = outside.write("victim.txt", "precious");
  game.write("Loc/Eng/names.txt", "old names");
  const std::string dead = std::to_string(endedProcess());
  const std::string live = std::to_string(::getppid());
  // Names of ours: a temporary file and a staging folder of a process that ended, a link
  // planted under such a name, and a temporary file of a process that still runs.
  game.write("Loc/Eng/.names.txt." + dead + "-1.vhtmp", "half written");
  game.write("Loc/Eng/.Sub." + dead + "-2.vhnew/inner.bif", "staged");
  ASSERT_EQ(::symlink(victim.c_str(), game.file("Loc/Eng/.names.old." + dead + "-3.vhbak").c_str()), 0);
  game.write("Loc/Eng/.names.txt." + live + "-1.vhtmp", "another editor's");
  // Not ours: a visible ".tmp" and the old fixed temporary name, which may be a user's.
  game.write("Loc/Eng/names.txt.tmp", "theirs");
  game.write("Loc/Eng/names.new", "theirs too");

  ASSERT_TRUE(fs::writeFile(game.file("Loc/Eng/names.txt"), "new names", {game.file("Loc/Eng/names.old")}));
  EXPECT_EQ(game.read("Loc/Eng/names.txt"), "new names");
  EXPECT_EQ(game.read("Loc/Eng/names.old"), "old names");
  EXPECT_EQ(test::readFile(victim), "precious");
  EXPECT_EQ(namesIn(game.file("Loc/Eng")),
            (Names{".names.txt." + live + "-1.vhtmp", "names.new", "names.old", "names.txt", "names.txt.tmp"}));
  // The listing never shows names of ours, whoever made them.
  std::vector<fs::Entry> entries;
  ASSERT_TRUE(fs::list(game.file("Loc/Eng"), entries));
  EXPECT_EQ(entries.size(), 4u);
  for (const char* n : {".names.txt.12-3.vhtmp", ".Sub.1-1.vhnew", ".x.1-1.vhmov", ".x.1-1.vhdel", ".y.9-9.vhbak"})
    EXPECT_TRUE(fs::isScratchName(n)) << n;
  for (const char* n : {"names.txt.12-3.vhtmp", ".names.txt.tmp", ".x.1-1.vhzip", ".x.a-1.vhtmp", ".Ghost.d", ".vhtmp"})
    EXPECT_FALSE(fs::isScratchName(n)) << n;
}

TEST(SafeWrite, OnlyRegularFilesAreReadOrReplaced) {
  test::TempDir dir;
  const std::string fifo = dir.file("pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::symlink(fifo.c_str(), dir.file("link-to-pipe.txt").c_str()), 0);
  const std::string sock = dir.file("sock");
  int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  bool haveSocket = sock.size() < sizeof addr.sun_path && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(s);
  dir.write("folder/x", "");

  struct Case {
    std::string path, reason;
  } cases[] = {
      {fifo, "это канал (FIFO), а не обычный файл"},
      {dir.file("link-to-pipe.txt"), "это ссылка на канал (FIFO), а не на обычный файл"},
      {"/dev/zero", "это устройство, а не обычный файл"},
      {"/dev/urandom", "это устройство, а не обычный файл"},
      {dir.file("folder"), "это папка, а не файл"},
      {sock, "это сокет, а не обычный файл"},
  };
  for (const Case& c : cases) {
    if (c.path == sock && !haveSocket) continue;
    SCOPED_TRACE(c.path);
    std::string data, error;
    EXPECT_FALSE(fs::readAll(c.path, data, &error));
    EXPECT_EQ(error, c.reason);
    if (c.path.rfind("/dev/", 0) == 0) continue;  // never try to replace a system device
    fs::WriteFailure failure;
    EXPECT_FALSE(fs::writeFile(c.path, "x", {}, &failure));
    EXPECT_EQ(failure.step, fs::WriteFailure::Step::Target);
    EXPECT_EQ(failure.reason, c.reason);
  }
  EXPECT_EQ(namesIn(dir.path()), (haveSocket ? Names{"folder", "link-to-pipe.txt", "pipe.txt", "sock"}
                                             : Names{"folder", "link-to-pipe.txt", "pipe.txt"}));
}

TEST(SafeWrite, RefusesReadOnlyTargetsAndBackupsThatAreFolders) {
  test::TempDir dir;
  const std::string target = dir.write("units.txt", "old");
  ::chmod(target.c_str(), 0444);
  fs::WriteFailure failure;
  EXPECT_FALSE(fs::writeFile(target, "new", {}, &failure));
  EXPECT_EQ(failure.step, fs::WriteFailure::Step::Target);
  EXPECT_EQ(failure.reason, "нет прав доступа");
  ::chmod(target.c_str(), 0644);

  dir.write("units.old/inside", "");
  EXPECT_FALSE(fs::writeFile(target, "new", {dir.file("units.old")}, &failure));
  EXPECT_EQ(failure.path, dir.file("units.old"));
  EXPECT_EQ(dir.read("units.txt"), "old");

  // A backup name equal to the file's own would lose the old content.
  EXPECT_FALSE(fs::writeFile(target, "new", {dir.file("UNITS.TXT")}, &failure));
  EXPECT_EQ(dir.read("units.txt"), "old");
}

TEST(SafeWrite, NoSingleFailingCallLosesTheOldFile) {
  FaultGuard guard;
  test::TempDir dir;
  const std::string target = dir.file("units.txt");
  const fs::WriteOptions options{dir.file("units.old")};
  auto scene = [&] {
    // Fresh files: after a failed final rename the backup is a second name of the target.
    for (const char* name : {"units.txt", "units.old"}) ::unlink(dir.file(name).c_str());
    dir.write("units.txt", "old content");
    dir.write("units.old", "older content");
    dir.write("units.txt.tmp", "stale");
  };
  scene();
  fs::fault::reset();
  ASSERT_TRUE(fs::writeFile(target, "new content", options));
  long counts[fs::fault::kOpCount];
  for (int op = 0; op < fs::fault::kOpCount; ++op) counts[op] = fs::fault::calls(fs::fault::Op(op));
  EXPECT_GE(counts[int(fs::fault::Op::Rename)], 2);
  EXPECT_GE(counts[int(fs::fault::Op::Sync)], 1);

  for (int op = 0; op < fs::fault::kOpCount; ++op) {
    for (long n = 1; n <= counts[op]; ++n) {
      SCOPED_TRACE(std::string(fs::fault::name(fs::fault::Op(op))) + " #" + std::to_string(n));
      scene();
      fs::fault::failNth(fs::fault::Op(op), n, EIO);
      fs::WriteFailure failure;
      bool ok = fs::writeFile(target, "new content", options, &failure);
      fs::fault::reset();
      EXPECT_FALSE(ok);  // every call of a plain save matters
      EXPECT_FALSE(failure.reason.empty());
      EXPECT_EQ(dir.read("units.txt"), "old content");
      // Nothing else is left behind: at most the older backup (which a failed final rename
      // may have used up) and the stale temporary file when it was its removal that failed.
      for (const std::string& name : namesIn(dir.path())) {
        if (name != "units.txt" && name != "units.old") {
          EXPECT_EQ(dir.read(name), "stale") << name << " (" << failure.reason << ")";
        }
      }
    }
  }
}

TEST(SafeWrite, BatchSyncsOnceAndPutsEveryFileInPlace) {
  FaultGuard guard;
  test::TempDir dir;
  dir.write("src/a.bin", std::string(300000, 'a'));
  dir.write("src/b.bin", "b");
  dir.write("dst/b.bin", "old b");
  {
    fs::WriteBatch batch;
    fs::fault::reset();
    ASSERT_TRUE(fs::copyFile(dir.file("src/a.bin"), dir.file("dst/a.bin"), {}, nullptr, &batch));
    ASSERT_TRUE(fs::copyFile(dir.file("src/b.bin"), dir.file("dst/b.bin"), {dir.file("dst/b.old")}, nullptr, &batch));
    EXPECT_EQ(batch.pending(), 2u);
    EXPECT_EQ(dir.read("dst/b.bin"), "old b");  // nothing visible before the commit
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(fs::fault::calls(fs::fault::Op::Sync), 1);
    EXPECT_EQ(batch.placed(), 2u);
  }
  EXPECT_EQ(dir.read("dst/a.bin"), std::string(300000, 'a'));
  EXPECT_EQ(dir.read("dst/b.bin"), "b");
  EXPECT_EQ(dir.read("dst/b.old"), "old b");
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"a.bin", "b.bin", "b.old"}));

  {  // An abandoned batch leaves nothing behind.
    fs::WriteBatch batch;
    ASSERT_TRUE(fs::copyFile(dir.file("src/b.bin"), dir.file("dst/c.bin"), {}, nullptr, &batch));
    fs::SafeWriter w(&batch);
    ASSERT_TRUE(w.open(dir.file("dst/a.bin")));
    ASSERT_TRUE(w.write("never"));
  }
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"a.bin", "b.bin", "b.old"}));
  EXPECT_EQ(dir.read("dst/a.bin"), std::string(300000, 'a'));

  {  // A failing sync puts nothing in place.
    fs::WriteBatch batch;
    ASSERT_TRUE(fs::copyFile(dir.file("src/b.bin"), dir.file("dst/a.bin"), {}, nullptr, &batch));
    fs::fault::failNth(fs::fault::Op::Sync, 1, EIO);
    EXPECT_FALSE(batch.commit());
    fs::fault::reset();
  }
  EXPECT_EQ(dir.read("dst/a.bin"), std::string(300000, 'a'));
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"a.bin", "b.bin", "b.old"}));

  fs::WriteFailure failure;
  EXPECT_FALSE(fs::copyFile(dir.file("src/none"), dir.file("dst/x"), {}, &failure));
  EXPECT_EQ(failure.step, fs::WriteFailure::Step::Source);
}

TEST(SafeWrite, LargeBatchSyncsInBackgroundAndStillPlacesOrDiscardsEveryFile) {
  test::TempDir dir;
  const std::string bytes(1 << 20, 'x');  // enough files to start the background sync twice
  dir.write("src/big.bin", bytes);
  dir.write("outside.txt", "keep");
  ASSERT_TRUE(fs::createDirs(dir.file("dst")));
  // A link planted under a crashed process's temporary name is removed, never written through.
  ASSERT_EQ(::symlink(dir.file("outside.txt").c_str(),
                      dir.file("dst/.f03.bin." + std::to_string(endedProcess()) + "-1.vhtmp").c_str()),
            0);
  auto copyAll = [&](fs::WriteBatch& batch) {
    for (int n = 0; n < 20; ++n) {
      const std::string name = "f" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bin";
      ASSERT_TRUE(fs::copyFile(dir.file("src/big.bin"), dir.file("dst/" + name), {}, nullptr, &batch));
    }
  };
  {  // Abandoned while the background sync may be running: nothing is left behind.
    fs::WriteBatch batch;
    copyAll(batch);
  }
  EXPECT_EQ(namesIn(dir.file("dst")), Names{});
  EXPECT_EQ(dir.read("outside.txt"), "keep");
  fs::WriteBatch batch;
  copyAll(batch);
  ASSERT_TRUE(batch.commit());
  EXPECT_EQ(batch.placed(), 20u);
  EXPECT_EQ(namesIn(dir.file("dst")).size(), 20u);
  EXPECT_EQ(dir.read("dst/f19.bin"), bytes);
  EXPECT_EQ(dir.read("outside.txt"), "keep");
}

TEST(SafeWrite, BatchFoldersAppearWholeAtTheCommitOrNotAtAll) {
  FaultGuard guard;
  test::TempDir dir;
  dir.write("src/a.bin", "a");
  dir.write("src/b.bin", "b");
  dir.write("dst/Existing/old.bin", "old");
  auto copy = [&](fs::WriteBatch& batch, const char* from, const std::string& to) {
    return fs::copyFile(dir.file(from), dir.file(to), {}, nullptr, &batch);
  };
  {
    fs::WriteBatch batch;
    fs::fault::reset();
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Units/Deep")));
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Units/Deep/")));  // made once
    EXPECT_TRUE(batch.hasFolder(dir.file("dst/units/deep")));
    EXPECT_FALSE(fs::isDir(dir.file("dst/Units")));  // hidden until the commit
    ASSERT_TRUE(copy(batch, "src/a.bin", "dst/Units/Deep/a.bin"));
    ASSERT_TRUE(copy(batch, "src/a.bin", "dst/Units/top.bin"));
    // The same name again, in other letter case: the later copy wins, as in any folder.
    ASSERT_TRUE(copy(batch, "src/b.bin", "dst/UNITS/deep/A.BIN"));
    // Files in folders that were there already go the usual way, in the same batch.
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Existing")));
    ASSERT_TRUE(copy(batch, "src/b.bin", "dst/Existing/old.bin"));
    EXPECT_EQ(dir.read("dst/Existing/old.bin"), "old");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(batch.placed(), 4u);
    // One rename for the whole new tree, one for each file that replaced another.
    EXPECT_EQ(fs::fault::calls(fs::fault::Op::Rename), 3);
  }
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"Existing", "Units"}));
  EXPECT_EQ(namesIn(dir.file("dst/Units")), (Names{"Deep", "top.bin"}));
  EXPECT_EQ(namesIn(dir.file("dst/Units/Deep")), Names{"a.bin"});
  EXPECT_EQ(dir.read("dst/Units/Deep/a.bin"), "b");
  EXPECT_EQ(dir.read("dst/Existing/old.bin"), "b");

  {  // A new folder with nothing written into it still waits for the commit.
    fs::WriteBatch batch;
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Empty")));
    EXPECT_EQ(batch.pending(), 1u);
    ASSERT_TRUE(batch.commit());
  }
  EXPECT_TRUE(fs::isDir(dir.file("dst/Empty")));
  ASSERT_TRUE(fs::removeEmptyDir(dir.file("dst/Empty")));

  {  // Abandoned: the new folders go with their files.
    fs::WriteBatch batch;
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Gone/Inner")));
    ASSERT_TRUE(copy(batch, "src/a.bin", "dst/Gone/Inner/a.bin"));
  }
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"Existing", "Units"}));

  {  // A folder of that name appeared meanwhile: it is never replaced or merged into.
    fs::WriteBatch batch;
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Late")));
    ASSERT_TRUE(copy(batch, "src/a.bin", "dst/Late/a.bin"));
    dir.write("dst/Late/theirs.bin", "theirs");
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(batch.failure().step, fs::WriteFailure::Step::Replace);
    EXPECT_EQ(batch.failure().path, dir.file("dst/Late"));
  }
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"Existing", "Late", "Units"}));
  EXPECT_EQ(namesIn(dir.file("dst/Late")), Names{"theirs.bin"});

  {  // A failing rename of the folder leaves nothing half there.
    fs::WriteBatch batch;
    ASSERT_TRUE(batch.makeFolder(dir.file("dst/Failing")));
    ASSERT_TRUE(copy(batch, "src/a.bin", "dst/Failing/a.bin"));
    fs::fault::failNth(fs::fault::Op::Rename, 1, EIO);
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(batch.placed(), 0u);
    fs::fault::reset();
  }
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"Existing", "Late", "Units"}));

  // Refused: a file where a folder should be, and a missing parent when none may be made.
  fs::WriteBatch batch;
  dir.write("dst/plain", "not a folder");
  EXPECT_FALSE(batch.makeFolder(dir.file("dst/plain/x")));
  EXPECT_EQ(batch.failure().step, fs::WriteFailure::Step::Target);
  EXPECT_FALSE(batch.makeFolder(dir.file("dst/No/Parent"), false));
  EXPECT_TRUE(batch.makeFolder(dir.file("dst/One"), false));
  batch.discard();
  EXPECT_EQ(namesIn(dir.file("dst")), (Names{"Existing", "Late", "Units", "plain"}));
}

}  // namespace vh
