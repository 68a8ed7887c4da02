#include "app/editor.h"

#include "app/rosterlock.h"
#include "catalogue/columns.h"
#include "catalogue/reader.h"
#include "catalogue/writer.h"
#include "companions/companions.h"
#include "editing/unitparams.h"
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

// The question before unsaved work is dropped, ending with ending (the seed's question
// when units are modified, what else changed before it), or nothing when all is saved.
std::optional<std::string> unsavedQuestion(const Workspace& ws, const char* ending) {
  std::string text;
  const std::string list = ListChangesText(ws.units.changes());
  if (!list.empty()) text = "Изменения списка юнитов не сохранены (" + list + ").";
  const int row = ws.units.firstModified();
  if (row >= 0) {
    if (!text.empty()) text += "\r\n";
    text += "Юниты в списке были отредактированы: \"" + cp1251ToUtf8(ws.units.row(static_cast<std::size_t>(row)).caption) +
            "\"! " + ending;
  } else if (!text.empty()) {
    text += std::string(" ") + ending;
  } else {
    return std::nullopt;
  }
  return text;
}

}  // namespace

SettingsLists ReadSettingsLists(const std::string& settingsPath) {
  IniFile ini = IniFile::load(settingsPath);
  SettingsLists s;
  s.searchDirs = ini.sectionValues("Search Dirs");
  s.buildings = ini.sectionValues("Building list");
  s.factions = ini.sectionValues("Faction list");
  s.provinces = ini.sectionValues("Provincial list");
  s.stockUnits = ini.sectionValues("Default Units List");
  s.specialities = ini.sectionValues("Unit Speciality");
  s.filters = ini.sectionValues("Unit Filters");
  // The file just read, rather than reading it again: the built-in names stand in only
  // when there is no settings file at all.
  s.projectileTypes = fs::exists(settingsPath) ? ini.sectionValues("Projectile Type") : builtInProjectileTypes();
  return s;
}

void FormCreate(MainWindow& ws, const std::string& settingsPath) {
  ws.caption = kAppTitle;
  ws.units.clear();
  ws.UnitFileName.clear();
  ws.extraLines.clear();
  ws.settingsFile = settingsPath;

  ws.settings = ReadSettingsLists(settingsPath);
  const SettingsLists& s = ws.settings;

  fillSelector(ws.factionSelector, s.factions);
  fillSelector(ws.filterSelector, s.filters);
  UpdateCommands(ws);
}

void LoadUnits(MainWindow& ws) {
  if (auto question = unsavedQuestion(ws, "Загрузить другой файл без сохранения правок ?")) {
    if (!ws.dialogs.confirmDestructive(*question)) return;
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
  OpenUnitFile(ws, *chosen);
}

void LoadUnitsFrom(MainWindow& ws, const std::string& path) {
  // The steps belong to the units of the last load; the new ones start afresh.
  const bool hadSteps = ws.history.canUndo() || ws.history.canRedo();
  ws.history.clear(hadSteps ? "История правок очищена: загружен файл" : "");
  ws.units.clear();
  ws.listSelection.clear();
  ws.extraLines.clear();
  ws.unreadFiles.clear();
  ws.loadRecord = LoadRecord{};
  ClearEditor(ws);
  ws.caption = captionFor(path);
  if (ws.readOnly) ws.caption += " (только чтение)";
  ReadUnitFile(ws, path);
  // Companion files and the common file list (descriptions, names, dead pages).
  ReadCompanionFiles(ws, ws.gameFolder(), &ws.loadRecord);
  WarnMissingCompanionFiles(ws, ws.gameFolder());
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
  if (ws.readOnly) {
    ws.dialogs.error("Список юнитов \"" + fs::native(path) +
                     "\" открыт только для чтения: его редактирует другая программа. Изменения не сохранены.");
    return;
  }
  // A unit file that the load did not read to its end is left as it is; the companion
  // files are saved all the same.
  if (!RefuseUnreadFile(ws, path)) {
    if (fs::exists(path)) {
      if (!ws.dialogs.confirmDestructive("Переписать файл: \"" + fs::native(path) + "\"")) return;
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

std::string ListChangesText(const ListChanges& changes) {
  std::string text;
  auto add = [&text](const char* what, std::size_t count) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += what + std::string(": ") + std::to_string(count);
  };
  add("добавлено юнитов", changes.added);
  add("удалено юнитов", changes.removed);
  add("переименовано юнитов", changes.renamed);
  add("изменены координаты дохлых юнитов", changes.deadPages);
  return text;
}

bool CloseQuery(MainWindow& ws) {
  auto question = unsavedQuestion(ws, "Закрыть редактор всё равно ?");
  if (!question) return true;
  // Offered only where "Сохранить" can run; otherwise closing drops the work or not.
  UpdateCommands(ws);
  if (!ws.commands.save) return ws.dialogs.confirmDestructive(*question);
  switch (ws.dialogs.message(MessageKind::Confirmation, *question, Buttons::SaveDiscardCancel)) {
    case Answer::Save:
      SaveUnits(ws);
      // A save that failed or was not confirmed keeps the window, and what it shows.
      return !ws.units.unsaved();
    case Answer::Discard: return true;
    default: return false;
  }
}

}  // namespace vh
