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
        if (after[f] != original[f]) {
          EXPECT_EQ(after[backupOf(f)], original[f]) << f << ": no backup of the old file";
        }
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

// What a load shows of a game folder: every unit with its fields and texts, and the extra lines.
std::vector<std::string> loadedState(const MainWindow& ws) {
  std::vector<std::string> out = ws.extraLines;
  for (const UnitRow& row : ws.units.rows()) {
    const TVRHUnit& u = *row.unit;
    std::string s = u.Fields.joined() + "|" + u.LongDescription + "|" + u.ScreenName + "|" + u.GroupName;
    for (const std::string& l : u.DeadPageLines) s += "|" + l;
    out.push_back(s);
  }
  return out;
}

// A load that stops at a failing open or read leaves a roster or texts that lack the rest
// of that file; the save must leave that file as it is, say so, and write the others
// without losing anything of theirs.
TEST(SaveFaults, AFileTheLoadDidNotReadToItsEndIsNeverRewritten) {
  FaultGuard guard;
  // A long comment among the sample's units, so that the unit file takes several reads,
  // one that fails leaves a roster without the units after it, and the end of a read
  // falls within a unit's line.
  std::string units = test::readFile(std::string(VH_SAMPLE_DIR) + "/" + kFiles[0]);
  const std::size_t at = units.find("; === Mercenary");
  const std::size_t cutAt = units.find("\nOUTFLANKING_FORCE", at) + 10;  // in the next unit's second line
  units.insert(at, "; " + std::string(2 * 65536 - (cutAt - at) - at - 4, '-') + "\r\n");
  ASSERT_EQ(units.compare(2 * 65536 - 9, 17, "OUTFLANKING_FORCE"), 0);
  auto makeGame = [&](test::TempDir& dir) {
    for (const char* f : kFiles)
      dir.write(std::string("game/") + f,
                f == kFiles[0] ? units : test::readFile(std::string(VH_SAMPLE_DIR) + "/" + f));
    return dir.path() + "/game/";
  };
  auto save = [](MainWindow& ws, test::ScriptedDialogs& dialogs) {
    dialogs.answers = {Answer::Yes};
    SaveUnits(ws);
  };

  std::map<std::string, std::string> original;
  std::vector<std::string> complete, completeUnits, completeExtras;
  std::string savedUnits;
  long counts[fs::fault::kOpCount];
  {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    MainWindow ws{dialogs};
    const std::string folder = makeGame(dir);
    original = snapshot(folder);
    fs::fault::reset();
    LoadUnitsFrom(ws, folder + kFiles[0]);
    for (int op = 0; op < fs::fault::kOpCount; ++op) counts[op] = fs::fault::calls(fs::fault::Op(op));
    ASSERT_GT(counts[int(fs::fault::Op::Read)], 5);
    complete = loadedState(ws);
    for (const UnitRow& row : ws.units.rows()) completeUnits.push_back(row.unit->Fields.joined());
    completeExtras = ws.extraLines;
    ws.units.row(0).unit->Modified = true;
    save(ws, dialogs);
    ASSERT_TRUE(dialogs.texts(MessageKind::Error).empty());
    savedUnits = test::readFile(folder + kFiles[0]);
  }

  int unreadSeen[4] = {};
  for (fs::fault::Op op : {fs::fault::Op::Open, fs::fault::Op::Read}) {
    for (long n = 1; n <= counts[int(op)]; ++n) {
      SCOPED_TRACE(std::string(fs::fault::name(op)) + " #" + std::to_string(n));
      test::TempDir dir;
      test::ScriptedDialogs dialogs;
      MainWindow ws{dialogs};
      const std::string folder = makeGame(dir);
      fs::fault::failNth(op, n);
      LoadUnitsFrom(ws, folder + kFiles[0]);
      fs::fault::reset();
      if (ws.units.empty()) {  // the unit file did not open: an empty list saves nothing
        save(ws, dialogs);
        EXPECT_TRUE(snapshot(folder) == original);
        continue;
      }
      // What was listed are the file's first units and extra lines, each whole.
      ASSERT_LE(ws.units.size(), completeUnits.size());
      for (std::size_t k = 0; k < ws.units.size(); ++k)
        EXPECT_EQ(ws.units.row(k).unit->Fields.joined(), completeUnits[k]) << k;
      ASSERT_LE(ws.extraLines.size(), completeExtras.size());
      for (std::size_t k = 0; k < ws.extraLines.size(); ++k) EXPECT_TRUE(ws.extraLines[k] == completeExtras[k]) << k;
      ws.units.row(0).unit->Modified = true;
      save(ws, dialogs);
      const std::vector<std::string> errors = dialogs.texts(MessageKind::Error);
      std::map<std::string, std::string> after = snapshot(folder);
      std::vector<int> unread;
      for (int i = 0; i < 4; ++i) {
        const std::string path = folder + kFiles[i];
        const std::string refused = "Файл не переписан: \"" + path +
                                    "\"\r\nПри загрузке он был прочитан не полностью, и сохранение потеряло бы его "
                                    "непрочитанную часть. Загрузите файл заново.";
        // Was this the file whose reading failed? Then the load said so, naming it.
        const bool failed = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
          return e != refused && e.find("\"" + path + "\"") != std::string::npos;
        });
        EXPECT_EQ(std::count(errors.begin(), errors.end(), refused), failed ? 1 : 0) << kFiles[i];
        if (!failed) continue;
        unread.push_back(i);
        ++unreadSeen[i];
        EXPECT_TRUE(after[kFiles[i]] == original[kFiles[i]]) << kFiles[i] << " rewritten after a load that did not read it all";
        EXPECT_EQ(after.count(backupOf(kFiles[i])), 0u) << kFiles[i];
      }
      // A second save still leaves it alone, so that its backup cannot lose it either.
      save(ws, dialogs);
      std::map<std::string, std::string> again = snapshot(folder);
      for (int i : unread) EXPECT_TRUE(again[kFiles[i]] == original[kFiles[i]]) << kFiles[i];
      // Nothing of any file is lost: a load that reads everything shows what the first
      // complete load showed, and the unit file is savable again.
      test::ScriptedDialogs d2;
      MainWindow reloaded{d2};
      LoadUnitsFrom(reloaded, folder + kFiles[0]);
      EXPECT_TRUE(loadedState(reloaded) == complete);
      reloaded.units.row(0).unit->Modified = true;
      save(reloaded, d2);
      EXPECT_TRUE(d2.texts(MessageKind::Error).empty());
      EXPECT_TRUE(test::readFile(folder + kFiles[0]) == savedUnits);
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_GT(unreadSeen[i], 0) << kFiles[i] << ": no fault ever stopped its reading";
}

}  // namespace vh
