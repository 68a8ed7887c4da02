#pragma once
// The files of a roster that are no unit's: the unit file, the three companion files and
// the building production file below the game folder, and the settings file. No unit
// owns them, whatever its name, and no new unit may be named like them.
//
// And the ownership of the units' files within the unit list: a file belongs to the
// listed unit with the longest name that the search rule matches it to.
#include <string>
#include <vector>

#include "catalogue/unitlist.h"
#include "catalogue/workspace.h"
#include "filesets/ownership.h"

namespace vh {

// Below the game folder (or a mod folder), as the formats name them.
inline constexpr const char* kDescriptionsFile = "Loc\\Eng\\Descriptions.txt";
inline constexpr const char* kNamesFile = "Loc\\Eng\\names.txt";
inline constexpr const char* kDeadPagesFile = "Textures\\Men\\deadpage coords.txt";
inline constexpr const char* kBuildProductionFile = "crusader_build_prod13.txt";

// The backup name of a companion file: its extension replaced by "old". (Its temporary
// file has a hidden name of the process that writes it, which no search lists.)
std::string companionBackupName(const std::string& path);

struct RosterFile {
  std::string path;
  std::string what;  // for messages: "файл юнитов", "резервная копия файла описаний юнитов", ...
};
// The companion files below folder with their backup names.
std::vector<RosterFile> CompanionFiles(const std::string& folder);
std::vector<std::string> CompanionFilePaths(const std::string& folder);
// Every file of the loaded roster that belongs to no unit: the unit file and its backup,
// the companion files with their backups, the building production file and the
// settings file.
std::vector<RosterFile> RosterFilesOf(const Workspace& ws);
std::vector<std::string> RosterFiles(const Workspace& ws);
// The places below the game folder that belong to no unit (search folders, the folders
// holding them, the roster's files).
SharedPlaces SharedPlacesOf(const Workspace& ws);

// Every listed unit's name, for the question which of them owns a file (names are file
// text, converted for the comparison with file names).
UnitOwners OwnersOf(const UnitList& units);
// Every unit keeps only the files it owns: a file that a longer listed name matches
// (NAMEX_w.bif in the list of NAME, when NAMEX is listed) leaves its list.
void KeepOwnedFiles(UnitList& units);
// The same for one unit's files (name: file text) against the given owners.
void KeepOwnedFiles(const UnitOwners& owners, const std::string& name, std::vector<std::string>& files);

}  // namespace vh
