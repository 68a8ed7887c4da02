// A rename is all or nothing: whichever move fails, the moves made before it are undone,
// the unit keeps its name and every file its place, and the failure is an error.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "app/editor.h"
#include "app/unitactions.h"
#include "platform/fs.h"
#include "support/minigame.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;

std::map<std::string, std::string> everything(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(folder))
    out[stdfs::relative(e.path(), folder).string()] = e.is_regular_file() ? test::readFile(e.path().string()) : "/";
  return out;
}

struct FaultGuard {
  ~FaultGuard() { fs::fault::reset(); }
};

}  // namespace

TEST(RenameRollback, EveryFailingMoveLeavesTheUnitAsItWas) {
  FaultGuard guard;
  test::TempDir dir;
  dir.write("RUDad.INI", test::kMiniSettings);
  test::writeInstall(dir, "game/", {"Stock_A", "Mod_B"}, "crusaders_unit_prod11.txt");
  const std::string game = dir.path() + "/game/";
  const auto before = everything(game);
  auto rename = [&](long failingRename) -> long {
    test::ScriptedDialogs d;
    MainWindow mw(d);
    FormCreate(mw, dir.path() + "/RUDad.INI");
    LoadUnitsFrom(mw, game + "crusaders_unit_prod11.txt");
    SelectUnit(mw, mw.units.find("Mod_B"));
    d.shown.clear();
    d.newNames = {"Mod_Q"};
    fs::fault::reset();  // the count starts here, whatever ran before in this process
    if (failingRename > 0) fs::fault::failNth(fs::fault::Op::Rename, failingRename, EACCES);
    RenameUnitBtnClick(mw);
    const long renames = fs::fault::calls(fs::fault::Op::Rename);
    fs::fault::reset();
    if (failingRename > 0) {
      EXPECT_EQ(mw.units.find("Mod_B"), 1);
      EXPECT_EQ(mw.units.find("Mod_Q"), -1);
      const auto errors = d.texts(MessageKind::Error);
      EXPECT_EQ(errors.size(), 1u);
      const std::string text = errors.empty() ? std::string() : errors[0];
      EXPECT_NE(text.find("нет прав доступа"), std::string::npos) << text;
      EXPECT_NE(text.find("Переименование юнита \"Mod_B\" отменено. Все его файлы остались под прежними именами."),
                std::string::npos)
          << text;
    }
    return renames;
  };
  const long moves = rename(0);  // the clean run tells how many moves a rename makes
  ASSERT_GE(moves, 4);           // two files and two files inside the unit folder
  EXPECT_NE(everything(game), before);
  for (long n = 1; n <= moves; ++n) {
    SCOPED_TRACE("the rename fails at move " + std::to_string(n));
    stdfs::remove_all(game);
    test::writeInstall(dir, "game/", {"Stock_A", "Mod_B"}, "crusaders_unit_prod11.txt");
    rename(n);
    EXPECT_EQ(everything(game), before);
  }
}

}  // namespace vh
