// A save of the sample roster under every single failing file operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>

#include "app/editor.h"
#include "app/window.h"
#include "catalogue/writer.h"
#include "companions/companions.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;

const char* const kFiles[] = {"crusaders_unit_prod11.txt", "Loc/Eng/Descriptions.txt", "Loc/Eng/names.txt",
                              "Textures/Men/deadpage coords.txt"};

std::string backupOf(const std::string& relative) {
  return relative == kFiles[0] ? BackupName(relative) : companionBackupName(relative);
}

// Every regular file under a folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[stdfs::relative(e.path(), folder).string()] = test::readFile(e.path().string());
  return out;
}

// The sample's unit file and companion files in a fresh game folder, loaded.
struct Game {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string folder = dir.path() + "/game/";
  Game() {
    for (const char* f : kFiles) dir.write(std::string("game/") + f, test::readFile(std::string(VH_SAMPLE_DIR) + "/" + f));
    LoadUnitsFrom(ws, folder + kFiles[0]);
    ws.units.row(0).unit->LongDescription += " (edited)";
    ws.units.row(0).unit->Modified = true;
    dialogs.shown.clear();
  }
  void save() {
    dialogs.answers = {Answer::Yes};
    SaveUnits(ws);
  }
};

struct FaultGuard {
  ~FaultGuard() { fs::fault::reset(); }
};

}  // namespace

TEST(SaveFaults, NoSingleFailingFileOperationLosesTheRoster) {
  FaultGuard guard;
  std::map<std::string, std::string> original, saved;
  long counts[fs::fault::kOpCount];
  {
    Game g;
    original = snapshot(g.folder);
    fs::fault::reset();
    g.save();
    for (int op = 0; op < fs::fault::kOpCount; ++op) counts[op] = fs::fault::calls(fs::fault::Op(op));
    ASSERT_TRUE(g.dialogs.texts(MessageKind::Error).empty());
    saved = snapshot(g.folder);
  }
  for (const char* f : kFiles) ASSERT_NE(saved[f], original[f]) << f << ": the save must rewrite every file";

  for (int op = 0; op < fs::fault::kOpCount; ++op) {
    for (long n = 1; n <= counts[op]; ++n) {
      SCOPED_TRACE(std::string(fs::fault::name(fs::fault::Op(op))) + " #" + std::to_string(n));
      Game g;
      fs::fault::failNth(fs::fault::Op(op), n, op == int(fs::fault::Op::Write) ? ENOSPC : EIO);
      g.save();
      fs::fault::reset();
      EXPECT_FALSE(g.dialogs.texts(MessageKind::Error).empty()) << "a failure reported as success";
      std::map<std::string, std::string> after = snapshot(g.folder);
      for (const char* f : kFiles) {
        const bool intact = after[f] == original[f] || after[f] == saved[f];
        EXPECT_TRUE(intact) << f << " holds neither the old nor the new content";
        if (after[f] != original[f]) EXPECT_EQ(after[backupOf(f)], original[f]) << f << ": no backup of the old file";
      }
      g.save();  // without the fault
      std::map<std::string, std::string> retried = snapshot(g.folder);
      for (const char* f : kFiles) EXPECT_EQ(retried[f], saved[f]) << f;
      std::vector<std::string> names, expected;
      for (const auto& [name, bytes] : retried) names.push_back(name);
      for (const auto& [name, bytes] : saved) expected.push_back(name);
      EXPECT_EQ(names, expected) << "files left behind or missing";
    }
  }
}

}  // namespace vh
