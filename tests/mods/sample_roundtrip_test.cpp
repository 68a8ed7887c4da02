// A mod made from today's roster goes back into a game: the sample's mod units (52
// fields each) exported, removed from a second copy of the sample and imported there
// again give the same units, the same bytes and the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "app/editor.h"
#include "app/modcommands.h"
#include "mods/mods.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;

struct Copy {
  std::string root;  // with a closing '/'
  explicit Copy(const test::TempDir& dir, const std::string& name) : root(dir.path() + "/" + name + "/") {
    stdfs::copy(VH_SAMPLE_DIR, root, stdfs::copy_options::recursive);
  }
  std::string unitFile() const { return root + "crusaders_unit_prod11.txt"; }
  std::string settings() const { return root + "RUDad.INI"; }
};

// Everything a loaded unit holds, its paths made relative to the game folder.
struct UnitState {
  std::string lines;  // the unit's two lines as the unit file holds them
  std::string description, screenName, groupName;
  std::vector<std::string> deadPage, files, folders;
  bool operator==(const UnitState&) const = default;
};

// A path with "/" between its parts, where the program hands out Windows' own backslash.
std::string slashed(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

std::vector<std::string> relative(const std::vector<std::string>& paths, const std::string& root) {
  std::vector<std::string> out;
  const std::string base = slashed(root);
  for (const std::string& path : paths) {
    const std::string p = slashed(path);
    out.push_back(p.rfind(base, 0) == 0 ? p.substr(base.size()) : "outside: " + p);
  }
  return out;
}

// A unit's two lines in the unit file's bytes: from its name at a line start to the
// CR LF that ends its second line.
std::string pairOf(const std::string& file, const std::string& name) {
  const std::size_t start = file.find("\n" + name + "\t");
  if (start == std::string::npos) return "missing";
  const std::size_t second = file.find('\n', start + 1);
  const std::size_t end = second == std::string::npos ? second : file.find("\r\n", second + 1);
  return end == std::string::npos ? "cut short" : file.substr(start + 1, end + 1 - start);
}

std::map<std::string, UnitState> loaded(const Copy& game) {
  const std::string file = test::readFile(game.unitFile());
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  FormCreate(ws, game.settings());
  LoadUnitsFrom(ws, game.unitFile());
  std::map<std::string, UnitState> out;
  for (const UnitRow& row : ws.units.rows()) {
    const TVRHUnit& u = *row.unit;
    EXPECT_EQ(out.count(row.caption), 0u) << row.caption;
    out[row.caption] = UnitState{pairOf(file, row.caption), u.LongDescription, u.ScreenName, u.GroupName,
                                 u.DeadPageLines, relative(u.Files, game.root), relative(u.Folders, game.root)};
  }
  return out;
}

// Every file below the folder but the roster's own files and their backups: path -> bytes.
std::map<std::string, std::string> unitFiles(const Copy& game) {
  const std::set<std::string> roster = {"crusaders_unit_prod11", "Loc/Eng/Descriptions", "Loc/Eng/names",
                                        "Textures/Men/deadpage coords"};
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(game.root)) {
    const std::string rel = e.path().generic_string().substr(game.root.size());
    const std::string stem = rel.substr(0, rel.rfind('.'));
    if (roster.count(stem) || rel == "RUDad.INI") continue;
    out[rel + (e.is_directory() ? "/" : "")] = e.is_regular_file() ? test::readFile(e.path().string()) : "";
  }
  return out;
}

}  // namespace

TEST(ModTransfer, TheSampleModGoesBackIntoASecondCopy) {
  test::TempDir dir;
  const Copy first(dir, "first"), second(dir, "second");
  const std::string mod = dir.path() + "/mod/MODunits.txt";
  stdfs::create_directories(dir.path() + "/mod");

  std::size_t modUnits = 0;
  {
    test::ScriptedDialogs dialogs;
    MainWindow ws{dialogs};
    FormCreate(ws, first.settings());
    LoadUnitsFrom(ws, first.unitFile());
    StockNames stock(ws.settings.stockUnits);
    for (const UnitRow& row : ws.units.rows()) {
      ASSERT_EQ(row.unit->Fields.size(), 52u) << row.caption;
      modUnits += IsModUnit(stock, row);
    }
    ASSERT_GT(modUnits, 1u);
    // The first copy as a save writes it, to compare with: a save puts the line end
    // between a unit's two lines where the writer puts it.
    dialogs.answers = {Answer::Yes};
    SaveUnits(ws);
    dialogs.shown.clear();
    dialogs.files = {mod};
    ExportMod(ws);
    // Units of 52 fields go back into a game: the export has nothing to warn about.
    EXPECT_EQ(dialogs.texts(MessageKind::Warning), std::vector<std::string>{});
    EXPECT_EQ(dialogs.texts(MessageKind::Information),
              std::vector<std::string>{"Ваши изменения экспортированы в файл: \"" + fs::native(mod) + "\" и соответствующие подкаталоги."});
  }
  EXPECT_EQ(ParseModText(test::readFile(mod)).units.size(), modUnits);
  const std::map<std::string, UnitState> before = loaded(first);
  const std::map<std::string, std::string> filesBefore = unitFiles(first);

  {
    test::ScriptedDialogs dialogs;
    MainWindow ws{dialogs};
    FormCreate(ws, second.settings());
    LoadUnitsFrom(ws, second.unitFile());
    dialogs.answers.assign(modUnits + 2, Answer::Yes);  // remove them all, then save
    RemoveModUnits(ws);
    ASSERT_EQ(ws.units.size(), before.size() - modUnits);
    ASSERT_TRUE(dialogs.answers.empty());
    dialogs.shown.clear();
    dialogs.files = {mod};
    dialogs.answers = {Answer::Yes};  // the save
    ImportMod(ws);
    EXPECT_EQ(dialogs.texts(MessageKind::Confirmation),
              std::vector<std::string>{"Переписать файл: \"" + fs::native(second.unitFile()) + "\""});
    EXPECT_EQ(dialogs.texts(MessageKind::Information)[0], "Добавлено: \"" + std::to_string(modUnits) + "\" юнитов.");
    EXPECT_EQ(ws.units.size(), before.size());
  }

  // What the second copy holds on disk now: every unit with the same lines, texts and
  // file set, and every file of the units with the same bytes.
  const std::map<std::string, UnitState> after = loaded(second);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, state] : before) {
    auto it = after.find(name);
    ASSERT_NE(it, after.end()) << name;
    EXPECT_EQ(it->second.lines, state.lines) << name;
    EXPECT_TRUE(it->second == state) << name;
  }
  const std::map<std::string, std::string> filesAfter = unitFiles(second);
  EXPECT_EQ(filesAfter.size(), filesBefore.size());
  for (const auto& [rel, bytes] : filesBefore) {
    auto it = filesAfter.find(rel);
    ASSERT_NE(it, filesAfter.end()) << rel;
    EXPECT_TRUE(it->second == bytes) << rel;
  }
}

}  // namespace vh
