#pragma once
// The data every subsystem works on: the unit list, the extra lines, the seven
// settings lists and the file names. The state of the window itself (commands,
// selectors, caption, what the editor shows) lives in app/window.h.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalogue/history.h"
#include "catalogue/loadrecord.h"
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
  // The projectile types the parameters dialog offers: [Projectile Type], or the built-in
  // names when there is no settings file.
  std::vector<std::string> projectileTypes;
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

class Workspace {
 public:
  explicit Workspace(Dialogs& dialogs) : dialogs(dialogs) {}

  Dialogs& dialogs;
  UnitList units;
  // Every edit of the units' values since the load, for undo and redo.
  EditHistory history;
  std::vector<std::string> extraLines;
  SettingsLists settings;
  std::string ModFileName;
  std::string UnitFileName;
  // The settings file read at start-up (it may be missing): a roster file that no unit
  // may own.
  std::string settingsFile;
  // The file last chosen in the open dialog of the unit production file.
  std::string lastChosenUnitFile;
  // The rows of the common file list on the tab of additional editors.
  std::vector<std::string> commonFiles;

  // The separator of the user's locale, for numbers read from and shown in fields.
  char decimalSeparator = '.';

  // The folder part of UnitFileName with its closing separator.
  std::string gameFolder() const;

  // The files (the unit file, companion files) that the last load found but could not
  // read to their end. What was read of them is in memory, the rest is not, so a save
  // must not write them: it would keep only the part that was read. A new load starts
  // the list afresh.
  std::vector<std::string> unreadFiles;
  // What the last load saw of the companion files and the units' files, for the check.
  LoadRecord loadRecord;
  void markUnread(const std::string& path);
  bool wasUnread(const std::string& path) const;
};

// For a save: true, after an error box naming the file, when the last load did not read
// the file at path to its end; the caller then leaves the file as it is.
bool RefuseUnreadFile(Workspace& ws, const std::string& path);

}  // namespace vh
