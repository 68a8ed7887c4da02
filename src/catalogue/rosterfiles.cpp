/*
 * Collects the files of a roster that no unit owns and trims each unit's file list down to the
 * files it owns. CompanionFiles puts each companion file next to its backup. RosterFilesOf adds
 * the building production file, then the unit file with its backup and the settings file when they
 * are named. The path-only variants and SharedPlacesOf hand these lists to the ownership checks.
 * KeepOwnedFiles(UnitList&) builds the owners from every caption once, then filters each unit's
 * Files against them.
 */
#include "catalogue/rosterfiles.h"

#include <algorithm>

#include "catalogue/writer.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

// The extension is whatever follows the last dot, but only when that dot lies after the last
// separator: "x\names.txt" gives "x\names.old", "C:\a.b\file" gives "C:\a.b\file.old" and
// "x\file." gives "x\file.old".
std::string withExtension(const std::string& path, const char* extension) {
  std::size_t slash = path.find_last_of("\\/");
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "." + extension;
  return path.substr(0, dot + 1) + extension;
}

}  // namespace

std::string companionBackupName(const std::string& path) { return withExtension(path, "old"); }

std::vector<RosterFile> CompanionFiles(const std::string& folder) {
  std::vector<RosterFile> out;
  const std::pair<const char*, std::string> files[] = {{kDescriptionsFile, "файл описаний юнитов"},
                                                       {kNamesFile, "файл имён юнитов"},
                                                       {kDeadPagesFile, "файл координат павших юнитов"}};
  // Each companion file comes directly before its backup, three pairs in all.
  for (const auto& [file, what] : files) {
    const std::string path = folder + file;
    out.push_back({path, what});
    out.push_back({companionBackupName(path), "резервная копия: " + what});
  }
  return out;
}

namespace {
std::vector<std::string> pathsOf(const std::vector<RosterFile>& files) {
  std::vector<std::string> out;
  for (const RosterFile& f : files) out.push_back(f.path);
  return out;
}
}  // namespace

std::vector<std::string> CompanionFilePaths(const std::string& folder) { return pathsOf(CompanionFiles(folder)); }

std::vector<RosterFile> RosterFilesOf(const Workspace& ws) {
  const std::string game = ws.gameFolder();
  std::vector<RosterFile> out = CompanionFiles(game);
  out.push_back({game + kBuildProductionFile, "файл строений"});
  // The unit file and its backup join only once a unit file is named, and the settings file only
  // when start-up recorded one.
  if (!ws.UnitFileName.empty()) {
    out.push_back({ws.UnitFileName, "файл юнитов"});
    out.push_back({BackupName(ws.UnitFileName), "резервная копия: файл юнитов"});
  }
  if (!ws.settingsFile.empty()) out.push_back({ws.settingsFile, "файл настроек"});
  return out;
}

std::vector<std::string> RosterFiles(const Workspace& ws) { return pathsOf(RosterFilesOf(ws)); }

SharedPlaces SharedPlacesOf(const Workspace& ws) {
  return SharedPlaces(ws.gameFolder(), ws.settings.searchDirs, RosterFiles(ws));
}

UnitOwners OwnersOf(const UnitList& units) {
  UnitOwners owners;
  for (const UnitRow& row : units.rows()) owners.add(cp1251ToUtf8(row.caption));
  return owners;
}

void KeepOwnedFiles(const UnitOwners& owners, const std::string& name, std::vector<std::string>& files) {
  const std::string own = asciiUpper(cp1251ToUtf8(name));
  std::string file;
  // A path leaves the list when ownerOfUpper answers true for its upper-cased bare name; file is
  // one buffer reused for every path.
  std::erase_if(files, [&](const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    // The bare name follows the last backslash or slash; a path with neither is taken whole.
    file = asciiUpper(std::string_view(path).substr(cut == std::string::npos ? 0 : cut + 1));
    // A file of this unit that a longer listed name matches is that unit's; one that its
    // own name does not match (its name was edited since) is any matching unit's.
    const bool mine = !own.empty() && file.starts_with(own) && RestBelongs(std::string_view(file).substr(own.size()));
    // Only a file that this unit's own name matches passes that name's length; any other file
    // passes 0.
    return owners.ownerOfUpper(file, false, mine ? own.size() : 0);
  });
}

void KeepOwnedFiles(UnitList& units) {
  const UnitOwners owners = OwnersOf(units);
  // Rows without a record are skipped.
  for (UnitRow& row : units.rows())
    if (row.unit) KeepOwnedFiles(owners, row.caption, row.unit->Files);
}

}  // namespace vh
