#pragma once
// The data of the main window besides its controls: the unit list, the extra lines,
// the seven settings lists, the file names and the state of the commands and
// selectors. Every operation of the editor works on one Workspace; the gui shows it.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalogue/unitlist.h"
#include "platform/dialogs.h"

namespace vh {

struct SettingsLists {
  std::vector<std::string> searchDirs;   // [Search Dirs]
  std::vector<std::string> buildings;    // [Building list]
  std::vector<std::string> factions;     // [Faction list]
  std::vector<std::string> provinces;    // [Provincial list]
  std::vector<std::string> stockUnits;   // [Default Units List]
  std::vector<std::string> specialities; // [Unit Speciality]
  std::vector<std::string> filters;      // [Unit Filters]
};

// The stock unit list as a set, for the stock test of many names in a row: one
// case-blind hash look-up per name instead of a pass over the list.
class StockNames {
 public:
  explicit StockNames(const std::vector<std::string>& stockUnits);
  bool contains(std::string_view name) const;

 private:
  struct Hash {
    std::size_t operator()(std::string_view s) const;
  };
  struct Equal {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_set<std::string_view, Hash, Equal> names_;  // views into the settings list
};

// Enabled state of the window's commands, as UpdateCommands sets it.
struct Commands {
  bool load = true;
  bool save = false;
  bool copy = false;
  bool find = false;
  bool addMod = false;
  bool exportMod = false;
  bool clearMods = false;
  bool showMod = false;
  bool remove = false;
  bool rename = false;
  bool editorButtons = false;  // the thirteen small buttons of the property editor
  bool operator==(const Commands&) const = default;
};

// An editable selector: its fixed items, the chosen item and the text shown.
struct Selector {
  std::vector<std::string> items;
  int index = -1;
  std::string text;
};

class Workspace {
 public:
  explicit Workspace(Dialogs& dialogs) : dialogs(dialogs) {}

  Dialogs& dialogs;
  UnitList units;
  std::vector<std::string> extraLines;
  SettingsLists settings;
  std::string ModFileName;
  std::string UnitFileName;
  // The file last chosen in the open dialog of the unit production file.
  std::string lastChosenUnitFile;
  std::string caption;
  // The rows of the common file list on the tab of additional editors.
  std::vector<std::string> commonFiles;

  Selector factionSelector;  // "Показать юниты фракции:"
  Selector filterSelector;   // "Отметить юниты в списке:"
  int factionImage = -1;     // the large shield beside the faction selector

  Commands commands;
  // The separator of the user's locale, for numbers read from and shown in fields.
  char decimalSeparator = '.';

  // The folder part of UnitFileName with its closing separator.
  std::string gameFolder() const;
};

}  // namespace vh
