// A mod can never bring in a unit whose name would take over data that is not its own,
// and an export never writes its mod file over a file of the roster or of a unit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/editor.h"
#include "app/modcommands.h"
#include "catalogue/entryrules.h"
#include "platform/fs.h"
#include "support/minigame.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

using Texts = std::vector<std::string>;

// A game with two stock units, their icons and previews under the shared panel folders,
// the companion files, and a mod folder beside it.
struct Game {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string root, unitFile, settings;

  Game() : root(dir.path() + "/game/") {
    settings = dir.write("game/RUDad.INI",
                         "[Search Dirs]\r\n1=Textures\\Men\\\r\n2=Textures\\Men\\Review_Panel\\\r\n"
                         "3=Textures\\Men\\Review_Panel\\Info_Pics\\\r\n"
                         "[Default Units List]\r\n1=Greyhill_Archers\r\n2=Marrow_Levy\r\n");
    unitFile = write("crusaders_unit_prod11.txt", "DATA START\r\n" + test::unitLines("Greyhill_Archers") + test::unitLines("Marrow_Levy"));
    write("Loc/Eng/Descriptions.txt", "[\"Greyhill_Archers_desc\"]\r\n{\"Hill archers\"}\r\n");
    write("Loc/Eng/names.txt", "[\"Greyhill_Archers_Singular\"]\r\n{\"Greyhill Archers\"}\r\n");
    write("Textures/Men/deadpage coords.txt", "Greyhill_Archers\r\n1 2 3 4\r\n");
    for (const char* u : {"Greyhill_Archers", "Marrow_Levy"}) {
      write(std::string("Textures/Men/") + u + "_w.bif", u);
      write(std::string("Textures/Men/Review_Panel/") + u + "x_icon.bif", u);
      write(std::string("Textures/Men/Review_Panel/Info_Pics/") + u + ".bif", u);
    }
    FormCreate(ws, settings);
    LoadUnitsFrom(ws, unitFile);
    dialogs.shown.clear();
  }
  std::string write(const std::string& rel, const std::string& bytes) { return dir.write("game/" + rel, bytes); }
  std::string read(const std::string& rel) const { return test::readFile(root + rel); }
  // Every file below the game folder with its bytes, for "nothing changed"; named with "/"
  // between the parts on every system, as the checks below look for them.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file()) out[e.path().generic_string()] = test::readFile(e.path().string());
    return out;
  }
  std::string mod(const Texts& names) {
    std::string text;
    for (const std::string& n : names) text += test::unitLines(n);
    return dir.write("mod/MODunits.txt", text);
  }
};

}  // namespace

TEST(ModNames, RefusedUnitsAreNamedOnceAndTheRestIsAdded) {
  Game g;
  const auto before = g.snapshot();
  const std::string mod = g.mod({"Good_One", "/x", "Review_Panel", "deadpage coords", "Good_Two",
                                 "Greyhill_Archers_desc\"]{\"Hijacked description\"}",
                                 "Greyhill_Archers_Singular\"]{\"Hijacked name\"}"});
  g.dir.write("mod/Textures/Men/Review_Panel/x_icon.bif", "a mod's icon in the panel folder");
  g.dialogs.files = {mod};
  g.dialogs.answers = {Answer::Yes};  // the save at the end
  ImportMod(g.ws);
  auto why = [&](const std::string& name) { return JudgeUnitName(g.ws, name).explanation; };
  EXPECT_EQ(g.dialogs.texts(MessageKind::Error),
            Texts{"Юниты мода с недопустимыми именами не добавлены:\r\n\"/x\" - " + why("/x") +
                  "\r\n\"Review_Panel\" - " + why("Review_Panel") + "\r\n\"deadpage coords\" - " +
                  why("deadpage coords") + "\r\n\"Greyhill_Archers_desc\"]{\"Hijacked description\"}\" - " +
                  why("a\"") + "\r\n\"Greyhill_Archers_Singular\"]{\"Hijacked name\"}\" - " + why("a\"")});
  EXPECT_EQ(g.dialogs.texts(MessageKind::Information), Texts{"Добавлено: \"2\" юнитов."});

  // The saved roster holds the good units, and every other file is as it was.
  MainWindow again{g.dialogs};
  FormCreate(again, g.settings);
  LoadUnitsFrom(again, g.unitFile);
  ASSERT_EQ(again.units.size(), 4u);
  EXPECT_EQ(again.units.row(2).caption, "Good_One");
  EXPECT_EQ(again.units.row(3).caption, "Good_Two");
  EXPECT_EQ(again.units.row(0).unit->LongDescription, "Hill archers");
  EXPECT_EQ(again.units.row(0).unit->ScreenName, "Greyhill Archers");
  auto after = g.snapshot();
  for (const auto& [path, bytes] : before) {
    if (path.find("crusaders_unit_prod11") == std::string::npos && path.find("/Loc/") == std::string::npos &&
        path.find("deadpage") == std::string::npos) {
      EXPECT_EQ(after[path], bytes) << path;
    }
  }

  // Removing the mod units leaves the stock units' icons and previews.
  g.dialogs.shown.clear();
  g.dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
  RemoveModUnits(g.ws);
  EXPECT_EQ(g.read("Textures/Men/Review_Panel/Marrow_Levyx_icon.bif"), "Marrow_Levy");
  EXPECT_EQ(g.read("Textures/Men/Review_Panel/Info_Pics/Greyhill_Archers.bif"), "Greyhill_Archers");
  EXPECT_NE(g.read("Textures/Men/deadpage coords.txt").find("Greyhill_Archers\r\n1 2 3 4"), std::string::npos);
}

TEST(ModNames, AModOfRefusedNamesOnlyAddsNothing) {
  Game g;
  g.dialogs.files = {g.mod({"Info_Pics"})};
  ImportMod(g.ws);
  EXPECT_EQ(g.dialogs.texts(MessageKind::Error).size(), 1u);
  EXPECT_TRUE(g.dialogs.texts(MessageKind::Information).empty());  // no "file must hold unit pairs"
  EXPECT_EQ(g.ws.units.size(), 2u);
}

TEST(ModExport, RefusesAModFileThatIsARosterFileOrAUnitsFile) {
  Game g;
  struct Case {
    std::string path, what;
  } cases[] = {
      {g.unitFile, "Это файл юнитов."},
      {g.root + "CRUSADERS_UNIT_PROD11.TXT", "Это файл юнитов."},
      {g.root + "Loc/Eng/names.txt", "Это файл имён юнитов."},
      {g.root + "Textures/Men/deadpage coords.txt", "Это файл координат павших юнитов."},
      {g.settings, "Это файл настроек."},
      {g.root + "Textures/Men/Marrow_Levy_w.bif", "Это файл юнита \"Marrow_Levy\"."},
      {g.root + "Textures/Men/Review_Panel/Marrow_Levyx_icon.bif", "Это файл юнита \"Marrow_Levy\"."},
      // Its backup would take the place of the unit file's.
      {g.root + "crusaders_unit_prod11.xyz",
       "Прежний файл мода стал бы резервной копией \"" + g.root +
           "crusaders_unit_prod11.old\", а это резервная копия: файл юнитов."},
  };
  g.write("crusaders_unit_prod11.xyz", "an earlier mod");
  const auto before = g.snapshot();
  for (const Case& c : cases) {
    g.dialogs.shown.clear();
    g.dialogs.files = {c.path};
    g.dialogs.answers = {Answer::Yes};
    ExportMod(g.ws);
    EXPECT_EQ(g.dialogs.texts(MessageKind::Error),
              Texts{"Файл мода не может быть файлом игры: \"" + c.path + "\"\r\n" + c.what +
                    " Выберите для мода другой файл."})
        << c.path;
    EXPECT_EQ(g.dialogs.shown.size(), 1u) << c.path;  // not even the overwrite question
    EXPECT_EQ(g.snapshot(), before) << c.path;
  }
}

}  // namespace vh
