// The load and save steps of the companion files and the change handlers of their fields.
#include "companions/companions.h"

#include "companions/rewrite.h"

#include "catalogue/edits.h"
#include "platform/fs.h"

namespace vh {

void ReadCompanionFiles(Workspace& ws, const std::string& folder, LoadRecord* record) {
  using namespace companion;
  ReadDescriptionEntries(ws, folder + kDescriptionsFile, record ? &record->descriptions : nullptr);
  ReadNameEntries(ws, folder + kNamesFile, record ? &record->screenNames : nullptr,
                  record ? &record->groupNames : nullptr);
  ReadDeadPageEntries(ws, folder + kDeadPagesFile, record ? &record->deadPages : nullptr);
}

namespace {

// A companion file that is missing while its backup is there: lost by a crash or by hand,
// not a file the game never had. Its texts are in the backup only, so neither the load nor a
// save may take it for an absent file: the load warns, a save leaves it alone and says so.
bool onlyInBackup(const std::string& path, std::string& backup) {
  if (fs::exists(path)) return false;
  backup = fs::resolve(companionBackupName(path));
  return fs::isFile(backup);
}

}  // namespace

void WarnMissingCompanionFiles(Workspace& ws, const std::string& folder) {
  std::string backup;
  for (const char* file : {kDescriptionsFile, kNamesFile, kDeadPagesFile}) {
    const std::string path = folder + file;
    if (onlyInBackup(path, backup))
      ws.dialogs.warn("Файл " + quoted(path) + " не найден, но есть его резервная копия " + quoted(backup) +
                      ". Тексты из неё не прочитаны. Восстановите файл из резервной копии (переименуйте её) "
                      "и загрузите список заново.");
  }
}

void WriteCompanionFiles(Workspace& ws, const std::string& folder) {
  // Below the game folder only, and never through a folder link there.
  fs::WriteArea area(folder);
  std::string backup;
  for (const char* file : {kDescriptionsFile, kNamesFile, kDeadPagesFile}) {
    const std::string path = folder + file;
    // A file that the load did not read to its end is left as it is: its entries past the
    // failure are not in memory, and rewriting it would drop them.
    if (RefuseUnreadFile(ws, path)) continue;
    if (onlyInBackup(path, backup)) {
      ws.dialogs.error("Файл " + quoted(path) + " не записан: его нет, а его резервная копия " + quoted(backup) +
                       " осталась. Восстановите файл из резервной копии и загрузите список заново.");
      continue;
    }
    if (file == kDescriptionsFile)
      WriteDescriptions(ws, path);
    else if (file == kNamesFile)
      WriteNames(ws, path);
    else
      WriteDeadPages(ws, path);
  }
}

void FillCommonFiles(Workspace& ws) {
  if (ws.UnitFileName.empty()) return;
  const std::string folder = ws.gameFolder();
  ws.commonFiles.clear();
  for (const char* file : {kDeadPagesFile, kBuildProductionFile, kDescriptionsFile, kNamesFile})
    ws.commonFiles.push_back(fs::resolve(folder + file));
}

namespace {

// Typing in one of the fields: one change of the selected unit, joining the keystrokes
// before it in the same field into one step.
bool changeSelected(Workspace& ws, const char* label, EditTarget::Kind kind, std::string value) {
  const int sel = ws.units.selectedIndex();
  if (sel < 0 || !ws.units.selectedUnit()) return false;
  return ChangeValues(ws, label, {ValueEdit{static_cast<std::size_t>(sel), EditTarget::of(kind), std::move(value)}},
                      EditMerge::Typing) > 0;
}

}  // namespace

void LongDescEditChange(Workspace& ws, const std::string& text) {
  changeSelected(ws, kLongDescriptionLabel, EditTarget::Kind::LongDescription, text);
}
void ShortDescEditChange(Workspace& ws, const std::string& text) {
  changeSelected(ws, kScreenNameLabel, EditTarget::Kind::ScreenName, text);
}
void ShortDescsEditChange(Workspace& ws, const std::string& text) {
  changeSelected(ws, kGroupNameLabel, EditTarget::Kind::GroupName, text);
}

void DeadPageMemoChange(Workspace& ws, const std::vector<std::string>& lines) {
  // Coordinates are not counted as an edit of the unit's values (the modified flag stays),
  // but as a change of the list (noted by the history, which takes the note back on
  // undo), so that closing without saving asks about them.
  changeSelected(ws, kDeadPagesLabel, EditTarget::Kind::DeadPages, StoredDeadPageLines(lines));
}

}  // namespace vh
