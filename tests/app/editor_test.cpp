#include <gtest/gtest.h>

#include "app/editor.h"
#include "catalogue/reader.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

const char* kUnits =
    "header\r\nDATA START\t\r\n"
    "Archer\t\t\r\nOUTFLANKING_FORCE\r\n"
    "extra\r\n"
    "Pikeman\t\t\r\nOUTFLANKING_FORCE\r\n";

struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Workspace ws{dialogs};
  std::string units = dir.write("game/crusaders_unit_prod11.txt", kUnits);

  Fixture() { FormCreate(ws, dir.write("RUDad.INI", "[Default Units List]\r\n1=archer\r\n")); }
};

}  // namespace

TEST(FormCreate, SettingsListsAndSelectors) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Workspace ws(dialogs);
  FormCreate(ws, dir.write("RUDad.INI",
                           "[Faction list]\r\n1=ALL_FACTIONS\r\n2=NO_FACTION\r\n3=\r\n"
                           "[Unit Filters]\r\n1=Нет фильтра\r\n2=x=y\r\n"
                           "[Search Dirs]\r\n1=Textures\\Men\\\r\n"));
  EXPECT_EQ(ws.settings.factions, (std::vector<std::string>{"ALL_FACTIONS", "NO_FACTION", ""}));
  EXPECT_EQ(ws.settings.searchDirs, std::vector<std::string>{"Textures\\Men\\"});
  EXPECT_EQ(ws.factionSelector.items, ws.settings.factions);
  EXPECT_EQ(ws.factionSelector.index, 0);
  EXPECT_EQ(ws.filterSelector.items[1], "x=y");
  EXPECT_EQ(ws.filterSelector.text, ws.filterSelector.items[0]);
  EXPECT_EQ(ws.commands, Commands{});  // only "Загрузить"
  EXPECT_TRUE(dialogs.shown.empty());

  Workspace none(dialogs);
  FormCreate(none, dir.file("absent/RUDad.INI"));
  EXPECT_TRUE(none.settings.factions.empty());
  EXPECT_EQ(none.factionSelector.index, -1);
  EXPECT_EQ(none.caption, kAppTitle);
}

TEST(UpdateCommands, FollowsListSelectionAndFileName) {
  Fixture f;
  struct Case {
    const char* what;
    bool loaded;
    bool fileName;
    int selected;
    bool save, copy, find;
  } cases[] = {
      {"empty list with a file name", false, true, -1, false, false, false},
      {"rows, no selection", true, true, -1, true, false, true},
      {"rows and a selection", true, true, 1, true, true, true},
      {"rows without a file name", true, false, 0, false, true, true},
  };
  for (const Case& c : cases) {
    f.ws.units.clear();
    if (c.loaded) LoadUnitsFrom(f.ws, f.units);
    if (!c.fileName) f.ws.UnitFileName.clear();
    f.ws.UnitFileName = c.fileName ? f.units : "";
    f.ws.units.select(c.selected);
    UpdateCommands(f.ws);
    const Commands& k = f.ws.commands;
    EXPECT_TRUE(k.load) << c.what;
    EXPECT_EQ(k.save, c.save) << c.what;
    for (bool same : {k.addMod, k.exportMod, k.clearMods, k.showMod}) EXPECT_EQ(same, c.save) << c.what;
    EXPECT_EQ(k.copy, c.copy) << c.what;
    for (bool same : {k.remove, k.rename, k.editorButtons}) EXPECT_EQ(same, c.copy) << c.what;
    EXPECT_EQ(k.find, c.find) << c.what;
  }
}

TEST(LoadUnits, ReadsTheChosenFileAndRemembersIt) {
  Fixture f;
  f.dialogs.files.push_back(f.units);
  LoadUnits(f.ws);
  ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(f.dialogs.fileRequests[0].title, "Найдите файл \"crusaders_unit_prod11.txt\"");
  EXPECT_EQ(f.dialogs.fileRequests[0].filter, "Text files (*.txt)|*.txt");
  EXPECT_TRUE(f.dialogs.fileRequests[0].mustExist);
  EXPECT_EQ(f.ws.units.size(), 2u);
  EXPECT_EQ(f.ws.units.row(0).mark, MarkStock);
  EXPECT_EQ(f.ws.units.row(1).mark, MarkMod);
  EXPECT_EQ(f.ws.extraLines, std::vector<std::string>{"extra"});
  EXPECT_EQ(f.ws.UnitFileName, f.units);
  EXPECT_EQ(f.ws.lastChosenUnitFile, f.units);
  EXPECT_TRUE(f.ws.commands.save);
}

TEST(LoadUnits, CancelLeavesEverythingAsItWas) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  f.ws.units.row(1).unit->Fields.set(1, "edited");
  LoadUnits(f.ws);  // the dialog is cancelled (empty queue)
  EXPECT_EQ(f.ws.units.size(), 2u);
  EXPECT_EQ(f.ws.units.row(1).unit->Fields[1], "edited");
  EXPECT_EQ(f.ws.extraLines.size(), 1u);
  EXPECT_EQ(f.ws.UnitFileName, f.units);
}

TEST(LoadUnits, AsksBeforeDroppingEdits) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  f.ws.units.row(1).unit->Modified = true;
  f.ws.units.row(0).unit->Fields.set(1, "kept");
  f.dialogs.answers.push_back(Answer::No);
  f.dialogs.files.push_back(f.units);
  LoadUnits(f.ws);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Юниты в списке были отредактированы: \"Pikeman\"! Загрузить другой файл без сохранения правок ?");
  EXPECT_TRUE(f.dialogs.fileRequests.empty());
  EXPECT_EQ(f.ws.units.row(0).unit->Fields[1], "kept");

  f.dialogs.answers.push_back(Answer::Yes);
  LoadUnits(f.ws);
  EXPECT_EQ(f.ws.units.row(0).unit->Fields[1], "");
  EXPECT_FALSE(f.ws.units.row(1).unit->Modified);
}

TEST(LoadUnits, UnreadableFileIsReportedAndLeavesAnEmptyList) {
  Fixture f;
  f.dialogs.files.push_back(f.dir.file("game/missing.txt"));
  LoadUnits(f.ws);
  ASSERT_EQ(f.dialogs.texts(MessageKind::Error).size(), 1u);
  EXPECT_NE(f.dialogs.texts(MessageKind::Error)[0].find("missing.txt"), std::string::npos);
  EXPECT_TRUE(f.ws.units.empty());
  EXPECT_FALSE(f.ws.commands.save);
}

TEST(CloseQuery, AsksOnceNamingTheFirstModifiedUnit) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  EXPECT_TRUE(CloseQuery(f.ws));
  EXPECT_TRUE(f.dialogs.shown.empty());
  f.ws.units.row(0).unit->Modified = true;
  f.ws.units.row(1).unit->Modified = true;
  f.dialogs.answers = {Answer::No};
  EXPECT_FALSE(CloseQuery(f.ws));
  f.dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(CloseQuery(f.ws));
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Юниты в списке были отредактированы: \"Archer\"! Закрыть редактор всё равно ?");
}

}  // namespace vh
