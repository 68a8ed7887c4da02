// Synthetic game installs of any size, for tests and benchmarks.
//
// Everything written here is invented and deterministic: the same plan gives
// the same bytes on every run and every platform (no std:: random
// distributions, whose output differs between standard libraries).
// Text is plain ASCII except the "no filter" item of the settings file, which
// is Windows-1251 Cyrillic like the rest of the program's user-visible texts.
#pragma once

#include <string>
#include <vector>

namespace vh::synthetic {

struct InstallPlan {
  int units = 40;            // number of unit pairs
  int searchFolders = 3;     // number of search folders listed in [Search Dirs]
  int filesPerFolder = 10;   // entries per search folder: unit files, unit folders, unrelated files
  unsigned seed = 1;         // deterministic output for a given plan
  bool companions = true;    // write Loc/Eng/Descriptions.txt, Loc/Eng/names.txt, Textures/Men/deadpage coords.txt
  int fieldCount = 52;       // fields per unit (52 normal; 50 as in mod files)
  // Another version of the same roster: this many units, spread evenly (unit
  // k * units / variedUnits for k = 0, 1, ...), differ from the plan's roster without it,
  // in turn by their cost (field 2), their MELEE_BONUS, their description, their
  // dead-page lines, or their name (variedName: the unit is then only in one of the two).
  int variedUnits = 0;
};

// The name a varied unit bears instead of its own: "Vari" in place of "Unit".
std::string variedName(const std::string& name);

// The fields of one unit, as the generated files write them on two lines (fields 0 to 30,
// then from OUTFLANKING_FORCE on). The values depend only on name and index. fieldCount must
// be at least 32 (the second line starts at field 31); fields beyond 52 are empty.
std::vector<std::string> unitFields(const std::string& name, int index, int fieldCount = 52);

// Bytes of a whole unit production file: two header lines, the "DATA START"
// line with fieldCount-1 TABs, the unit pairs (every line ends with CR LF, the
// first line of a pair with TAB CR LF), an empty line and a short tail.
// The unit of names[i] gets index i + 1.
std::string unitProductionFile(const std::vector<std::string>& names, int fieldCount = 52);

// Unit names for a plan: "Unit0001_Spearmen" style, ASCII, unique, and no
// name is a prefix of another. Index i + 1 for the i-th name.
std::vector<std::string> unitNames(const InstallPlan&);

// Faction labels used in field 28 of the units and listed in the settings
// file after NO_FACTION and ALL_FACTIONS.
const std::vector<std::string>& factionLabels();

// The search folders of an install with `count` folders: relative paths as
// listed in [Search Dirs] (backslashes, closing backslash) and as created on
// disk (forward slashes, no closing slash). The two differ in letter case for
// the second folder, as a game folder copied from Windows may.
struct SearchFolder {
  std::string iniPath;   // e.g. "Textures\\Men_Flags\\"
  std::string diskPath;  // e.g. "Textures/men_FLAGS"
};
std::vector<SearchFolder> searchFolders(int count);

// True for the names (indices into unitNames) that the settings file of
// writeInstall lists as stock units: every even index (0, 2, 4, ...).
// The stock name of index 2 is written in upper case in the settings file.
bool isStockIndex(int i);

// Writes a whole install below root (created if missing):
//   crusaders_unit_prod11.txt, RUDad.INI (all eight sections),
//   the companion files (when plan.companions), and the search folders with
//   unit files, unit folders (each holding one file) and unrelated files.
// Returns the path of the unit production file.
std::string writeInstall(const std::string& root, const InstallPlan&);

}  // namespace vh::synthetic
