#pragma once
// One edit over many units: set a field or a parameter key to a text, add a number to
// it or multiply it by a number, on every unit of a target set; a plan shows each unit
// with its old and new value, and the units that are skipped and why; applying the
// plan is one undoable step through the one change of unit values.
//
// Numbers are decimal texts (editing/decimal.h). Adding gives the exact sum; multiplying
// gives the exact product rounded half away from zero to the decimal places of the old
// value. Fields 2 to 8, 18, 34, 41 and 42 hold whole numbers (adding takes only a whole
// number, multiplying rounds to one), field 39 a decimal; no other field takes
// arithmetic. Any parameter key does; a unit whose value is not a number is skipped.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/edits.h"
#include "catalogue/workspace.h"

namespace vh {

enum class BulkOp { Set, Add, Scale };

struct BulkOperation {
  EditTarget target;     // a field or a parameter key
  BulkOp op = BulkOp::Set;
  std::string operand;   // file text: the text to set, or the number
};

// Whether a field takes arithmetic, and of which kind.
enum class FieldNumbers { None, Integer, Decimal };
FieldNumbers FieldNumberKind(int field);

// Why the operation cannot run on any unit (UTF-8), or "" when it can: a field outside
// 1..51 (the name, field 0, is changed by renaming); a key that is empty or holds a
// blank, a quote, a comma or a parenthesis; arithmetic on a field that holds no
// number; an operand that is not a number; a fraction added to a whole-number field; a
// parameter value holding "(", ")", "," or a double quote, which would break the
// string's entries for every unit at once.
std::string BulkOperationProblem(const BulkOperation& op);

// The target as the command line names it: the field number, or the key.
std::string BulkTargetName(const EditTarget& target);
// The step's name in the history (UTF-8): "Стоимость = 100", "MELEE_BONUS × 1.1".
std::string BulkLabel(const BulkOperation& op);

struct BulkLine {
  std::size_t row;
  std::string oldValue;  // file text: the field, or the key's value as written
  std::string newValue;  // as it will be stored
  std::string skipped;   // UTF-8: why the unit stays as it is, or "" for a change
};

struct BulkPlan {
  BulkOperation operation;
  std::vector<BulkLine> lines;  // one per target row, in the order of the rows
  std::size_t changes = 0;      // lines that change a unit
};

// What the operation would do to each of rows (indices of the unit list, in list
// order), changing nothing. The operation must have no problem (BulkOperationProblem).
BulkPlan PlanBulkEdit(const Workspace& ws, const std::vector<std::size_t>& rows, const BulkOperation& op);
// Does it: each unit changed as its line is worked out, all of them one undoable step
// through the one change of unit values; each line (as the plan would hold it) is handed
// to each, in the order of the rows. Returns how many units changed.
std::size_t RunBulkEdit(Workspace& ws, const std::vector<std::size_t>& rows, const BulkOperation& op,
                        const std::function<void(const BulkLine&)>& each = {});

}  // namespace vh
