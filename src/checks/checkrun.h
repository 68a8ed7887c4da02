#pragma once
// Inside the roster check: what the rules share in one run, and the rules themselves,
// each over one unit (in the order of the check table) or over the files.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/entryrules.h"
#include "checks/checks.h"
#include "editing/checklist.h"

namespace vh::checks {

// A name with its letters upper-cased, Latin and Cyrillic: two names that Windows takes
// for one file name give the same text.
std::string Folded(std::string_view name);

// File text as a message shows it: UTF-8, a control character as its picture (so a
// carriage return in a name cannot break a line of the list).
// The same in double quotes.
std::string Quoted(std::string_view fileText);

// What the rules look up in the whole roster, gathered once per run.
struct Roster {
  explicit Roster(const Workspace& ws);

  const Workspace& ws;
  // The first row bearing each caption, exactly and with letter case ignored.
  std::unordered_map<std::string_view, std::size_t> firstByCaption;
  std::unordered_map<std::string, std::size_t> firstByFolded;
  // The captions of the units whose field 25 (mount type) is empty: what "Спешивается в"
  // offers.
  std::unordered_set<std::string_view> unmounted;
  UnitNameJudge names;
  // The search folder entries that hold the icons and the preview pictures ("" when no
  // search folder does: the check is skipped).
  std::string iconFolder, previewFolder;
  // A settings list that a list editor offers: its names exactly, and by their folded text.
  struct Names {
    std::unordered_set<std::string_view> exact;
    std::unordered_map<std::string, std::string_view> folded;
  };
  const Names& listOf(ListSource source) const { return lists_[static_cast<std::size_t>(source)]; }
  // The keys of the companion files as the load found them (and the saves left them).
  std::unordered_set<std::string_view> descriptionKeys, screenNameKeys, groupNameKeys;

  // The row a name (file text) finds exactly, or -1; with letter case ignored, or -1.
  long rowOf(std::string_view name) const;
  long rowOfFolded(std::string_view name) const;

 private:
  std::vector<Names> lists_;
};

class Run {
 public:
  Run(const Workspace& ws, const std::vector<Check>& only);
  bool wants(Check check) const { return wanted_[static_cast<std::size_t>(check)]; }
  // A new finding of the unit at row (nullptr: of a file), its level from the table.
  Finding& add(Check check, const UnitRow* row, std::size_t index);
  Finding& addField(Check check, const UnitRow& row, std::size_t index, int field, std::string text);

  std::vector<Finding> findings;

 private:
  std::vector<bool> wanted_;
};

void CheckNames(Run& run, const Roster& roster, std::size_t row);
void CheckValues(Run& run, const Roster& roster, std::size_t row);
void CheckFiles(Run& run, const Roster& roster, std::size_t row);
void CheckOrphanTexts(Run& run, const Roster& roster);

}  // namespace vh::checks
