#pragma once
// The one change of unit values. Every value that enters a unit record, from a field
// control, a dialog, a list editor, a companion text field, a bulk edit or a command,
// passes here: TAB, CR and LF become blanks (one stored TAB would shift every later
// field of the unit file on the next load, one line break would split a unit or a
// companion entry), the modified flag and the row's columns follow, and the change is
// one step of the edit history.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/history.h"
#include "catalogue/params.h"

namespace vh {

class Workspace;

// What an edit changes: a field, the value of one key inside the parameter string
// (field 21) in place, a companion text or the dead-page lines.
struct EditTarget {
  enum class Kind : std::uint8_t { Field, Param, LongDescription, ScreenName, GroupName, DeadPages };
  Kind kind = Kind::Field;
  int field = 0;    // Kind::Field
  std::string key;  // Kind::Param

  static EditTarget ofField(int field) { return EditTarget{Kind::Field, field, {}}; }
  static EditTarget ofParam(std::string key) { return EditTarget{Kind::Param, 0, std::move(key)}; }
  static EditTarget of(Kind kind) { return EditTarget{kind, 0, {}}; }
  bool operator==(const EditTarget&) const = default;
};

struct ValueEdit {
  std::size_t row;
  EditTarget target;
  // The new value; for the dead-page lines each line followed by LF (StoredDeadPageLines).
  std::string value;
};

// The value as it is stored: TAB, CR and LF become blanks.
std::string CleanValue(std::string_view value);

// Typing: the edit is the next keystroke in one control and joins the step of the
// keystrokes before it (see EditHistory::commit).
enum class EditMerge { Separate, Typing };

// The one change of unit values, made one value at a time and recorded as one undoable
// step named label (UTF-8, e.g. the field's label) when finished. A parameter target
// changes only the value of its key's first occurrence inside field 21, every other byte
// of the string as it was; a unit whose string lacks the key, or a field past the end of
// a unit's field list, is left as it is. A value equal to the record's changes nothing
// (and marks nothing modified). Several edits of one unit's parameter string apply in
// turn.
class ValueChanges {
 public:
  ValueChanges(Workspace& ws, std::string label, EditMerge merge = EditMerge::Separate);
  ~ValueChanges() { finish(); }
  ValueChanges(const ValueChanges&) = delete;
  ValueChanges& operator=(const ValueChanges&) = delete;

  // Room for this many changes, when the caller knows.
  void reserve(std::size_t changes);
  // Changes one value now; true when the record changed.
  bool change(std::size_t row, const EditTarget& target, std::string_view value);
  // The value of a parameter key at the place found in the unit's current string
  // (ParamValueSpan), for an edit that looked the key up already.
  bool changeParamAt(std::size_t row, ParamSpan span, std::string_view value);
  // Appends a new unit as a row of the step (noted as added; undo takes it out again, redo
  // puts it back) and returns its row. The caller judged its name; its values are stored
  // as they are, after the value rule (TAB, CR and LF become blanks in its texts).
  std::size_t addRow(std::unique_ptr<TVRHUnit> unit);
  // Records the step (at most once); returns how many values changed.
  std::size_t finish();

 private:
  Workspace& ws_;
  bool finished_ = false;
  std::size_t changed_ = 0;
};

// The edits as one step (ValueChanges); returns how many values changed.
std::size_t ChangeValues(Workspace& ws, std::string label, const std::vector<ValueEdit>& edits,
                         EditMerge merge = EditMerge::Separate);

}  // namespace vh
