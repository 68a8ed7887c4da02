#pragma once
// Unit file discovery: the files and folders below a base folder that belong to a
// unit, found by the unit's name in each search folder.
//
// For a unit NAME an entry of a search folder belongs to it when its name begins with
// NAME (ASCII letter case ignored) and
//   - it is a plain folder (no read-only, hidden or system attribute) named exactly
//     NAME: a unit folder; a folder that carries such an attribute counts as a file;
//   - any other entry, when the text after NAME starts with "_W." or "_S." or "X"
//     (letter case ignored) or with ".": a unit file.
// Search folders are the base folder followed by each entry of the search folder list,
// joined by plain concatenation; nothing recurses into sub-folders, and a folder listed
// twice gives its matches twice. The places that belong to no unit (SharedPlaces) are
// never found.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "filesets/filetrouble.h"
#include "filesets/ownership.h"

namespace vh {

// One listing of every search folder, shared by all units of one load: each folder is
// listed once, on first use, and each unit is served from the sorted listing by a
// prefix range look-up. Results equal those of one listing per unit and folder; within
// a folder the entries come sorted by name, letter case ignored.
class UnitFileIndex {
 public:
  // baseFolder ends with a separator (or is "" for the current folder); searchDirs are
  // the entries of the settings section "Search Dirs", each normally ending with "\".
  // The search folders and the folders holding them are never found, nor the files
  // named in sharedFiles (the roster's own files).
  UnitFileIndex(std::string baseFolder, std::vector<std::string> searchDirs,
                const std::vector<std::string>& sharedFiles = {});

  // Empties and fills the lists (either may be null) with the full paths of the unit's
  // files and folders, as readable native paths (real names on disk). unitName is file
  // text (Windows-1251). True when either list is non-empty afterwards.
  bool find(const std::string& unitName, std::vector<std::string>* files,
            std::vector<std::string>* folders);

  // The files that find has handed out so far and that cannot be read, by their paths as
  // the lists hold them, with what the listing showed of them: kept at no extra cost, so
  // that a check of the roster need not look at the disk again.
  const std::unordered_map<std::string, UnitFileTrouble>& troubles() const { return troubles_; }

 private:
  struct Item {
    std::string upper;  // the name, ASCII upper-cased: the sort and look-up key
    std::string name;   // the name on disk
    bool folderCandidate = false;
    UnitFileTrouble trouble = UnitFileTrouble::None;  // as a file of a unit's set
  };
  struct Listing {
    std::string shownFolder;  // the resolved folder with its closing '/' ("" for ".")
    std::vector<Item> items;  // sorted by upper, then name
  };
  struct Search {
    std::string folder;  // the folder part of base + entry, listed
    std::string head;    // what follows the folder's last separator (normally "")
    const Listing* listing = nullptr;
  };
  const Listing& listingOf(const std::string& folder);

  std::vector<Search> searches_;
  std::map<std::string, Listing> listings_;  // by resolved folder path
  SharedPlaces shared_;
  std::unordered_map<std::string, UnitFileTrouble> troubles_;
};

// One search for one unit: lists each search folder once.
bool FindUnitFiles(const std::string& baseFolder, const std::vector<std::string>& searchDirs,
                   const std::string& unitName, std::vector<std::string>* files,
                   std::vector<std::string>* folders, const std::vector<std::string>& shared = {});

}  // namespace vh
