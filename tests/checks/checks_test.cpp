// The roster check on a game folder of our own with one planted fault per check, the
// sample as a clean roster, and the findings after edits and a save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/editor.h"
#include "checks/checks.h"
#include "companions/companions.h"
#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"
#include "synthetic.h"

namespace vh {
namespace {

using Fields = std::vector<std::string>;

// One line per finding as the command line prints it, without the text.
std::vector<std::string> lines(const std::vector<Finding>& findings) {
  std::vector<std::string> out;
  for (const Finding& f : findings)
    out.push_back(std::string(LevelCode(f.level)) + " " + f.code() + " " + f.caption + " " + FindingFieldCode(f));
  return out;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

const char* const kSettings =
    "[Search Dirs]\r\n1=Textures\\Men\\\r\n2=Textures\\Men\\Review_Panel\\\r\n"
    "3=Textures\\Men\\Review_Panel\\Info_Pics\\\r\n"
    "[Building list]\r\n1=BARRACKS\r\n2=ARMOURY\r\n3=STABLES\r\n4=BOWYER\r\n5=FORGE\r\n6=CHAPEL\r\n"
    "[Faction list]\r\n1=NO_FACTION\r\n2=ALL_FACTIONS\r\n3=VALDRIC\r\n4=OSSMARK\r\n5=KETHRAN\r\n6=SULIME\r\n"
    "7=BRANVOLD\r\n8=TARRENHOLM\r\n"
    "[Provincial list]\r\n1=NORTH_FELLS\r\n2=GREYCOAST\r\n3=AMBERVALE\r\n4=DUNMARCH\r\n5=SALTREACH\r\n"
    "[Unit Speciality]\r\n1=LINE_HOLDER\r\n2=SHOCK\r\n3=SKIRMISHER\r\n4=SIEGE_GUARD\r\n5=GARRISON\r\n"
    "[Projectile Type]\r\n1=NONE\r\n2=JAV\r\n3=SBOW\r\n4=LONG\r\n5=XBOW\r\n";

// A unit as the generator makes it (clean for every check), its fields changed by plant.
struct Planted {
  std::string name;
  std::function<void(Fields&)> plant = nullptr;
  bool mounted = false;
  // What of its surroundings it lacks.
  bool icon = true, preview = true, description = true, screenName = true, groupName = true;
  int deadPageLines = 4;
};

struct Game {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string unitFile;

  explicit Game(const std::vector<Planted>& units, const std::string& extraDescriptions = "") {
    FormCreate(ws, dir.write("game/RUDad.INI", kSettings));
    std::string roster = "Fixture roster\r\nDATA START\r\n", desc, names, plural, dead;
    for (const Planted& u : units) {
      // Unit 3 of the generator rides, unit 1 goes on foot.
      Fields f = synthetic::unitFields(u.name, u.mounted ? 3 : 1);
      if (u.plant) u.plant(f);
      for (std::size_t i = 0; i < f.size(); ++i) roster += (i == 31 ? "\t\n" : i ? "\t" : "") + f[i];
      roster += "\r\n";
      if (u.description) desc += "[\"" + u.name + "_desc\"]\r\n{\"About " + u.name + "\"}\r\n\r\n";
      if (u.screenName) names += "[\"" + u.name + "_Singular\"]\r\n{\"One " + u.name + "\"}\r\n";
      if (u.groupName) plural += "[\"" + u.name + "_Plural\"]\r\n{\"Many " + u.name + "\"}\r\n";
      dead += u.name + "\r\n";
      for (int k = 0; k < u.deadPageLines; ++k) dead += std::to_string(k) + " 0 64 48\r\n";
      const std::string file = cp1251ToUtf8(u.name);  // file names on this system are UTF-8
      dir.write("game/Textures/Men/" + file + "_w.bif", "w");
      if (u.icon) dir.write("game/Textures/Men/Review_Panel/" + file + ".bif", "icon");
      if (u.preview) dir.write("game/Textures/Men/Review_Panel/Info_Pics/" + file + ".bif", "preview");
    }
    dir.write("game/Loc/Eng/Descriptions.txt", desc + extraDescriptions);
    dir.write("game/Loc/Eng/names.txt", names + "\r\n" + plural);
    dir.write("game/Textures/Men/deadpage coords.txt", dead);
    unitFile = dir.write("game/crusaders_unit_prod11.txt", roster);
  }
  std::vector<std::string> check() {
    LoadUnitsFrom(ws, unitFile);
    return lines(CheckRoster(ws));
  }
  std::vector<std::string> again() { return lines(CheckRoster(ws)); }
  const TVRHUnit& unit(const std::string& name) { return *ws.units.row(static_cast<std::size_t>(ws.units.find(name))).unit; }
};

TEST(RosterCheck, OnePlantedFaultPerCheck) {
  auto set = [](std::size_t field, std::string value) { return [=](Fields& f) { f[field] = value; }; };
  auto param = [](std::string from, std::string to) { return [=](Fields& f) { f[21] = replaced(f[21], from, to); }; };
  const std::string cyrillic = "\xC4ruzhina";  // begins with a Cyrillic capital
  Planted noIcon{"No_Icon"}, noPreview{"No_Preview"}, noDesc{"No_Desc"}, noScreen{"No_Screen"}, noGroup{"No_Group"},
      shortDead{"Short_Dead"};
  noIcon.icon = false;
  noPreview.preview = false;
  noDesc.description = false;
  noScreen.screenName = false;
  noGroup.groupName = false;
  shortDead.deadPageLines = 2;
  Game g({{"Alpha"},
          {"Alpha"},
          {"ALPHA"},
          {"Brace{Men"},
          {"Pike:Men"},
          {"Nul"},
          {"Short_Foot", [](Fields& f) { f.resize(50); }},
          {"Cost_Foot", set(2, "12a")},
          {"Odd_General", set(9, "MAYBE")},
          {"Horse_Lost", set(46, "Nobody"), true},
          {"Fearful", set(43, "Ghost_Unit")},
          {"Atlantean", set(28, "ATLANTIS")},
          {"No_Honour", param("HONOUR_LEVEL", "HONOR_LEVEL")},
          {"Bad_Melee", param("MELEE_BONUS( ", "MELEE_BONUS( 1a")},
          {"Rocketeers", param("PROJECTILE_TYPE( NONE )", "PROJECTILE_TYPE( ROCKET )")},
          noIcon,
          noPreview,
          noDesc,
          noScreen,
          noGroup,
          shortDead,
          {cyrillic},
          {"Fifo_Foot"}},
         "[\"Retired_Unit_desc\"]\r\n{\"Gone\"}\r\n");
  // A FIFO among a unit's files: listed as the unit's, never readable as a file. (Windows
  // has no FIFOs, nor files named "Nul": there the test is left out.)
#ifndef _WIN32
  ASSERT_EQ(::mkfifo(g.dir.file("game/Textures/Men/Fifo_Foot_s.bif").c_str(), 0600), 0);
#endif

  EXPECT_EQ(g.check(), (std::vector<std::string>{
                           "error duplicate-name Alpha 0",
                           "warning case-name ALPHA 0",
                           "error bad-name Brace{Men 0",
                           "error bad-name Pike:Men 0",
                           "error bad-name Nul 0",
                           "error field-count Short_Foot ",
                           "error not-number Cost_Foot 2",
                           "warning enum Odd_General 9",
                           "error dismount Horse_Lost 46",
                           "warning fear Fearful 43",
                           "warning label Atlantean 28",
                           "warning param-missing No_Honour HONOUR_LEVEL",
                           "error param-value Bad_Melee MELEE_BONUS",
                           "warning projectile Rocketeers PROJECTILE_TYPE",
                           "warning no-icon No_Icon files",
                           "warning no-preview No_Preview files",
                           "warning no-description No_Desc description",
                           "warning no-screen-name No_Screen screen",
                           "warning no-group-name No_Group group",
                           "warning deadpage Short_Dead deadpage",
                           "warning deadpage-name " + cyrillic + " deadpage",
                           "warning unit-file Fifo_Foot files",
                           "warning orphan-text  description",
                       }));

  const std::vector<Finding> findings = CheckRoster(g.ws);
  // Every check of the table planted once.
  std::vector<std::string> codes;
  for (const Finding& f : findings) codes.push_back(f.code());
  for (const CheckInfo& info : CheckTable()) EXPECT_NE(std::find(codes.begin(), codes.end(), info.code), codes.end());
  // The sentences name the offending value and what would fix it.
  auto textOf = [&](const char* code) {
    for (const Finding& f : findings)
      if (f.code() == std::string(code)) return f.text;
    return std::string();
  };
  EXPECT_EQ(textOf("not-number"), "Значение \"12a\" — не целое число. Впишите целое число без пробелов, например 120.");
  EXPECT_EQ(textOf("duplicate-name").rfind("Имя \"Alpha\" уже носит юнит в строке 1:", 0), 0u);
  EXPECT_NE(textOf("case-name").find("\"Alpha\" в строке 1"), std::string::npos);
  EXPECT_NE(textOf("dismount").find("Юнита \"Nobody\" нет в списке"), std::string::npos);
  EXPECT_NE(textOf("param-value").find("MELEE_BONUS (\"Бонус атаки\") \"1a"), std::string::npos);
  EXPECT_NE(textOf("unit-file").find("Fifo_Foot_s.bif\" — не обычный файл"), std::string::npos);
  EXPECT_NE(textOf("orphan-text").find("для \"Retired_Unit\""), std::string::npos);
  // A refused name: the rule's reason, and the character that broke it.
  auto textFor = [&](const std::string& caption) {
    for (const Finding& f : findings)
      if (f.caption == caption) return f.text;
    return std::string();
  };
  EXPECT_EQ(textFor("Brace{Men").rfind("Имя \"Brace{Men\" недопустимо (в нём есть символ \"{\"): Символы \" [ ] { }", 0), 0u);
  EXPECT_EQ(textFor("Pike:Men").rfind("Имя \"Pike:Men\" недопустимо (в нём есть символ \":\"): Символы : * ? < > | "
                                      "недопустимы в именах файлов Windows", 0),
            0u);
  EXPECT_NE(textFor("Nul").find("Так в Windows называется устройство"), std::string::npos);
  EXPECT_TRUE(textFor("Nul").ends_with("создать нельзя. Переименуйте юнит.")) << textFor("Nul");
  EXPECT_EQ(textOf("deadpage-name").rfind("Имя \"Дruzhina\" начинается не с латинской буквы", 0), 0u);
  // The finding of a file has no unit; a unit's finding keeps the row's identity.
  EXPECT_FALSE(findings.back().ofUnit);
  EXPECT_EQ(findings.back().path, g.ws.gameFolder() + "Loc\\Eng\\Descriptions.txt");
  EXPECT_EQ(findings.front().unit, g.ws.units.row(1).id);
  EXPECT_EQ(CountErrors(findings), 8u);
  // Only the codes asked for, in the same order.
  EXPECT_EQ(lines(CheckRoster(g.ws, {Check::OrphanText, Check::Dismount})),
            (std::vector<std::string>{"error dismount Horse_Lost 46", "warning orphan-text  description"}));
}

TEST(RosterCheck, FindingsFollowTheEditsAndTheSave) {
  Planted noDesc{"No_Desc"}, noScreen{"No_Screen"};
  noDesc.description = false;
  noScreen.screenName = false;
  Game g({{"Alpha"}, {"Cost_Foot", [](Fields& f) { f[2] = "12a"; }}, noDesc, noScreen,
          {"Horse_Lost", [](Fields& f) { f[46] = "Beta"; }, true}});
  const std::vector<std::string> before = g.check();
  ASSERT_EQ(before, (std::vector<std::string>{"error not-number Cost_Foot 2", "warning no-description No_Desc description",
                                              "warning no-screen-name No_Screen screen",
                                              "error dismount Horse_Lost 46"}));
  // The cost typed right, a description typed, the unit the horsemen dismount into renamed so.
  SelectUnit(g.ws, g.ws.units.find("Cost_Foot"));
  ChangeEditorFields(g.ws, 3, ControlKind::Edit, "120", false);
  SelectUnit(g.ws, g.ws.units.find("No_Desc"));
  LongDescEditChange(g.ws, "Now described");
  SelectUnit(g.ws, g.ws.units.find("Alpha"));
  ChangeEditorFields(g.ws, 1, ControlKind::Edit, "Beta", false);
  // Beta's files are still named Alpha's (typing a name renames no file); Alpha's entries
  // now name no unit.
  const std::vector<std::string> renamed = g.again();
  EXPECT_EQ(renamed, (std::vector<std::string>{"warning no-icon Beta files", "warning no-preview Beta files",
                                                 "warning no-screen-name No_Screen screen",
                                                 "warning orphan-text  description", "warning orphan-text  screen",
                                                 "warning orphan-text  group", "warning orphan-text  deadpage"}));
  EXPECT_NE(CheckRoster(g.ws, {Check::NoIcon})[0].text.find("назван по прежнему имени юнита"), std::string::npos);
  // A save writes an entry for every listed unit and keeps those of Alpha, no longer listed.
  g.dialogs.answers = {Answer::Yes};
  SaveUnits(g.ws);
  const std::vector<std::string> saved = {"warning no-icon Beta files", "warning no-preview Beta files",
                                          "warning orphan-text  description", "warning orphan-text  screen",
                                          "warning orphan-text  group", "warning orphan-text  deadpage"};
  EXPECT_EQ(g.again(), saved);
  // The next load reads the saved files as the save left them.
  EXPECT_EQ(g.check(), saved);
}

TEST(RosterCheck, TheSampleHasNoErrors) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  std::filesystem::copy(VH_SAMPLE_DIR, dir.path() + "/game", std::filesystem::copy_options::recursive);
  FormCreate(ws, dir.path() + "/game/RUDad.INI");
  LoadUnitsFrom(ws, dir.path() + "/game/crusaders_unit_prod11.txt");
  const std::vector<Finding> findings = CheckRoster(ws);
  EXPECT_EQ(CountErrors(findings), 0u);
  for (const Finding& f : findings) EXPECT_EQ(f.level, FindingLevel::Warning) << f.code() << " " << f.caption;
}

}  // namespace
}  // namespace vh
