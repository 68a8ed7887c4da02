#pragma once
// What name may enter a unit record. Every way a name comes in (duplicate, rename, a
// mod's units, field 0 in the editor) goes through this rule; what a loaded file already
// holds is kept as it is and only judged when it enters again. (The values' rule, TAB,
// CR and LF as blanks, is the one change of unit values: catalogue/edits.h.)
//
// The name rule refuses what would let a name take over data that is not its unit's:
// characters that end a field or a line in the game's files, separators that lead into
// another folder, the characters that delimit the companion files' keys, and the names
// of the folders and files that belong to no unit (a unit named "Info_Pics" would own
// the folder of every unit's preview picture).
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

enum class NameFault {
  None,
  Empty,
  Control,       // a character below code 32 (TAB, CR, LF, ...)
  LeadingSlash,  // "/" first: such a line ends the unit list of the unit file
  Separator,     // "\" or "/"
  Dots,          // "." or ".."
  KeyDelimiter,  // one of " [ ] { }, which delimit the companion files' keys and values
  CodePage,      // a character the game's code page cannot hold
  SharedName,    // the name of a folder on the way to a search folder, or of a roster file
  // The unit's files and folder are named after it, and the game's modders work on
  // Windows, which cannot hold such a file name:
  WindowsCharacter,  // one of : * ? < > | (":" would even write into a hidden stream of another file)
  WindowsName,       // a trailing "." or blank (Windows drops it), or a device name (CON, NUL, COM1, ...)
};

struct NameRefusal {
  NameFault fault = NameFault::None;
  // A short stable code of the fault ("empty", "control", "leading-slash", "separator",
  // "dots", "delimiter", "code-page", "shared-name", "windows-character", "windows-name");
  // "" when the name is accepted.
  std::string reason;
  // The message box's text (UTF-8); "" when the name is accepted.
  std::string message;
  // Its explanation alone, for a list of refused names.
  std::string explanation;
  explicit operator bool() const { return fault != NameFault::None; }
  // Whether more typing can still make the name acceptable (empty, "." or "..", a
  // shared name, a trailing "." or blank, a device name): such a name is a step on the
  // way while the user types.
  bool onTheWay() const;
};

// Judges a unit name (file text) for the workspace's settings and files. Changes nothing
// and shows nothing.
NameRefusal JudgeUnitName(const Workspace& ws, std::string_view name);

// The same rule for many names in a row (a check of the whole roster): the names of the
// shared folders and files are gathered once.
class UnitNameJudge {
 public:
  explicit UnitNameJudge(const Workspace& ws);
  ~UnitNameJudge();
  NameRefusal judge(std::string_view name) const;

  struct Shared;  // a name no unit may bear, with the place it names

 private:
  std::vector<Shared> shared_;
};
// The same for a name as a user typed it (UTF-8): fileText gets it as file text, and a
// character the code page cannot hold refuses it.
NameRefusal JudgeEnteredName(const Workspace& ws, std::string_view typed, std::string& fileText);

}  // namespace vh
