#pragma once
// Pieces the unit operations share: message texts for paths, the closing report of what
// was left in place, and the question whose a path of a unit's lists is.
#include <string>
#include <vector>

#include "catalogue/workspace.h"
#include "filesets/ownership.h"
#include "platform/dialogs.h"

namespace vh::unitops {

inline constexpr const char* kCrLf = "\r\n";

inline std::string q(const std::string& text) { return "\"" + text + "\""; }

// What an operation left in place, and why, for its one closing message.
struct LeftInPlace {
  std::vector<std::string> lines;
  void add(const std::string& path, const std::string& why) { lines.push_back(quoted(path) + " - " + why); }
  void report(Dialogs& dialogs, const std::string& heading) const;
};

// The plain files directly inside a folder, as full paths, in listing order.
std::vector<std::string> filesIn(const std::string& folder);

// The stock warnings of delete and rename compare names exactly, letter case included.
bool isStock(const Workspace& ws, const std::string& caption);

// Field 0 (and a first field for a record that has none).
void setName(TVRHUnit& unit, const std::string& name);

// Whose the paths of one unit's lists are. A path belongs to the unit only when no other
// listed unit has a claim on it: a longer name that the search rule matches it to, the
// same name in other letter case, any matching name when the unit's own name does not
// match it (after its name was edited), and never a place that belongs to no unit.
class Claims {
 public:
  // self: the row of the unit the operation works on.
  Claims(const Workspace& ws, int self);
  // Why the unit must leave the path alone, or "" when it may act on it. asName: the
  // unit's name (UTF-8) the path is judged for (the new name for a rename's targets).
  std::string otherClaim(const std::string& path, bool folder, const std::string& asName) const;

 private:
  SharedPlaces shared_;
  UnitOwners others_;
};

}  // namespace vh::unitops
