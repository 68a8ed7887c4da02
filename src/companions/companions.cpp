// The load and save steps of the companion files and the change handlers of their fields.
#include "companions/companions.h"

#include "platform/fs.h"

namespace vh {

void ReadCompanionFiles(Workspace& ws, const std::string& folder) {
  ReadDescriptions(ws, folder + kDescriptionsFile);
  ReadNames(ws, folder + kNamesFile);
  ReadDeadPages(ws, folder + kDeadPagesFile);
}

void WriteCompanionFiles(Workspace& ws, const std::string& folder) {
  // A file that the load did not read to its end is left as it is: its entries past the
  // failure are not in memory, and rewriting it would drop them.
  if (!RefuseUnreadFile(ws, folder + kDescriptionsFile)) WriteDescriptions(ws, folder + kDescriptionsFile);
  if (!RefuseUnreadFile(ws, folder + kNamesFile)) WriteNames(ws, folder + kNamesFile);
  if (!RefuseUnreadFile(ws, folder + kDeadPagesFile)) WriteDeadPages(ws, folder + kDeadPagesFile);
}

void FillCommonFiles(Workspace& ws) {
  if (ws.UnitFileName.empty()) return;
  const std::string folder = ws.gameFolder();
  ws.commonFiles.clear();
  for (const char* file : {kDeadPagesFile, kBuildProductionFile, kDescriptionsFile, kNamesFile})
    ws.commonFiles.push_back(fs::resolve(folder + file));
}

namespace {

void setText(Workspace& ws, std::string TVRHUnit::*member, const std::string& text) {
  if (TVRHUnit* unit = ws.units.selectedUnit()) {
    unit->*member = text;
    unit->Modified = true;
  }
}

}  // namespace

void LongDescEditChange(Workspace& ws, const std::string& text) {
  setText(ws, &TVRHUnit::LongDescription, text);
}
void ShortDescEditChange(Workspace& ws, const std::string& text) { setText(ws, &TVRHUnit::ScreenName, text); }
void ShortDescsEditChange(Workspace& ws, const std::string& text) { setText(ws, &TVRHUnit::GroupName, text); }

void DeadPageMemoChange(Workspace& ws, const std::vector<std::string>& lines) {
  // Coordinates are not counted as an edit of the unit, but as a change of the list,
  // so that closing without saving asks about them.
  TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit || unit->DeadPageLines == lines) return;
  unit->DeadPageLines = lines;
  ws.units.noteDeadPagesEdited(unit);
}

}  // namespace vh
