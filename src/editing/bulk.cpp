/*
 * Plans and runs one edit over many units. BulkOperationProblem checks an operation once, before
 * any unit is looked at. LinePlanner then works out each row's line: its old value, its new value,
 * or why it is skipped. PlanBulkEdit and RunBulkEdit drive the same planner, so a plan shows what
 * a run would do. A run feeds each unskipped line into one ValueChanges, which gathers them into a
 * single history step named by BulkLabel.
 */
#include "editing/bulk.h"

#include <functional>

#include "catalogue/params.h"
#include "editing/decimal.h"
#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// Messages are UTF-8 while field text is code page 1251, so the quoted text is converted first.
std::string quoted(std::string_view fileText) { return "\"" + cp1251ToUtf8(fileText) + "\""; }

}  // namespace

FieldNumbers FieldNumberKind(int field) {
  switch (field) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 18: case 34: case 41: case 42:
      return FieldNumbers::Integer;
    case 39: return FieldNumbers::Decimal;
    default: return FieldNumbers::None;
  }
}

std::string BulkOperationProblem(const BulkOperation& op) {
  const bool param = op.target.kind == EditTarget::Kind::Param;
  // The checks run in order and the first one met is the answer. A parameter is checked only by
  // its key, and a field only by its number.
  if (!param && op.target.kind != EditTarget::Kind::Field) return "Изменять сразу можно только поле или параметр.";
  if (!param && op.target.field == 0)
    return "Имя юнита (поле 0) не меняется сразу у нескольких юнитов: для этого есть \"Переименовать\".";
  if (!param && (op.target.field < 0 || op.target.field >= static_cast<int>(field::Count)))
    return "Нет поля " + std::to_string(op.target.field) + ": поля юнита нумеруются от 0 до 51.";
  if (param) {
    if (op.target.key.empty()) return "Не задан ключ параметра.";
    if (op.target.key.find_first_of(" \t\r\n\"(),") != std::string::npos)
      return "Ключ параметра " + quoted(op.target.key) + " не может содержать пробел, кавычку, запятую или скобку.";
  }
  if (op.op == BulkOp::Set) {
    if (param && op.operand.find_first_of("\"(),") != std::string::npos)
      return "Значение параметра " + quoted(op.operand) +
             " не может содержать кавычку, запятую или скобку: они разбили бы строку параметров.";
    return {};
  }
  // Every parameter value counts as decimal, so parameters take fractions for adding as well as
  // for multiplying.
  const FieldNumbers kind = param ? FieldNumbers::Decimal : FieldNumberKind(op.target.field);
  if (kind == FieldNumbers::None)
    return "Поле " + std::to_string(op.target.field) + " (" + FieldLabel(op.target.field) +
           ") не числовое: прибавлять и умножать можно поля 2, 3, 4, 5, 6, 7, 8, 18, 34, 39, 41, 42 и параметры.";
  std::optional<Decimal> number = ParseDecimal(op.operand);
  if (!number) return "Не число: " + quoted(op.operand) + " (число пишется как 12, -3 или 1.25).";
  // Only adding is held to whole numbers. Multiplying field 3 by 1.5 is allowed and the result is
  // rounded to a whole number, while adding 1.5 to it is refused.
  if (op.op == BulkOp::Add && kind == FieldNumbers::Integer && !number->isInteger())
    return "К полю " + std::to_string(op.target.field) + " (" + FieldLabel(op.target.field) +
           ") прибавляется только целое число, а не " + quoted(op.operand) + ".";
  return {};
}

std::string BulkTargetName(const EditTarget& target) {
  return target.kind == EditTarget::Kind::Param ? target.key : std::to_string(target.field);
}

std::string BulkLabel(const BulkOperation& op) {
  std::string label =
      op.target.kind == EditTarget::Kind::Param ? cp1251ToUtf8(op.target.key) : FieldLabel(op.target.field);
  std::string operand = cp1251ToUtf8(op.operand);
  // A converted operand longer than 40 bytes is cut to its first 30 file-text characters. Code
  // page 1251 uses one byte per character, so the cut never splits a letter.
  if (operand.size() > 40) operand = cp1251ToUtf8(op.operand.substr(0, 30)) + "…";
  switch (op.op) {
    case BulkOp::Set: return label + " = " + operand;
    case BulkOp::Add: return label + " + " + operand;
    case BulkOp::Scale: return label + " × " + operand;
  }
  return label;
}

namespace {

// Works out one row's line; for a parameter, span gets where its value stands.
class LinePlanner {
 public:
  LinePlanner(const Workspace& ws, const BulkOperation& op)
      : ws_(ws),
        op_(op),
        param_(op.target.kind == EditTarget::Kind::Param),
        fieldIndex_(param_ ? field::Params : static_cast<std::size_t>(op.target.field)),
        setText_(CleanValue(op.operand)),
        integer_(!param_ && FieldNumberKind(op.target.field) == FieldNumbers::Integer) {
    // Only arithmetic needs the number. plan dereferences it without a check, so the operation
    // must already have passed BulkOperationProblem.
    if (op.op != BulkOp::Set) operand_ = ParseDecimal(op.operand);
  }

  bool plan(std::size_t row, BulkLine& line, ParamSpan& span) const {
    line = BulkLine{row, {}, {}, {}};
    // A row out of range, or a row without a record, gives no line at all, so a plan can hold
    // fewer lines than there are rows.
    if (row >= ws_.units.size() || !ws_.units.row(row).unit) return false;
    const TVRHUnit& unit = *ws_.units.row(row).unit;
    if (fieldIndex_ >= unit.Fields.size()) {
      line.skipped = "у юнита нет поля " + std::to_string(fieldIndex_);
      return true;
    }
    std::string_view text = unit.Fields[fieldIndex_];
    if (param_) {
      // For a parameter, only the key's value inside the field is read and later replaced; span
      // keeps its offset and length within the field text.
      std::optional<ParamSpan> found = ParamValueSpan(op_.target.key, text);
      if (!found) {
        line.skipped = "в строке параметров нет ключа " + cp1251ToUtf8(op_.target.key);
        return true;
      }
      span = *found;
      text = text.substr(span.offset, span.length);
    }
    line.oldValue = std::string(text);
    if (op_.op == BulkOp::Set) {
      line.newValue = setText_;
    } else if (text.empty()) {
      line.skipped = "значение пустое";
      return true;
    } else {
      std::optional<Decimal> old = ParseDecimal(text);
      if (!old) {
        line.skipped = "значение " + quoted(text) + " не число";
        return true;
      }
      // A product is rounded to the old value's decimal places, or to none for a whole-number
      // field. For example, "2.50" × 1.1 gives 2.75, and "3" × 1.5 in field 3 gives 5, because 4.5
      // rounds half away from zero.
      line.newValue = op_.op == BulkOp::Add ? DecimalSum(*old, *operand_)
                                            : DecimalProduct(*old, *operand_, integer_ ? 0 : old->places);
    }
    // Values are compared as text, so setting "05" over "5" still counts as a change.
    if (line.newValue == line.oldValue) line.skipped = "значение не меняется";
    return true;
  }

  bool param() const { return param_; }

 private:
  const Workspace& ws_;
  const BulkOperation& op_;
  const bool param_;
  const std::size_t fieldIndex_;
  const std::string setText_;
  const bool integer_;
  std::optional<Decimal> operand_;
};

}  // namespace

BulkPlan PlanBulkEdit(const Workspace& ws, const std::vector<std::size_t>& rows, const BulkOperation& op) {
  BulkPlan plan;
  plan.operation = op;
  plan.lines.reserve(rows.size());
  const LinePlanner planner(ws, op);
  BulkLine line;
  ParamSpan span;
  for (std::size_t row : rows) {
    if (!planner.plan(row, line, span)) continue;
    // Skipped lines stay in the plan so that it can show why, but only the other lines count as
    // changes.
    if (line.skipped.empty()) ++plan.changes;
    plan.lines.push_back(std::move(line));
  }
  return plan;
}

std::size_t RunBulkEdit(Workspace& ws, const std::vector<std::size_t>& rows, const BulkOperation& op,
                        const std::function<void(const BulkLine&)>& each) {
  const LinePlanner planner(ws, op);
  // Each unit is changed as soon as its line is worked out, while its text is at hand.
  ValueChanges changes(ws, BulkLabel(op));
  changes.reserve(rows.size());
  BulkLine line;
  ParamSpan span;
  std::size_t changed = 0;
  for (std::size_t row : rows) {
    if (!planner.plan(row, line, span)) continue;
    // A parameter is written back at the span just found in the row's text; a field is written
    // through its target. changed counts only the edits that ValueChanges reports as made.
    if (line.skipped.empty() && (planner.param() ? changes.changeParamAt(row, span, line.newValue)
                                                 : changes.change(row, op.target, line.newValue)))
      ++changed;
    // each also receives the skipped lines, just as the plan would list them.
    if (each) each(line);
  }
  // Closes the gathered edits into the one undoable step.
  changes.finish();
  return changed;
}

}  // namespace vh
