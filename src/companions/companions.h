#pragma once
// The three companion text files of the unit production file, below the game folder:
// the long descriptions, the screen names and the fallen-unit picture coordinates.
// Each is read after the unit list is filled and rewritten on saving: the lines that
// belong to no listed unit are kept, and every listed unit gets a fresh entry at the
// end. A missing companion file is neither read nor written, and never created.
//
// Paths are built by concatenation (game folder + "Loc\\Eng\\names.txt", the names and
// the backup name in catalogue/rosterfiles.h); the file system layer resolves them
// without regard to letter case.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/rosterfiles.h"
#include "catalogue/workspace.h"
#include "platform/dialogs.h"

namespace vh {

// Each writer, once the file is written, brings the keys of that file in the workspace's
// load record up to date (see ReadCompanionFiles).

// Descriptions: ["NAME_desc"] then {"text"} (on the same line or the next).
void ReadDescriptions(Workspace& ws, const std::string& path);
void WriteDescriptions(Workspace& ws, const std::string& path);

// Names: ["NAME_Singular"] / ["NAME_Plural"] with {"text"}, into ScreenName / GroupName.
void ReadNames(Workspace& ws, const std::string& path);
void WriteNames(Workspace& ws, const std::string& path);

// Dead-page coordinates: a line holding the unit's name, then up to four lines that
// begin with a digit. A unit whose run is cut short gets a warning box.
void ReadDeadPages(Workspace& ws, const std::string& path);
void WriteDeadPages(Workspace& ws, const std::string& path);
// The warning for a unit (name as file text) whose coordinate lines are broken.
std::string deadPageWarning(const std::string& unitName);
// Whether the dead-page reader takes a line (or a unit's name) for a name line: it begins
// with a character from "A" to "z". A unit whose name is none gets no entry written.
bool IsDeadPageName(std::string_view line);


// The three reads from a folder (the game folder, or a mod folder on import), in order. A
// load's reads note in record whether each file was there and read to its end, and the
// unit name of every entry read (for the roster check).
void ReadCompanionFiles(Workspace& ws, const std::string& folder, LoadRecord* record = nullptr);
// The three writes into the game folder, in order; each goes on after another failed. A file
// that is missing while its backup exists is not written (an error box says so).
void WriteCompanionFiles(Workspace& ws, const std::string& folder);
// After a load: a warning for each companion file of the folder that is missing while its
// backup exists.
void WarnMissingCompanionFiles(Workspace& ws, const std::string& folder);
// The rows of the common file list: the dead-page file, the building production file,
// the descriptions and the names file. Left as it is while no unit file is known.
void FillCommonFiles(Workspace& ws);

// Change handlers of the text fields and the dead-page memo (texts are file text), each
// through the one change of unit values (TAB, CR and LF in a text become blanks), named
// in the history by these labels. The three fields mark the selected unit modified; the
// memo notes a change of the list instead (UnitList::deadPagesEdited). With no unit
// selected they do nothing.
inline constexpr const char* kLongDescriptionLabel = "Полное описание";
inline constexpr const char* kScreenNameLabel = "Экранное имя";
inline constexpr const char* kGroupNameLabel = "Имя группы";
inline constexpr const char* kDeadPagesLabel = "Координаты дохлого юнита";
void LongDescEditChange(Workspace& ws, const std::string& text);
void ShortDescEditChange(Workspace& ws, const std::string& text);
void ShortDescsEditChange(Workspace& ws, const std::string& text);
void DeadPageMemoChange(Workspace& ws, const std::vector<std::string>& lines);

}  // namespace vh
