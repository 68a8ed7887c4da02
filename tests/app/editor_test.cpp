/*
 * Tests the main window's unit-file workflow. It covers creating the form from an INI file,
 * enabling commands, loading a unit file with its confirmations, filling the editor and picture
 * boxes on selection, storing edited fields, and the close question. `Fixture` writes a unit file
 * and settings into a temporary directory and runs `FormCreate`. `SelectionFixture` builds three
 * units in memory without any file. `ScriptedDialogs` hands out queued answers and file names and
 * records every message and file request, which the tests then inspect. A one-pixel picture
 * library, driven through a test clipboard, lets the picture tests tell which file each picture
 * box was loaded from.
 */
#include <gtest/gtest.h>

#include "app/window.h"
#include "app/editor.h"
#include "catalogue/columns.h"
#include "app/unitactions.h"
#include "companions/companions.h"
#include "editing/fieldcontrols.h"
#include "catalogue/reader.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// A header, the `DATA START` marker, two units with a stray `extra` line between them. The load
// test expects these as two rows, the first marked `MarkStock` and the second `MarkMod`, with
// `extra` kept in `extraLines`.
const char* kUnits =
    "header\r\nDATA START\t\r\n"
    "Archer\t\t\r\nOUTFLANKING_FORCE\r\n"
    "extra\r\n"
    "Pikeman\t\t\r\nOUTFLANKING_FORCE\r\n";

// Members are built in declaration order, so `dir` exists before `units` is written into it, and
// `dialogs` exists before `ws` takes it.
struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  // The returned path is what later tests compare with `UnitFileName`, `lastChosenUnitFile` and
  // the caption.
  std::string units = dir.write("game/crusaders_unit_prod11.txt", kUnits);

  // The INI holds only a default-units section, so no dialog is queued or shown during
  // `FormCreate`.
  Fixture() { FormCreate(ws, dir.write("RUDad.INI", "[Default Units List]\r\n1=archer\r\n")); }
};

}  // namespace

TEST(FormCreate, SettingsListsAndSelectors) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  // The `3=` entry yields an empty faction rather than being skipped, and `2=x=y` keeps everything
  // after the first `=` as the value.
  FormCreate(ws, dir.write("RUDad.INI",
                           "[Faction list]\r\n1=ALL_FACTIONS\r\n2=NO_FACTION\r\n3=\r\n"
                           "[Unit Filters]\r\n1=Нет фильтра\r\n2=x=y\r\n"
                           "[Search Dirs]\r\n1=Textures\\Men\\\r\n"));
  EXPECT_EQ(ws.settings.factions, (std::vector<std::string>{"ALL_FACTIONS", "NO_FACTION", ""}));
  EXPECT_EQ(ws.settings.searchDirs, std::vector<std::string>{"Textures\\Men\\"});
  EXPECT_EQ(ws.factionSelector.items, ws.settings.factions);
  EXPECT_EQ(ws.factionSelector.index, 0);
  EXPECT_EQ(ws.filterSelector.items[1], "x=y");
  // The filter drop-down opens on its first item's text, while the faction drop-down opens on
  // index 0.
  EXPECT_EQ(ws.filterSelector.text, ws.filterSelector.items[0]);
  EXPECT_EQ(ws.commands, Commands{});  // only "Загрузить"
  EXPECT_TRUE(dialogs.shown.empty());

  MainWindow none(dialogs);
  // A missing INI is not an error: the lists stay empty, the faction index is -1 and the caption
  // keeps `kAppTitle`.
  FormCreate(none, dir.file("absent/RUDad.INI"));
  EXPECT_TRUE(none.settings.factions.empty());
  EXPECT_EQ(none.factionSelector.index, -1);
  EXPECT_EQ(none.caption, kAppTitle);
}

TEST(UpdateCommands, FollowsListSelectionAndFileName) {
  Fixture f;
  // Read across the rows: `save` needs rows and a file name, `copy` needs a selection, and `find`
  // needs rows only.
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
    // One `Fixture` serves every case, so the list is emptied before each case builds its own
    // state.
    f.ws.units.clear();
    if (c.loaded) LoadUnitsFrom(f.ws, f.units);
    if (!c.fileName) f.ws.UnitFileName.clear();
    // An empty name stands for "no file", which alone turns `save` off in the last case.
    f.ws.UnitFileName = c.fileName ? f.units : "";
    // -1 means no selected row.
    f.ws.units.select(c.selected);
    UpdateCommands(f.ws);
    const Commands& k = f.ws.commands;
    EXPECT_TRUE(k.load) << c.what;
    EXPECT_EQ(k.save, c.save) << c.what;
    // These four commands must always switch together with `save`.
    for (bool same : {k.addMod, k.exportMod, k.clearMods, k.showMod}) EXPECT_EQ(same, c.save) << c.what;
    EXPECT_EQ(k.copy, c.copy) << c.what;
    // These three must always switch together with `copy`.
    for (bool same : {k.remove, k.rename, k.editorButtons}) EXPECT_EQ(same, c.copy) << c.what;
    EXPECT_EQ(k.find, c.find) << c.what;
  }
}

TEST(LoadUnits, ReadsTheChosenFileAndRemembersIt) {
  Fixture f;
  // The scripted open dialog returns this path for the single request it receives.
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
  // Both the current file and the last chosen file are set from the dialog's answer.
  EXPECT_EQ(f.ws.UnitFileName, f.units);
  EXPECT_EQ(f.ws.lastChosenUnitFile, f.units);
  EXPECT_TRUE(f.ws.commands.save);
}

TEST(LoadUnits, CancelLeavesEverythingAsItWas) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  // A marker value that a reload would overwrite, so its survival proves nothing was read.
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
  // Only row 1 is flagged as modified, so the question names `Pikeman` alone; row 0's changed
  // field does not count without the flag.
  f.ws.units.row(1).unit->Modified = true;
  f.ws.units.row(0).unit->Fields.set(1, "kept");
  f.dialogs.answers.push_back(Answer::No);
  f.dialogs.files.push_back(f.units);
  LoadUnits(f.ws);
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Юниты в списке были отредактированы: \"Pikeman\"! Загрузить другой файл без сохранения правок ?");
  // Answering No stops before the file dialog, so the path queued above is still waiting.
  EXPECT_TRUE(f.dialogs.fileRequests.empty());
  EXPECT_EQ(f.ws.units.row(0).unit->Fields[1], "kept");

  // Yes lets the load go on and take the path left in the queue since the first call, so the
  // reload replaces row 0's `kept` with the file's empty field.
  f.dialogs.answers.push_back(Answer::Yes);
  LoadUnits(f.ws);
  EXPECT_EQ(f.ws.units.row(0).unit->Fields[1], "");
  EXPECT_FALSE(f.ws.units.row(1).unit->Modified);
}

TEST(LoadUnits, UnreadableFileIsReportedAndLeavesAnEmptyList) {
  Fixture f;
  // The path points at a file that was never written.
  f.dialogs.files.push_back(f.dir.file("game/missing.txt"));
  LoadUnits(f.ws);
  ASSERT_EQ(f.dialogs.texts(MessageKind::Error).size(), 1u);
  // The error message must name the file that failed.
  EXPECT_NE(f.dialogs.texts(MessageKind::Error)[0].find("missing.txt"), std::string::npos);
  EXPECT_TRUE(f.ws.units.empty());
  EXPECT_FALSE(f.ws.commands.save);
}

TEST(LoadUnits, CaptionNamesTheFile) {
  Fixture f;
  EXPECT_EQ(f.ws.caption, kAppTitle);
  LoadUnitsFrom(f.ws, f.units);
  // After a load the caption becomes the title with the loaded path appended in square brackets.
  EXPECT_EQ(f.ws.caption,
            "\"Varnholt\" Units Editor for MOD builders by Quillon (SKELDRAM addon ONLY) : [" + f.units + "]");
}

// Two units, the second mounted: what the editor shows through a selection sequence.
struct SelectionFixture {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  SelectionFixture() {
    for (const char* name : {"Archer", "Lancer", "Pikeman"}) {
      auto u = std::make_unique<TVRHUnit>();
      // Every unit gets 52 fields, so indexes up to 51 can be set or edited.
      u->Fields.assign(52, "");
      u->Fields.set(0, name);
      ws.units.add(name, std::move(u));
    }
    // The reference stays valid after the adds because the rows hold owning pointers to heap
    // units.
    TVRHUnit& lancer = *ws.units.row(1).unit;
    lancer.Fields.set(1, "CAVALRY");
    lancer.Fields.set(25, "horse");  // not an item in this letter case
    lancer.Fields.set(46, "Pikeman");
    lancer.Fields.set(20, "yes");
    // Two files sit in differently cased `Info_Pics` folders and one in `review_panel`; the
    // picture test expects the preview to come from the later `lancer2` file.
    lancer.Files = {"/g/Textures/Men/Info_Pics/lancer.bif", "/g/review_panel/lancer.bif",
                    "/g/Textures/Men/INFO_PICS/lancer2.bif"};
    lancer.Folders = {"/g/Textures/Men/lancer"};
    lancer.LongDescription = "Riders";
    lancer.DeadPageLines = {"1 2 3 4", ""};
    ws.UnitFileName = "/g/crusaders_unit_prod11.txt";
  }
  // Finds a control by its name in `fieldControls()` and returns the value at the same index in
  // `editor.controls`. An unknown name throws, so a misspelt name fails the test instead of
  // reading a wrong control.
  const ControlValue& shown(const char* name) {
    const auto& table = fieldControls();
    for (std::size_t i = 0; i < table.size(); ++i)
      if (std::string(table[i].name) == name) return ws.editor.controls[i];
    throw std::runtime_error(name);
  }
};

TEST(SelectUnit, FillsTheEditorAndTheCommands) {
  SelectionFixture f;
  SelectUnit(f.ws, 1);
  EXPECT_EQ(f.ws.units.selectedIndex(), 1);
  EXPECT_TRUE(f.ws.commands.copy && f.ws.commands.editorButtons);
  EXPECT_EQ(f.shown("Edit1").text, "Lancer");
  EXPECT_EQ(f.shown("ComboBox1").index, 1);   // "CAVALRY": the drop-down opens on it
  EXPECT_EQ(f.shown("ComboBox4").text, "horse");
  EXPECT_EQ(f.shown("ComboBox4").index, -1);  // letter case counts
  EXPECT_EQ(f.shown("ComboBox2").index, -1);  // empty text, no item
  EXPECT_TRUE(f.shown("CheckBox1").checked);
  // The dismount choices are the other units' names in list order, the selected unit excluded;
  // `Pikeman` in field 46 is therefore index 1.
  EXPECT_EQ(f.ws.editor.dismountItems, (std::vector<std::string>{"Archer", "Pikeman"}));
  EXPECT_EQ(f.shown("ComboBox9").index, 1);
  EXPECT_EQ(f.ws.editor.unitFolders, std::vector<std::string>{"/g/Textures/Men/lancer"});
  EXPECT_EQ(f.ws.editor.longDescription, "Riders");
  EXPECT_EQ(f.ws.editor.deadPageLines, (std::vector<std::string>{"1 2 3 4", ""}));
  // Filling the editor from the unit must not count as an edit.
  EXPECT_FALSE(f.ws.units.row(1).unit->Modified);

  // Another row: the old one is cleared first, and an unmounted unit offers no choices.
  SelectUnit(f.ws, 0);
  EXPECT_EQ(f.shown("Edit1").text, "Archer");
  EXPECT_FALSE(f.shown("CheckBox1").checked);
  EXPECT_TRUE(f.ws.editor.dismountItems.empty());
  EXPECT_TRUE(f.ws.editor.unitFolders.empty());
  EXPECT_TRUE(f.ws.editor.deadPageLines.empty());

  // Losing the selection empties the controls; the choices stay.
  SelectUnit(f.ws, 1);
  SelectUnit(f.ws, -1);
  EXPECT_EQ(f.ws.units.selectedIndex(), -1);
  EXPECT_FALSE(f.ws.commands.copy || f.ws.commands.editorButtons);
  EXPECT_EQ(f.shown("Edit1").text, "");
  EXPECT_EQ(f.shown("ComboBox1").index, -1);
  EXPECT_TRUE(f.ws.editor.unitFiles.empty());
  EXPECT_EQ(f.ws.editor.longDescription, "");
  EXPECT_EQ(f.ws.editor.dismountItems, (std::vector<std::string>{"Archer", "Pikeman"}));
}

namespace {
// A picture library inside the test: every picture is one pixel, red for a path that
// holds "lancer2", blue for any other.
std::string testClipboardText;
// Shared by the frame below, so whatever `testParse` writes here is what every returned bitmap
// shows.
uint32_t testPixel = 0;
VhBifBitmap testFrame{1, 1, &testPixel};
VhBifBitmap* testGetBmp() { return &testFrame; }
// Reacts only to text that begins with the load command (`rfind` at position 0 is a prefix test),
// and colours the pixel according to the path named in it.
void testParse() {
  if (testClipboardText.rfind("BIF_LoadFromFile '", 0) == 0)
    testPixel = testClipboardText.find("lancer2") != std::string::npos ? 0xFFFF0000 : 0xFF0000FF;
}
// Forwards the bridge's text to `testParse` through the global and leaves the saved contents
// alone.
struct TestClipboard : Clipboard {
  void setText(const std::string& text) override { testClipboardText = text; }
  void saveContents() override {}
  void restoreContents() override {}
};
}  // namespace

TEST(SelectUnit, ShowsTheSelectedUnitsPicturesAndNoOneElses) {
  SelectionFixture f;
  PictureBridge bridge;
  // Replaces a real library with the two test functions, so no library is loaded.
  bridge.attach(testGetBmp, testParse);
  TestClipboard clipboard;
  // The window uses these only through the pointers, and both objects must outlive every
  // `SelectUnit` call below.
  f.ws.pictureBridge = &bridge;
  f.ws.clipboard = &clipboard;
  const PictureBox& preview = f.ws.pictures.PreviewImage;
  const PictureBox& icon = f.ws.pictures.InfoIconImage;

  SelectUnit(f.ws, 1);
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(preview.bitmap.pixel(0, 0), 0xFFFF0000u);  // the later of the two previews
  ASSERT_FALSE(icon.empty());
  // Blue means the icon came from a path without `lancer2`.
  EXPECT_EQ(icon.bitmap.pixel(0, 0), 0xFF0000FFu);

  SelectUnit(f.ws, 0);  // a unit without pictures
  EXPECT_TRUE(preview.empty());
  EXPECT_TRUE(icon.empty());

  SelectUnit(f.ws, 1);
  SelectUnit(f.ws, -1);  // no unit, no picture
  EXPECT_TRUE(preview.empty());
  EXPECT_TRUE(icon.empty());
}

TEST(SelectUnit, WithoutThePictureLibraryEverythingElseIsShownSilently) {
  SelectionFixture f;
  PictureBridge bridge;
  // Starting with a library name that cannot be found leaves the bridge without a picture source.
  bridge.start("vh-no-such-picture-library");
  TestClipboard clipboard;
  f.ws.pictureBridge = &bridge;
  f.ws.clipboard = &clipboard;
  // A sentinel value: if the window wrote any command to the clipboard, this text would change.
  testClipboardText = "untouched";
  SelectUnit(f.ws, 1);
  EXPECT_EQ(f.shown("Edit1").text, "Lancer");
  EXPECT_EQ(f.ws.editor.unitFiles.size(), 3u);
  EXPECT_EQ(f.ws.editor.longDescription, "Riders");
  EXPECT_TRUE(f.ws.pictures.PreviewImage.empty());
  EXPECT_TRUE(f.ws.pictures.InfoIconImage.empty());
  EXPECT_EQ(testClipboardText, "untouched");
  // A missing library produces no message either.
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(ChangeEditorFields, TheEditorShowsWhatWasStored) {
  SelectionFixture f;
  EXPECT_FALSE(ChangeEditorFields(f.ws, 3, ControlKind::Edit, "9", false));  // nothing selected
  SelectUnit(f.ws, 1);
  // Tag 3 edits field index 2 (shown as `Edit2`), and the tab is stored as a space: `"1\t2"`
  // becomes `"1 2"`.
  EXPECT_TRUE(ChangeEditorFields(f.ws, 3, ControlKind::Edit, "1\t2", false));
  EXPECT_EQ(f.ws.units.row(1).unit->Fields[2], "1 2");
  EXPECT_EQ(f.shown("Edit2").text, "1 2");
  EXPECT_TRUE(f.ws.units.row(1).unit->Modified);
  // Tag 26 is field 25; `HORSE` matches item 2 exactly, whereas the earlier lowercase `horse`
  // matched none.
  EXPECT_TRUE(ChangeEditorFields(f.ws, 26, ControlKind::Selector, "HORSE", false));
  EXPECT_EQ(f.shown("ComboBox4").index, 2);
}

TEST(CloseQuery, AsksOnceNamingTheFirstModifiedUnit) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  // With no unit flagged, closing is allowed without any question.
  EXPECT_TRUE(CloseQuery(f.ws));
  EXPECT_TRUE(f.dialogs.shown.empty());
  f.ws.units.row(0).unit->Modified = true;
  f.ws.units.row(1).unit->Modified = true;
  // Cancel keeps the window open; Discard closes it without saving.
  f.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(CloseQuery(f.ws));
  f.dialogs.answers = {Answer::Discard};
  EXPECT_TRUE(CloseQuery(f.ws));
  ASSERT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(f.dialogs.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(f.dialogs.shown[0].buttons, Buttons::SaveDiscardCancel);
  // Both rows are flagged, but only the first, `Archer`, is named.
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Юниты в списке были отредактированы: \"Archer\"! Закрыть редактор всё равно ?");
}

// A unit deleted with its files, dead-page lines edited: the unit file still lists what
// the disk no longer holds, so closing and loading ask, name what changed, and
// "Сохранить" in the close question writes it all.
TEST(CloseQuery, AsksAboutChangesOfTheListAndSavesThem) {
  Fixture f;
  LoadUnitsFrom(f.ws, f.units);
  SelectUnit(f.ws, 1);
  // Confirms the deletion; the recorded dialogs are then cleared so only the close question is
  // counted.
  f.dialogs.answers = {Answer::Yes};
  DeleteUnitBtnClick(f.ws);
  ASSERT_EQ(f.ws.units.size(), 1u);
  f.dialogs.shown.clear();
  f.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(CloseQuery(f.ws));
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, "Изменения списка юнитов не сохранены (удалено юнитов: 1). Закрыть редактор всё равно ?");

  SelectUnit(f.ws, 0);
  DeadPageMemoChange(f.ws, {"1 2 3 4"});
  f.dialogs.shown.clear();
  // A file is queued, but the check below shows it is never requested because the question
  // defaults to No.
  f.dialogs.files = {f.units};
  LoadUnits(f.ws);  // answered No: Enter never drops the work
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Изменения списка юнитов не сохранены (удалено юнитов: 1, изменены координаты дохлых юнитов: 1). "
            "Загрузить другой файл без сохранения правок ?");
  EXPECT_EQ(f.dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);
  EXPECT_TRUE(f.dialogs.fileRequests.empty());

  // Flags `Archer` as modified, so the next question adds the edited-units line after the list
  // changes.
  ChangeEditorFields(f.ws, 3, ControlKind::Edit, "7", false);
  f.dialogs.shown.clear();
  f.dialogs.answers = {Answer::Save, Answer::No};  // the save's own question declined: the window stays
  EXPECT_FALSE(CloseQuery(f.ws));
  EXPECT_EQ(f.dialogs.shown[0].text,
            "Изменения списка юнитов не сохранены (удалено юнитов: 1, изменены координаты дохлых юнитов: 1).\r\n"
            "Юниты в списке были отредактированы: \"Archer\"! Закрыть редактор всё равно ?");
  // The declined save left the unit file byte for byte as written.
  EXPECT_EQ(test::readFile(f.units), kUnits);

  // Save, then Yes to the save's own question: the file is rewritten without the deleted
  // `Pikeman`, and both the list changes and the unit flags are cleared.
  f.dialogs.answers = {Answer::Save, Answer::Yes};
  EXPECT_TRUE(CloseQuery(f.ws));
  EXPECT_EQ(test::readFile(f.units).find("Pikeman"), std::string::npos);
  EXPECT_FALSE(f.ws.units.unsaved());
  EXPECT_EQ(f.ws.units.unsavedUnits(), 0u);

  // With no unit left there is nothing "Сохранить" could write: Yes or No, No the default.
  SelectUnit(f.ws, 0);
  f.dialogs.answers = {Answer::Yes};
  DeleteUnitBtnClick(f.ws);
  f.dialogs.shown.clear();
  // The list is now empty; without a queued answer the close is refused.
  EXPECT_FALSE(CloseQuery(f.ws));
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);
}

TEST(ChangeEditorFields, RefreshesTheEditedRowsColumnsOnly) {
  SelectionFixture f;
  // A stale column value on every row reveals which rows get recomputed.
  for (std::size_t r = 0; r < 3; ++r) f.ws.units.row(r).columns = {"old"};
  SelectUnit(f.ws, 1);
  TVRHUnit& lancer = *f.ws.units.row(1).unit;
  lancer.Fields.set(21, "\"CHARGE_BONUS( 1 ), MELEE_BONUS( 3 ), DEFENCE_BONUS( 2 ), ARMOUR_LEVEL( 1 ), HONOUR_LEVEL( 4 )\"");
  // Fills the other fields the rating reads, so that only the cost set below moves it.
  for (auto [field, value] : {std::pair{7, "100"}, {41, "0"}, {42, "0"}, {39, "0"}, {37, "NONE"}, {40, "NO"}})
    lancer.Fields.set(static_cast<std::size_t>(field), value);
  // The cost is what the rating waits for: every edit shows at once (the columns are
  // refreshed when they are read, RowColumns).
  auto columns = [&f](std::size_t row) { return RowColumns(f.ws.units.row(row), f.ws.decimalSeparator); };
  ChangeEditorFields(f.ws, 3, ControlKind::Edit, "200", false);
  EXPECT_EQ(columns(1), (std::vector<std::string>{"1", "3", "2", "1", "4", "15.25"}));  // (3 + 2 + 2 + 0.5) * 100 / 200 + 11.5
  ChangeEditorFields(f.ws, 3, ControlKind::Edit, "400", false);
  // (3 + 2 + 2 + 0.5) * 100 / 400 + 11.5 = 13.375, shown rounded to two places.
  EXPECT_EQ(columns(1)[5], "13.38");
  ChangeEditorFields(f.ws, 3, ControlKind::Edit, "x", false);
  EXPECT_EQ(columns(1)[5], "");  // no rating for a cost that is no number
  // Rows 0 and 2 were not edited, so their stale columns stay untouched.
  EXPECT_EQ(columns(0), std::vector<std::string>{"old"});
  EXPECT_EQ(columns(2), std::vector<std::string>{"old"});
}

}  // namespace vh
