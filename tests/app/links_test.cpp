// Links planted inside the game folder and the mod folder: no write, move or deletion passes
// through a folder link, and an import reads nothing of the mod that is a link. Each case
// leaves the place the link leads to exactly as it was, and ends as a failure that names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/editor.h"
#include "app/modcommands.h"
#include "app/unitactions.h"
#include "platform/fs.h"
#include "support/minigame.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

namespace stdfs = std::filesystem;

std::map<std::string, std::string> contentOf(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[stdfs::relative(e.path(), folder).string()] = test::readFile(e.path().string());
  return out;
}

struct Planted {
  test::TempDir dir;
  std::string game = dir.path() + "/game/", outside = dir.path() + "/outside/";
  test::ScriptedDialogs d;
  MainWindow mw{d};
  Planted() {
    dir.write("RUDad.INI", test::kMiniSettings);
    test::writeInstall(dir, "game/", {"Stock_A", "Mod_B"}, "crusaders_unit_prod11.txt");
    test::writeInstall(dir, "mod/", {"Mod_D"}, "MODunits.txt");
    dir.write("outside/idle.bif", "outside idle");
    dir.write("outside/secret.txt", "outside secret");
  }
  void link(const std::string& at, const std::string& to) {
    stdfs::create_directories(stdfs::path(at).parent_path());
    ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0) << at;
  }
  void load() {
    FormCreate(mw, dir.path() + "/RUDad.INI");
    LoadUnitsFrom(mw, game + "crusaders_unit_prod11.txt");
    d.shown.clear();
  }
  void select(const char* name) { SelectUnit(mw, mw.units.find(name)); }
  // The error boxes, joined, for a look for a name in them.
  std::string errors() const {
    std::string all;
    for (const std::string& e : d.texts(MessageKind::Error)) all += e + "\n";
    return all;
  }
};

}  // namespace

TEST(Links, NoWriteMoveOrDeletionPassesThroughAPlantedFolderLink) {
  struct Case {
    const char* name;
    std::function<void(Planted&)> run;
    std::string named;  // what the error names
  };
  const Case cases[] = {
      {"duplicate into a linked new unit folder",
       [](Planted& p) {
         p.link(p.game + "Textures/Men/New_Archers", p.outside);
         p.select("Mod_B");
         p.d.newNames = {"New_Archers"};
         p.d.answers = {Answer::Yes, Answer::No, Answer::No, Answer::No};
         CopyUnitBtnClick(p.mw);
       },
       "Textures/Men/New_Archers"},
      {"rename into a linked folder",
       [](Planted& p) {
         p.link(p.game + "Textures/Men/Mod_N", p.outside);
         p.select("Mod_B");
         p.d.newNames = {"Mod_N"};
         RenameUnitBtnClick(p.mw);
         EXPECT_EQ(p.mw.units.find("Mod_B"), 1);  // the unit keeps its name
         EXPECT_EQ(test::readFile(p.game + "Textures/Men/Mod_B_w.bif"), "w Mod_B");  // and its files
       },
       "Textures/Men/Mod_N"},
      {"rename of a unit whose own folder is a link",
       [](Planted& p) {
         stdfs::remove_all(p.game + "Textures/Men/Mod_B");
         p.link(p.game + "Textures/Men/Mod_B", p.outside);
         p.load();
         p.select("Mod_B");
         p.d.newNames = {"Mod_R"};
         RenameUnitBtnClick(p.mw);
         EXPECT_EQ(p.mw.units.find("Mod_B"), 1);
         EXPECT_TRUE(stdfs::exists(p.game + "Textures/Men/Mod_B_w.bif"));  // moved back
       },
       "Textures/Men/Mod_B"},
      {"delete of a unit whose own folder is a link",
       [](Planted& p) {
         stdfs::remove_all(p.game + "Textures/Men/Mod_B");
         p.link(p.game + "Textures/Men/Mod_B", p.outside);
         p.load();
         p.select("Mod_B");
         p.d.answers = {Answer::Yes};
         DeleteUnitBtnClick(p.mw);
       },
       "Textures/Men/Mod_B"},
      {"import into a linked unit folder",
       [](Planted& p) {
         p.link(p.game + "Textures/Men/Mod_D", p.outside);
         p.d.files = {p.dir.path() + "/mod/MODunits.txt"};
         p.d.answers = {Answer::No, Answer::No, Answer::Yes};
         ImportMod(p.mw);
       },
       "Textures/Men/Mod_D"},
      {"export through a linked folder of the mod folder",
       [](Planted& p) {
         p.link(p.dir.path() + "/out/Textures/Men", p.outside);
         p.d.files = {p.dir.path() + "/out/MODunits.txt"};
         p.d.answers = {Answer::No, Answer::No, Answer::No, Answer::No};
         ExportMod(p.mw);
       },
       "out/Textures/Men"},
      {"save through a linked companion folder",
       [](Planted& p) {
         p.mw.units.row(1).unit->LongDescription = "edited";
         p.d.answers = {Answer::Yes};
         SaveUnits(p.mw);
       },
       "game/Loc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planted p;
    if (c.named == "game/Loc") {  // the companion files themselves lie behind the link
      stdfs::rename(p.game + "Loc", p.outside + "Loc");
      p.link(p.game + "Loc", p.outside + "Loc");
    }
    p.load();
    const auto outsideBefore = contentOf(p.outside);
    c.run(p);
    EXPECT_EQ(contentOf(p.outside), outsideBefore) << "something outside changed";
    EXPECT_NE(p.errors().find(c.named), std::string::npos) << "the error names no link: " << p.errors();
    EXPECT_NE(p.errors().find("ссылка"), std::string::npos) << p.errors();
  }
}

TEST(Links, ImportReadsNothingOfTheModThatIsALinkAndTheFoldersThemselvesMayBeLinks) {
  Planted p;
  // In the mod: a unit file that is a link to a file outside, and a unit folder that is one.
  stdfs::remove(p.dir.path() + "/mod/Textures/Men/Mod_D_w.bif");
  p.link(p.dir.path() + "/mod/Textures/Men/Mod_D_w.bif", p.outside + "secret.txt");
  stdfs::remove_all(p.dir.path() + "/mod/Textures/Men/Mod_D");
  p.link(p.dir.path() + "/mod/Textures/Men/Mod_D", p.outside);
  // The game reached through a link of its own: that is the user's choice, and allowed.
  p.link(p.dir.path() + "/linked-game", p.game);
  FormCreate(p.mw, p.dir.path() + "/RUDad.INI");
  LoadUnitsFrom(p.mw, p.dir.path() + "/linked-game/crusaders_unit_prod11.txt");
  p.d.shown.clear();
  p.d.files = {p.dir.path() + "/mod/MODunits.txt"};
  p.d.answers = {Answer::Yes};
  ImportMod(p.mw);
  EXPECT_TRUE(p.d.texts(MessageKind::Error).empty()) << p.errors();
  const auto warnings = p.d.texts(MessageKind::Warning);
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  const std::string m = p.dir.path() + "/mod/";
  EXPECT_EQ(warnings[0], "Ссылки в папке мода не скопированы:\r\n\"" + m + "Textures/Men/Mod_D_w.bif\"\r\n\"" + m +
                             "Textures/Men/Mod_D\"");
  EXPECT_FALSE(stdfs::exists(p.game + "Textures/Men/Mod_D_w.bif"));
  EXPECT_FALSE(stdfs::exists(p.game + "Textures/Men/Mod_D"));
  EXPECT_EQ(test::readFile(p.game + "Sounds/Mod_D.wav"), "s Mod_D");  // the rest came
  EXPECT_NE(test::readFile(p.game + "crusaders_unit_prod11.txt").find("Mod_D\t"), std::string::npos);
}

}  // namespace vh
