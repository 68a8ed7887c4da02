#pragma once
// Whose a found file is. The search rule matches one file to every unit whose name
// begins it (NAMEX_w.bif matches NAME by its "X" as well as NAMEX by "_w."), so a file
// belongs to the listed unit with the longest name the rule matches it to. Some places
// belong to no unit whatever their names: the search folders, every folder that holds
// one, and the files of the roster itself (the unit file, the companion files, the
// settings file). An operation on a unit's files acts only on what the unit owns.
//
// Names and paths here are UTF-8 (file names as the system gives them).
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vh {

// The search rule for one entry of a search folder: a folder belongs to a unit named
// exactly like it; any other entry to a unit whose name it goes on after with "_W.",
// "_S.", "X" or "." (ASCII letter case ignored everywhere). An empty name, or one with
// a folder separator, matches nothing.
bool MatchesUnit(std::string_view entryName, bool folder, std::string_view unitName);
// The file half of the rule: what follows the unit's name, upper-cased, lets the file
// belong to it.
bool RestBelongs(std::string_view upperRest);

// The names of the listed units, asked which of them owns an entry.
class UnitOwners {
 public:
  // name: a unit's name (UTF-8). A name listed twice (letter case ignored) counts twice.
  void add(std::string_view name);
  // Takes back one count of a name added before (the unit an operation works on).
  void remove(std::string_view name);

  struct Owner {
    std::string name;       // as first added; empty when no listed name matches
    std::size_t count = 0;  // how many listed units bear that name (letter case ignored)
    explicit operator bool() const { return count != 0; }
  };
  // The listed unit with the longest name the search rule matches the entry to; with
  // longerThan, only names longer than that many bytes are looked at (is there an owner
  // with a longer name than the unit the entry was found for?).
  Owner owner(std::string_view entryName, bool folder, std::size_t longerThan = 0) const;
  // The same for a name already upper-cased (ASCII).
  Owner ownerOfUpper(std::string_view upperEntry, bool folder, std::size_t longerThan = 0) const;

 private:
  struct Listed {
    std::string name;
    std::size_t count = 0;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Listed, Hash, std::equal_to<>> byUpper_;
  std::size_t longest_ = 0;
};

// The path as the file system has it, '/'-separated, with empty, "." and ".." parts
// settled by their text and no closing separator. Either separator is read as one, so
// that paths as Windows spells them ("C:\Game\Textures") compare with those built here.
std::string SettledPath(std::string_view path);
// One spelling of a place: the path settled by its text, ASCII letter case folded (the
// disk is not looked at). Two paths to the same place by name give the same key.
std::string PlaceKey(std::string_view path);

// The places below one base folder that belong to no unit: the search folders, the base
// folder and the given files (the roster's own), each with every folder that holds it up
// to the root. Compared by PlaceKey: by their settled path, ASCII letter case ignored.
class SharedPlaces {
 public:
  SharedPlaces() = default;
  SharedPlaces(const std::string& baseFolder, const std::vector<std::string>& searchDirs,
               const std::vector<std::string>& files);

  bool holds(std::string_view path) const;
  // The upper-cased names of the shared entries directly inside a folder (as the file
  // system has it), or null when it holds none: one look-up per listed folder.
  const std::unordered_set<std::string>* namesIn(std::string_view folder) const;

 private:
  void add(const std::string& path);
  std::unordered_map<std::string, std::unordered_set<std::string>> byFolder_;  // folder key -> names
};

}  // namespace vh
