// Every operation that writes, killed at every call that changes the disk: what is visible
// under a final name is the old or the new complete content, nothing that both the old and
// the new state hold goes missing, a mod file never stands over files that are not there yet,
// and the next run leaves none of the crashed run's hidden files behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "app/editor.h"
#include "app/modcommands.h"
#include "app/unitactions.h"
#include "platform/fs.h"
#include "support/minigame.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;
using test::YesDialogs;
using test::writeInstall;

bool scratchPath(const stdfs::path& relative) {
  for (const auto& part : relative)
    if (fs::isScratchName(part.string())) return true;
  return false;
}

using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::string& root) {
  Snapshot out;
  for (const auto& e : stdfs::recursive_directory_iterator(root)) {
    const stdfs::path rel = stdfs::relative(e.path(), root);
    if (e.is_regular_file() && !scratchPath(rel)) out[rel.string()] = test::readFile(e.path().string());
  }
  return out;
}

std::vector<std::string> scratchLeft(const std::string& root) {
  std::vector<std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(root))
    if (fs::isScratchName(e.path().filename().string())) out.push_back(stdfs::relative(e.path(), root).string());
  return out;
}

struct Operation {
  const char* name;
  std::function<void(MainWindow&, YesDialogs&, const std::string& root)> run;
};

void selectNamed(MainWindow& mw, const char* name) { SelectUnit(mw, mw.units.find(name)); }

const Operation kOperations[] = {
    {"save",
     [](MainWindow& mw, YesDialogs&, const std::string&) {
       mw.units.row(1).unit->LongDescription = "edited";
       mw.units.row(1).unit->Modified = true;
       SaveUnits(mw);
     }},
    {"duplicate",
     [](MainWindow& mw, YesDialogs& d, const std::string&) {
       selectNamed(mw, "Mod_B");
       d.name = "Mod_Z";
       CopyUnitBtnClick(mw);
       SaveUnits(mw);
     }},
    {"rename",
     [](MainWindow& mw, YesDialogs& d, const std::string&) {
       selectNamed(mw, "Mod_B");
       d.name = "Mod_Q";
       RenameUnitBtnClick(mw);
       SaveUnits(mw);
     }},
    {"delete",
     [](MainWindow& mw, YesDialogs&, const std::string&) {
       selectNamed(mw, "Mod_B");
       DeleteUnitBtnClick(mw);
       SaveUnits(mw);
     }},
    {"export",
     [](MainWindow& mw, YesDialogs& d, const std::string& root) {
       d.file = root + "out/MODunits.txt";
       ExportMod(mw);
     }},
    {"import",
     [](MainWindow& mw, YesDialogs& d, const std::string& root) {
       d.file = root + "mod/MODunits.txt";
       ImportMod(mw);
     }},
    {"removal", [](MainWindow& mw, YesDialogs&, const std::string&) { RemoveModUnits(mw); }},
};

// The operation on the roster as the disk has it.
void runOperation(const Operation& op, const std::string& root) {
  YesDialogs d;
  MainWindow mw(d);
  FormCreate(mw, root + "RUDad.INI");
  LoadUnitsFrom(mw, root + "game/crusaders_unit_prod11.txt");
  op.run(mw, d, root);
}

// Runs the operation in a child process that ends at its nth change of the disk (never
// with n = 0); true when it ran to its end.
bool runInChild(const Operation& op, const std::string& root, long n) {
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    fs::fault::crashAt(n);
    runOperation(op, root);
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == fs::fault::kCrashStatus) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run ended otherwise: " << status;
  return true;
}

}  // namespace

TEST(Crash, EveryWritingOperationSurvivesAKillAtEveryChange) {
  // In memory where the system has such a folder: the runs sync hundreds of times, and what
  // is looked at is the order of the calls, which any file system keeps.
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string kept = oldTmp ? oldTmp : "";
  if (stdfs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
  test::TempDir dir;
  if (oldTmp)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  dir.write("base/RUDad.INI", test::kMiniSettings);
  writeInstall(dir, "base/game/", {"Stock_A", "Mod_B", "Mod_C"}, "crusaders_unit_prod11.txt");
  writeInstall(dir, "base/mod/", {"Mod_D"}, "MODunits.txt");
  stdfs::create_directories(dir.file("base/out"));
  const std::string base = dir.file("base");

  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    // Each run on a fresh copy: hard links are enough, since no write changes a file in place.
    int runs = 0;
    auto fresh = [&] {
      const std::string root = dir.file("run" + std::to_string(++runs));
      stdfs::copy(base, root, stdfs::copy_options::recursive | stdfs::copy_options::create_hard_links);
      return root + "/";
    };
    const std::string clean = fresh();
    const Snapshot before = snapshot(clean);
    ASSERT_TRUE(runInChild(op, clean, 0));
    const Snapshot after = snapshot(clean);
    ASSERT_NE(before, after) << "the operation changed nothing";
    stdfs::remove_all(clean);

    bool completed = false;
    for (long n = 1; !completed && n < 2000; ++n) {
      SCOPED_TRACE("killed at change " + std::to_string(n));
      const std::string root = fresh();
      completed = runInChild(op, root, n);
      const Snapshot now = snapshot(root);
      for (const auto& [path, bytes] : now) {
        auto old = before.find(path), made = after.find(path);
        const bool known = (old != before.end() && old->second == bytes) || (made != after.end() && made->second == bytes);
        EXPECT_TRUE(known) << path << " holds neither its old nor its new content";
      }
      for (const auto& [path, bytes] : before) {
        if (after.count(path)) {
          EXPECT_TRUE(now.count(path)) << path << " went missing";
        }
      }
      if (now.count("out/MODunits.txt") && now.at("out/MODunits.txt") == after.at("out/MODunits.txt")) {
        for (const auto& [path, bytes] : after) {
          if (path.rfind("out/", 0) == 0) {
            EXPECT_TRUE(now.count(path)) << "the mod file stands before " << path;
          }
        }
      }
      // The next run (the same operation, then a save) removes what the crash left.
      runOperation(op, root);
      YesDialogs d;
      MainWindow mw(d);
      LoadUnitsFrom(mw, root + "game/crusaders_unit_prod11.txt");
      SaveUnits(mw);
      EXPECT_EQ(scratchLeft(root), std::vector<std::string>{});
      stdfs::remove_all(root);
      if (HasFailure()) return;
    }
    EXPECT_TRUE(completed);
    std::printf("%s: killed at each of %d changes of the disk\n", op.name, runs - 2);
  }
}

}  // namespace vh
