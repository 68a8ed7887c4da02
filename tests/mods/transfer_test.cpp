// Export of the mod units of one install and import into another, through the
// scripted dialogs, on small installs built in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/editor.h"
#include "app/modcommands.h"
#include "mods/mods.h"
#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

using Texts = std::vector<std::string>;

// A unit of 50 fields (an older roster's; a mod carries 52 too), cut as the writer cuts.
std::string unitLines(const std::string& name) {
  std::string a = name, b;
  for (int i = 1; i < 20; ++i) a += "\t" + name.substr(0, 1) + std::to_string(i);
  a += "\t";
  b = "OUTFLANKING_FORCE( 0 )";
  for (int i = 21; i < 50; ++i) b += "\tv" + std::to_string(i);
  return a + "\n" + b + "\r\n";
}

const char* kSettings =
    "[Search Dirs]\r\n1=Textures\\Men\\\r\n2=Sounds\\\r\n"
    "[Default Units List]\r\n1=Stock_A\r\n";

struct Install {
  test::TempDir& dir;
  std::string root;  // with a closing '/'
  std::string unitFile;

  Install(test::TempDir& d, const std::string& name, const std::vector<std::string>& units) : dir(d) {
    root = dir.path() + "/" + name + "/";
    std::string text = "Roster\r\nDATA START\t\r\n";
    for (const std::string& u : units) text += unitLines(u);
    unitFile = dir.write(name + "/crusaders_unit_prod11.txt", text);
    std::string desc = "// descriptions\r\n", names = "// names\r\n", dead;
    for (const std::string& u : units) {
      desc += "[\"" + u + "_desc\"]\r\n{\"About " + u + "\"}\r\n";
      names += "[\"" + u + "_Singular\"]\r\n{\"One " + u + "\"}\r\n[\"" + u + "_Plural\"]\r\n{\"Many " + u + "\"}\r\n";
      dead += u + "\r\n1 2 3 4\r\n5 6 7 8\r\n9 9 9 9\r\n0 0 0 0\r\n";
      // Every unit has files, and a stock install has its search folders.
      write("Textures/Men/" + u + "_w.bif", "w " + u);
      write("Sounds/" + u + ".wav", "s " + u);
    }
    write("Loc/Eng/Descriptions.txt", desc);
    write("Loc/Eng/names.txt", names);
    write("Textures/Men/deadpage coords.txt", dead);
  }
  std::string write(const std::string& rel, const std::string& bytes) const {
    return dir.write(root.substr(dir.path().size() + 1) + rel, bytes);
  }
  std::string path(const std::string& rel) const { return root + rel; }
  std::string read(const std::string& rel) const { return test::readFile(root + rel); }
};

struct Session {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  Session(const std::string& settings, const Install& game) {
    FormCreate(ws, settings);
    LoadUnitsFrom(ws, game.unitFile);
    dialogs.shown.clear();
  }
  const TVRHUnit* unit(const std::string& name) {
    int i = ws.units.find(name);
    return i < 0 ? nullptr : ws.units.row(i).unit.get();
  }
};

// Every message text, in order.
Texts all(const test::ScriptedDialogs& d) {
  Texts out;
  for (const test::Shown& s : d.shown) out.push_back(s.text);
  return out;
}

}  // namespace

TEST(ModTransfer, ExportThenImportGivesBackTheSameUnitsAndFiles) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install first(dir, "first", {"Stock_A", "Mod_B", "Mod_C"});
  first.write("Textures/Men/Mod_B_w.bif", std::string("bif\0\xff\r\n", 7));
  first.write("Textures/Men/Mod_B/inside.bif", "inside");
  first.write("Textures/Men/Mod_B/deeper/skipped.bif", "sub-folders are not part of a unit folder");
  first.write("Sounds/Mod_Bx.wav", "wav");
  first.write("Textures/Men/Stock_A_w.bif", "stock");
  Install second(dir, "second", {"Stock_A"});

  Session one(settings, first);
  ASSERT_EQ(one.unit("Mod_B")->Files.size(), 3u);
  one.dialogs.answers = {Answer::Yes};
  SaveUnits(one.ws);  // the first install as the writer writes it, to compare with
  one.dialogs.shown.clear();
  one.ws.units.row(1).unit->Modified = true;

  const std::string mod = dir.path() + "/out/mymod/MODunits.txt";
  std::filesystem::create_directories(dir.path() + "/out/mymod");
  one.dialogs.files = {mod};
  ExportMod(one.ws);
  EXPECT_EQ(all(one.dialogs), Texts{"Ваши изменения экспортированы в файл: \"" + mod + "\" и соответствующие подкаталоги."});
  EXPECT_EQ(one.dialogs.fileRequests[0].title, "Введите имя файла юнитов для экспорта мода");
  EXPECT_FALSE(one.dialogs.fileRequests[0].mustExist);
  EXPECT_EQ(test::readFile(mod), unitLines("Mod_B") + unitLines("Mod_C"));
  const std::string m = dir.path() + "/out/mymod/";
  EXPECT_EQ(test::readFile(m + "Textures/Men/Mod_B/inside.bif"), "inside");
  EXPECT_FALSE(fs::exists(m + "Textures/Men/Mod_B/deeper"));
  EXPECT_FALSE(fs::exists(m + "Textures/Men/Stock_A_w.bif"));
  EXPECT_EQ(test::readFile(m + "Loc/Eng/names.txt"), first.read("Loc/Eng/names.txt"));  // whole, stock entries too
  EXPECT_EQ(test::readFile(m + "Textures/Men/deadpage coords.txt"), first.read("Textures/Men/deadpage coords.txt"));
  // The unit file was not written, so the edit is still an edit.
  EXPECT_TRUE(one.ws.units.row(1).unit->Modified);

  Session two(settings, second);
  two.dialogs.files = {mod};
  two.dialogs.answers = {Answer::Yes};  // the save's question
  const std::string captionBefore = two.ws.caption;
  ImportMod(two.ws);
  EXPECT_EQ(all(two.dialogs), (Texts{"Добавлено: \"2\" юнитов.",
                                     "Переписать файл: \"" + second.unitFile + "\""}));
  EXPECT_EQ(two.ws.ModFileName, mod);
  EXPECT_EQ(two.ws.caption, captionBefore + ", loaded mod\": [" + mod + "]");
  EXPECT_EQ(two.ws.units.row(1).mark, MarkMod);

  // Byte for byte: the unit production file and every unit file.
  EXPECT_EQ(second.read("crusaders_unit_prod11.txt"), first.read("crusaders_unit_prod11.txt"));
  for (const char* f : {"Textures/Men/Mod_B_w.bif", "Textures/Men/Mod_B/inside.bif", "Sounds/Mod_B.wav",
                        "Sounds/Mod_Bx.wav", "Textures/Men/Mod_C_w.bif"})
    EXPECT_EQ(second.read(f), first.read(f)) << f;
  // Texts came from the mod's companion files and were saved with the units.
  const TVRHUnit* b = two.unit("Mod_B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->LongDescription, "About Mod_B");
  EXPECT_EQ(b->GroupName, "Many Mod_B");
  EXPECT_EQ(b->DeadPageLines, (Texts{"1 2 3 4", "5 6 7 8", "9 9 9 9", "0 0 0 0"}));
  EXPECT_NE(second.read("Loc/Eng/names.txt").find("{\"One Mod_B\"}"), std::string::npos);
  // The new unit's files are the game's copies, never the mod's.
  EXPECT_EQ(b->Files, (Texts{second.root + "Textures/Men/Mod_B_w.bif", second.root + "Sounds/Mod_B.wav",
                             second.root + "Sounds/Mod_Bx.wav"}));
  EXPECT_EQ(b->Folders, Texts{second.root + "Textures/Men/Mod_B"});

  // Again into the same install: each unit is already there, every file asks first.
  two.dialogs.shown.clear();
  two.dialogs.files = {mod};
  two.dialogs.answers.clear();  // every question answered No
  second.write("Textures/Men/Mod_B_w.bif", "changed in the game");
  ImportMod(two.ws);
  const std::string g = second.root;
  EXPECT_EQ(all(two.dialogs),
            (Texts{"Такой юнит уже существует:\"Mod_B\". Сначала удалите его из списка!",
                   "Файл существует: \"" + g + "Textures/Men/Mod_B_w.bif\". Переписать его из нового мода?",
                   "Файл существует: \"" + g + "Sounds/Mod_B.wav\". Переписать его из нового мода?",
                   "Файл существует: \"" + g + "Sounds/Mod_Bx.wav\". Переписать его из нового мода?",
                   "Файл существует:\"" + g + "Textures/Men/Mod_B/inside.bif\". Переписать его из нового мода?",
                   "Такой юнит уже существует:\"Mod_C\". Сначала удалите его из списка!",
                   "Файл существует: \"" + g + "Textures/Men/Mod_C_w.bif\". Переписать его из нового мода?",
                   "Файл существует: \"" + g + "Sounds/Mod_C.wav\". Переписать его из нового мода?",
                   "Добавлено: \"2\" юнитов.", "Переписать файл: \"" + second.unitFile + "\""}));
  EXPECT_EQ(second.read("Textures/Men/Mod_B_w.bif"), "changed in the game");
  EXPECT_EQ(two.ws.units.size(), 5u);
  EXPECT_EQ(two.ws.caption, captionBefore + ", loaded mod\": [" + mod + "]" + ", loaded mod\": [" + mod + "]");
}

TEST(ModImport, BadFilesAddNothing) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Stock_A"});
  const std::string noUnit =
      "Ни одного юнита не добавлено. Файл должен содержать только пары строк описания юнитов!";
  // A unit file with its header is not a mod; its companion texts are still read.
  Install other(dir, "other", {"Stock_A"});
  other.write("Loc/Eng/Descriptions.txt", "[\"Stock_A_desc\"]\r\n{\"From the mod\"}\r\n");
  Session s(settings, game);
  s.dialogs.files = {other.unitFile};
  ImportMod(s.ws);
  EXPECT_EQ(all(s.dialogs), Texts{noUnit});
  EXPECT_EQ(s.ws.units.size(), 1u);
  EXPECT_EQ(s.unit("Stock_A")->LongDescription, "From the mod");

  // A mod file that cannot be opened is named in an error box instead.
  s.dialogs.shown.clear();
  s.dialogs.files = {dir.path() + "/absent/MODunits.txt"};
  ImportMod(s.ws);
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].kind, MessageKind::Error);
  EXPECT_NE(s.dialogs.shown[0].text.find("/absent/MODunits.txt"), std::string::npos);

  // Cancel in the file dialog changes nothing.
  s.dialogs.shown.clear();
  const std::string modName = s.ws.ModFileName;
  ImportMod(s.ws);
  EXPECT_TRUE(s.dialogs.shown.empty());
  EXPECT_EQ(s.ws.ModFileName, modName);
}

TEST(ModImport, StockMarkAndCopyQuestions) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Mod_X"});
  const std::string m = dir.path() + "/mod/";
  const std::string mod = dir.write("mod/MODunits.txt", unitLines("STOCK_A") + unitLines("Mod_B") + unitLines("Mod_C"));
  dir.write("mod/Textures/Men/Mod_B.bif", "b");  // sorts before Mod_B_w.bif
  dir.write("mod/Textures/Men/Mod_B_w.bif", "w");
  dir.write("mod/Textures/Men/Mod_C_w.bif", "c");
  dir.write("mod/Textures/Men/Mod_C/one.bif", "1");
  // Targets that cannot be written: a folder in the way of a file.
  std::filesystem::create_directories(game.root + "Textures/Men/Mod_B.bif");
  std::filesystem::create_directories(game.root + "Textures/Men/Mod_C_w.bif");

  Session s(settings, game);
  s.dialogs.files = {mod};
  s.dialogs.answers = {Answer::Yes, Answer::Yes,  // Mod_B.bif: overwrite, then end this unit's copying
                       Answer::Yes, Answer::No};  // Mod_C_w: overwrite, then go on
  ImportMod(s.ws);
  const std::string g = game.root;
  EXPECT_EQ(all(s.dialogs),
            (Texts{"Файл существует: \"" + g + "Textures/Men/Mod_B.bif\". Переписать его из нового мода?",
                   "Ошибка при копировании файла: \"" + m + "Textures/Men/Mod_B.bif\" в файл: \"" + g +
                       "Textures/Men/Mod_B.bif\". Прервать дальнейшее копирование?",
                   "Файл существует: \"" + g + "Textures/Men/Mod_C_w.bif\". Переписать его из нового мода?",
                   "Ошибка при копировании файла: \"" + m + "Textures/Men/Mod_C_w.bif\" в файл: \"" + g +
                       "Textures/Men/Mod_C_w.bif\". Прервать дальнейшее копирование?",
                   // Going on past a failure still ends as one, with the reasons.
                   "Не удалось скопировать:\r\n\"" + m + "Textures/Men/Mod_B.bif\" - это папка, а не файл\r\n\"" + m +
                       "Textures/Men/Mod_C_w.bif\" - это папка, а не файл",
                   "Добавлено: \"3\" юнитов.", "Переписать файл: \"" + game.unitFile + "\""}));
  EXPECT_FALSE(fs::exists(g + "Textures/Men/Mod_B_w.bif"));  // ended with its unit
  EXPECT_EQ(game.read("Textures/Men/Mod_C/one.bif"), "1");  // the next unit went on
  EXPECT_EQ(s.ws.units.row(1).mark, MarkStock);             // the stock test ignores letter case
  EXPECT_EQ(s.ws.units.row(2).mark, MarkMod);
}

TEST(ModTransfer, ModInTheGameFolderLeavesEveryFileAlone) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Stock_A", "Mod_B"});
  const std::string bif = game.write("Textures/Men/Mod_B_w.bif", "original");
  game.write("Textures/Men/Mod_B/inside.bif", "inside");
  struct stat before;
  ASSERT_EQ(::stat(bif.c_str(), &before), 0);

  Session s(settings, game);
  const std::string mod = game.path("MODunits.txt");
  s.dialogs.files = {mod};
  ExportMod(s.ws);
  EXPECT_EQ(all(s.dialogs), Texts{"Ваши изменения экспортированы в файл: \"" + mod + "\" и соответствующие подкаталоги."});

  s.dialogs.shown.clear();
  // Through another spelling of the same folder.
  s.dialogs.files = {dir.path() + "/game/../game/./MODunits.txt"};
  ImportMod(s.ws);  // the save question is answered No
  EXPECT_EQ(all(s.dialogs), (Texts{"Такой юнит уже существует:\"Mod_B\". Сначала удалите его из списка!",
                                   "Добавлено: \"1\" юнитов.", "Переписать файл: \"" + game.unitFile + "\""}));
  struct stat after;
  ASSERT_EQ(::stat(bif.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(test::readFile(bif), "original");
  EXPECT_EQ(game.read("Textures/Men/Mod_B/inside.bif"), "inside");
}

TEST(ModExport, QuestionsBackupAndFailures) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Stock_A", "Mod_B", "stock_a"});
  game.write("Textures/Men/Mod_B_w.bif", "new");
  game.write("Textures/Men/Mod_B/inside.bif", "new inside");
  const std::string mod = dir.write("mod/MODunits.txt", "previous mod");
  dir.write("mod/Textures/Men/Mod_B_w.bif", "old");
  dir.write("mod/Textures/Men/Mod_B/inside.bif", "old inside");
  Session s(settings, game);

  // No to the question: nothing is written.
  s.dialogs.files = {mod};
  ExportMod(s.ws);
  EXPECT_EQ(all(s.dialogs), Texts{"Сохранить все не стандартные юниты игры в Ваш новый мод: \"" + mod + "\" ?"});
  EXPECT_EQ(test::readFile(mod), "previous mod");

  // Yes: the previous mod becomes the backup; a file of the file list is replaced
  // silently, one inside a unit folder only after its question.
  s.dialogs.shown.clear();
  s.dialogs.files = {mod};
  s.dialogs.answers = {Answer::Yes, Answer::No};
  ExportMod(s.ws);
  const std::string m = dir.path() + "/mod/";
  EXPECT_EQ(all(s.dialogs),
            (Texts{"Сохранить все не стандартные юниты игры в Ваш новый мод: \"" + mod + "\" ?",
                   "Файл существует:\"" + m + "Textures/Men/Mod_B/inside.bif\". Переписать его из прототипа?",
                   "Ваши изменения экспортированы в файл: \"" + mod + "\" и соответствующие подкаталоги."}));
  EXPECT_EQ(test::readFile(m + "MODunits.old"), "previous mod");
  EXPECT_EQ(test::readFile(mod), unitLines("Mod_B"));  // "stock_a" is stock in another letter case
  EXPECT_EQ(test::readFile(m + "Textures/Men/Mod_B_w.bif"), "new");
  EXPECT_EQ(test::readFile(m + "Textures/Men/Mod_B/inside.bif"), "old inside");

  // A mod file that cannot be created: named, and nothing is copied.
  s.dialogs.shown.clear();
  s.dialogs.files = {dir.path() + "/nowhere/MODunits.txt"};
  ExportMod(s.ws);
  ASSERT_EQ(s.dialogs.shown.size(), 1u);
  EXPECT_EQ(s.dialogs.shown[0].kind, MessageKind::Error);
  EXPECT_NE(s.dialogs.shown[0].text.find("/nowhere/MODunits.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() + "/nowhere"));

  // A game without companion files and a unit folder that cannot be made: each
  // companion failure is told, Yes to the folder question ends the export.
  std::filesystem::remove_all(game.root + "Loc");
  std::filesystem::remove(game.root + "Textures/Men/deadpage coords.txt");
  const std::string mod2 = dir.path() + "/two/MODunits.txt";
  dir.write("two/Textures/Men/Mod_B", "a file where the folder goes");
  s.dialogs.shown.clear();
  s.dialogs.files = {mod2};
  s.dialogs.answers = {Answer::No};
  ExportMod(s.ws);
  const std::string t = dir.path() + "/two/";
  EXPECT_EQ(all(s.dialogs),
            (Texts{"Ошибка при создании директории: \"" + t + "Textures/Men/Mod_B\". Прервать дальнейшее копирование?",
                   "Ошибка при копировании файла: \"" + game.root + "Textures/Men/Mod_B/inside.bif\" в директорию:\"" + t +
                       "Textures/Men/Mod_B\". Прервать дальнейшее копирование?",
                   "Не удалось экспортировать описания юнитов.", "Не удалось экспортировать имена юнитов.",
                   "Не удалось экспортировать координаты юнитов.",
                   "Не удалось скопировать:\r\n\"" + t + "Textures/Men/Mod_B\" - часть пути не является папкой\r\n\"" +
                       game.root + "Textures/Men/Mod_B/inside.bif\" - часть пути не является папкой\r\n\"" + game.root +
                       "Loc/Eng/Descriptions.txt\" - файл или папка не найдены\r\n\"" + game.root +
                       "Loc/Eng/names.txt\" - файл или папка не найдены\r\n\"" + game.root +
                       "Textures/Men/deadpage coords.txt\" - файл или папка не найдены",
                   "Ваши изменения экспортированы в файл: \"" + mod2 + "\" и соответствующие подкаталоги."}));
  EXPECT_EQ(s.dialogs.shown[5].kind, MessageKind::Error);
  s.dialogs.shown.clear();
  s.dialogs.files = {mod2};
  s.dialogs.answers = {Answer::Yes, Answer::Yes};
  ExportMod(s.ws);
  // The overwrite question, the folder question, and the failure; no mod file without its files.
  EXPECT_EQ(s.dialogs.shown.size(), 3u);
  EXPECT_EQ(test::readFile(mod2), unitLines("Mod_B"));  // the one of the export before
}

TEST(ModTransfer, NothingLeavesTheFolders) {
  test::TempDir dir;
  // A search folder above the game folder: what it finds does not lie below the game.
  const std::string settings =
      dir.write("RUDad.INI", "[Search Dirs]\r\n1=Textures\\Men\\\r\n2=..\\Shared\\\r\n[Default Units List]\r\n");
  Install game(dir, "game", {"Mod_B"});
  game.write("Textures/Men/Mod_B_w.bif", "b");
  dir.write("Shared/Mod_B_s.bif", "shared");
  Session s(settings, game);
  ASSERT_EQ(s.unit("Mod_B")->Files.size(), 2u);
  const std::string mod = dir.path() + "/out/MODunits.txt";
  std::filesystem::create_directories(dir.path() + "/out");
  s.dialogs.files = {mod};
  ExportMod(s.ws);
  EXPECT_EQ(all(s.dialogs)[0], "Файл \"" + game.root + "../Shared/Mod_B_s.bif\" лежит вне папки игры и не копируется.");
  EXPECT_EQ(test::readFile(dir.path() + "/out/Textures/Men/Mod_B_w.bif"), "b");
  EXPECT_FALSE(fs::exists(dir.path() + "/Mod_B_s.bif"));
  EXPECT_FALSE(fs::exists(dir.path() + "/out/Shared"));

  // Names that would be paths are refused by the name rule: nothing is added or copied.
  const std::string hostile = dir.write("evil/MODunits.txt", unitLines("..\\..\\x") + unitLines("../y"));
  dir.write("evil/Textures/Men/..\\..\\x_w.bif", "x");
  dir.write("y_w.bif", "y");
  s.dialogs.shown.clear();
  s.dialogs.files = {hostile};
  ImportMod(s.ws);
  const std::string separators = "Символы \"\\\" и \"/\" разделяют папки и не могут быть в имени юнита.";
  EXPECT_EQ(all(s.dialogs), Texts{"Юниты мода с недопустимыми именами не добавлены:\r\n\"..\\..\\x\" - " + separators +
                                  "\r\n\"../y\" - " + separators});
  EXPECT_EQ(s.ws.units.size(), 1u);
  EXPECT_FALSE(fs::exists(game.root + "../../x_w.bif"));
  EXPECT_EQ(test::readFile(dir.path() + "/y_w.bif"), "y");
}

}  // namespace vh

namespace vh {

TEST(RemoveModUnits, EveryModUnitOfferedOnce) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Mod_B", "Mod_C", "Stock_A", "Mod_E"});
  Session s(settings, game);

  // No: nothing happens.
  RemoveModUnits(s.ws);
  EXPECT_EQ(all(s.dialogs), Texts{"Удалить все не стандартные юниты игры ?"});
  EXPECT_EQ(s.ws.units.size(), 4u);

  // Mod_B declined, the unit beside it deleted all the same, and the last one too.
  s.dialogs.shown.clear();
  s.dialogs.answers = {Answer::Yes, Answer::No, Answer::Yes, Answer::Yes, Answer::Yes};
  RemoveModUnits(s.ws);
  std::vector<std::string> names;
  for (const UnitRow& row : s.ws.units.rows()) names.push_back(row.caption);
  EXPECT_EQ(names, (Texts{"Mod_B", "Stock_A"}));
  EXPECT_TRUE(s.dialogs.answers.empty());  // three units offered, one question each, and the save's
  EXPECT_TRUE(fs::exists(game.path("Textures/Men/Mod_B_w.bif")));
  EXPECT_FALSE(fs::exists(game.path("Textures/Men/Mod_C_w.bif")));
  EXPECT_FALSE(fs::exists(game.path("Sounds/Mod_E.wav")));
  Texts shown = all(s.dialogs);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], "Все не стандартные юниты игры были удалены!");
  EXPECT_EQ(shown.back(), "Переписать файл: \"" + game.unitFile + "\"");
  const std::string saved = game.read("crusaders_unit_prod11.txt");
  EXPECT_NE(saved.find("Mod_B\t"), std::string::npos);
  EXPECT_EQ(saved.find("Mod_C\t"), std::string::npos);
}

}  // namespace vh

namespace vh {

TEST(ModExport, CancelInTheProgressEndsLikeAbort) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Mod_B"});
  for (int i = 0; i < 12; ++i) game.write("Textures/Men/Mod_B/f" + std::to_string(i) + ".bif", "x");
  Session s(settings, game);
  const std::string mod = dir.path() + "/out/MODunits.txt";
  std::filesystem::create_directories(dir.path() + "/out");
  s.dialogs.files = {mod};
  s.dialogs.cancelAtProgress = 3;
  ExportMod(s.ws);
  ASSERT_GE(s.dialogs.progressCalls.size(), 4u);
  EXPECT_EQ(s.dialogs.progressCalls[0].total, 2u + 12u + 3u);  // unit files, folder files, companions
  EXPECT_TRUE(all(s.dialogs).empty());                         // no final message
  // The three files copied before Cancel are in place, nothing after them.
  std::size_t copied = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path() + "/out"))
    copied += e.is_regular_file() && e.path().filename() != "MODunits.txt";
  EXPECT_EQ(copied, 3u);
}

}  // namespace vh

namespace vh {

TEST(ModImport, CancelInTheProgressLeavesTheLaterUnitsOut) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Stock_A"});
  const std::string mod = dir.write("mod/MODunits.txt", unitLines("Mod_B") + unitLines("Mod_C"));
  for (int i = 0; i < 6; ++i) {
    dir.write("mod/Textures/Men/Mod_B/f" + std::to_string(i) + ".bif", "b");
    dir.write("mod/Textures/Men/Mod_C/f" + std::to_string(i) + ".bif", "c");
  }
  Session s(settings, game);
  s.dialogs.files = {mod};
  s.dialogs.cancelAtProgress = 2;
  ImportMod(s.ws);
  EXPECT_EQ(s.dialogs.progressCalls.at(0).total, 12u);
  EXPECT_EQ(all(s.dialogs), (Texts{"Добавлено: \"1\" юнитов.", "Переписать файл: \"" + game.unitFile + "\""}));
  EXPECT_EQ(s.ws.units.size(), 2u);
  EXPECT_TRUE(fs::exists(game.path("Textures/Men/Mod_B/f1.bif")));
  EXPECT_FALSE(fs::exists(game.path("Textures/Men/Mod_B/f2.bif")));
  EXPECT_FALSE(fs::exists(game.path("Textures/Men/Mod_C")));
}

}  // namespace vh

namespace vh {

// The export warns about the units that "Добавить мод" would not take back: 50 and 52
// fields are read, any other count is not.
TEST(ModExport, WarnsOnlyAboutUnitsTheImportRefuses) {
  test::TempDir dir;
  const std::string settings = dir.write("RUDad.INI", kSettings);
  Install game(dir, "game", {"Mod_50", "Mod_51", "Mod_52"});
  Session s(settings, game);
  s.ws.units.row(1).unit->Fields.push_back("x");
  s.ws.units.row(2).unit->Fields.push_back("x");
  s.ws.units.row(2).unit->Fields.push_back("y");
  const std::string mod = dir.path() + "/out/MODunits.txt";
  std::filesystem::create_directories(dir.path() + "/out");
  s.dialogs.files = {mod};
  ExportMod(s.ws);
  EXPECT_EQ(s.dialogs.texts(MessageKind::Warning),
            Texts{"У юнитов \"Mod_51\" число полей не 50 и не 52: \"Добавить мод\" не примет их из этого файла."});
  std::vector<std::string> read;
  for (const FieldList& f : ParseModText(test::readFile(mod)).units) read.emplace_back(f[0]);
  EXPECT_EQ(read, Texts{"Mod_50"});  // the reading ends at the unit it refuses
}

}  // namespace vh
