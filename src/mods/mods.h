#pragma once
// Mods: every non-stock unit of one install packed as a mod file (the units' line pairs)
// and a folder tree laid out like the game folder, and added to another install in one
// step; the removal of all mod units at once; the mod report.
//
// The mod file holds nothing but unit line pairs. A pair is read as its two lines
// joined, which must hold exactly 49 TABs (a unit of 50 fields, as older rosters hold
// them) or 51 (a unit of today's 52 fields); the first pair that holds neither ends
// the reading. The export writes each unit's fields cut before "OUTFLANKING_FORCE"
// with a bare LF, the rest ending in CR LF.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/fieldlist.h"
#include "catalogue/workspace.h"

namespace vh {

// The TAB counts of a pair the import takes: 50 fields, or the 52 of a current roster.
inline constexpr int kModUnitTabs = 49;
inline constexpr int kModUnitTabsNow = 51;
inline constexpr bool IsModUnitFieldCount(std::size_t fields) {
  return fields == kModUnitTabs + 1 || fields == kModUnitTabsNow + 1;
}

// The unit pairs of a mod file, as far as they are valid.
struct ModFileContents {
  std::vector<FieldList> units;
  bool openFailed = false;
  bool readFailed = false;
  std::string reason;  // why opening or reading failed
};
// Reads pairs until one whose joined lines hold neither 49 nor 51 TABs (the end of the
// file reads as such a pair). A CR not followed by LF is dropped from the lines.
ModFileContents ParseModText(std::string text);
ModFileContents ReadModFile(const std::string& path);

// The bytes of a mod file for the mod units of the list, in row order. A mod unit whose
// fields hold no "OUTFLANKING_FORCE" is left out; its name goes to *leftOut.
std::string ModFileText(const Workspace& ws, std::vector<std::string>* leftOut = nullptr);

// True for a row whose unit is not a stock unit (letter case ignored).
bool IsModUnit(const StockNames& stock, const UnitRow& row);

// The full paths of the plain files directly inside folder, in the order the file
// system lists them (out is cleared first). Sub-folders, special files and names that
// would read as a path elsewhere (holding a backslash) are left out. Special files (a FIFO,
// a device, a link leading nowhere) go to *special when it is given; links to files go to
// *links instead of out when that is given.
void ListFolderFiles(const std::string& folder, std::vector<std::string>& out,
                     std::vector<std::string>* special = nullptr, std::vector<std::string>* links = nullptr);

// The part of path below folder, without a leading separator, or nothing when path
// does not lie below folder. Both are taken as the file system finds them, with "."
// and ".." parts settled, so a name can never lead out of the folder it is cut from.
std::optional<std::string> RelativeBelow(const std::string& folder, const std::string& path);
// The same in two steps, for cutting many paths from one folder: the folder settled
// once, then each path cut from it.
std::string SettledFolder(const std::string& folder);
std::optional<std::string> RelativeBelowSettled(const std::string& settledFolder, const std::string& path);

// The work of "Добавить мод" (the window's handler finishes it): the file dialog, then
// every valid pair of the mod file added as a unit with its files copied from the mod
// folder into the game folder, the mod's companion files read, and the message of how
// many units were added. Returns that number (0 also when the dialog was cancelled).
int ImportModUnits(Workspace& ws);
// The copies of one imported unit's file set (paths below the mod folder) into the
// game folder, with their questions. False when the user ended the copying.
bool CopyModFileSet(Workspace& ws, const std::vector<std::string>& files, const std::vector<std::string>& folders);

// The work of "Экспорт мода": the file dialog and question, the mod file, the mod
// units' files and folders and the three companion files copied below the mod folder.
// True when it ran to its final message.
bool ExportModUnits(Workspace& ws);

// The mod report's lines (Windows-1251) and "Показать мод" (the caller refreshes the
// commands afterwards).
std::vector<std::string> ModReportLines(const Workspace& ws);
void ShowModReport(Workspace& ws);

}  // namespace vh
