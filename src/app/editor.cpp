#include "app/editor.h"

#include "catalogue/columns.h"
#include "catalogue/reader.h"
#include "catalogue/writer.h"
#include "companions/companions.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "views/filters.h"

namespace vh {
namespace {

void fillSelector(Selector& selector, const std::vector<std::string>& items) {
  selector.items.insert(selector.items.end(), items.begin(), items.end());
  if (!selector.items.empty() && selector.index < 0) {
    selector.index = 0;
    selector.text = selector.items[0];
  }
}

// The first modified unit's caption for a question, or nothing when none is modified.
std::optional<std::string> firstModifiedCaption(const Workspace& ws) {
  int row = ws.units.firstModified();
  if (row < 0) return std::nullopt;
  return cp1251ToUtf8(ws.units.row(row).caption);
}

}  // namespace

void FormCreate(MainWindow& ws, const std::string& settingsPath) {
  ws.caption = kAppTitle;
  ws.units.clear();
  ws.UnitFileName.clear();
  ws.extraLines.clear();
  ws.settings = SettingsLists{};

  IniFile ini = IniFile::load(settingsPath);
  SettingsLists& s = ws.settings;
  s.searchDirs = ini.sectionValues("Search Dirs");
  s.buildings = ini.sectionValues("Building list");
  s.factions = ini.sectionValues("Faction list");
  s.provinces = ini.sectionValues("Provincial list");
  s.stockUnits = ini.sectionValues("Default Units List");
  s.specialities = ini.sectionValues("Unit Speciality");
  s.filters = ini.sectionValues("Unit Filters");

  fillSelector(ws.factionSelector, s.factions);
  fillSelector(ws.filterSelector, s.filters);
  UpdateCommands(ws);
}

void LoadUnits(MainWindow& ws) {
  if (auto name = firstModifiedCaption(ws)) {
    if (!ws.dialogs.confirm("Юниты в списке были отредактированы: \"" + *name +
                            "\"! Загрузить другой файл без сохранения правок ?"))
      return;
  }
  FileRequest request;
  request.title = kUnitFileTitle;
  request.filter = "Text files (*.txt)|*.txt";
  request.defaultExt = "txt";
  request.mustExist = true;
  request.initialDir = ws.gameFolder();
  std::optional<std::string> chosen = ws.dialogs.chooseFile(request);
  if (!chosen) return;
  ws.lastChosenUnitFile = *chosen;
  LoadUnitsFrom(ws, *chosen);
}

void LoadUnitsFrom(MainWindow& ws, const std::string& path) {
  ws.units.clear();
  ws.extraLines.clear();
  ws.unreadFiles.clear();
  ClearEditor(ws);
  ws.caption = captionFor(path);
  ReadUnitFile(ws, path);
  // Companion files and the common file list (descriptions, names, dead pages).
  ReadCompanionFiles(ws, ws.gameFolder());
  FillCommonFiles(ws);
  UpdateUnitColumns(ws);
  ApplyFilters(ws);
  UpdateCommands(ws);
}

void SaveUnits(MainWindow& ws) {
  if (ws.units.empty()) return;
  if (ws.UnitFileName.empty()) ws.UnitFileName = ws.lastChosenUnitFile;
  if (ws.UnitFileName.empty()) return;
  const std::string path = ws.UnitFileName;
  // A unit file that the load did not read to its end is left as it is; the companion
  // files are saved all the same.
  if (!RefuseUnreadFile(ws, path)) {
    if (fs::exists(path)) {
      if (!ws.dialogs.confirm("Переписать файл: \"" + fs::native(path) + "\"")) return;
    } else {
      ws.dialogs.inform("Файл: \"" + fs::native(path) + "\" не найден!");
    }
    WriteUnitFile(ws, path);
  }
  // The companion files are written even when the unit file refused to write for want
  // of a backup: descriptions, names, dead-page coordinates.
  WriteCompanionFiles(ws, ws.gameFolder());
  UpdateCommands(ws);
}

bool CloseQuery(MainWindow& ws) {
  auto name = firstModifiedCaption(ws);
  if (!name) return true;
  return ws.dialogs.confirm("Юниты в списке были отредактированы: \"" + *name +
                            "\"! Закрыть редактор всё равно ?");
}

}  // namespace vh
