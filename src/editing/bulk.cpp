#include "editing/bulk.h"

#include "catalogue/params.h"
#include "editing/decimal.h"
#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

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
  const FieldNumbers kind = param ? FieldNumbers::Decimal : FieldNumberKind(op.target.field);
  if (kind == FieldNumbers::None)
    return "Поле " + std::to_string(op.target.field) + " (" + FieldLabel(op.target.field) +
           ") не числовое: прибавлять и умножать можно поля 2, 3, 4, 5, 6, 7, 8, 18, 34, 39, 41, 42 и параметры.";
  std::optional<Decimal> number = ParseDecimal(op.operand);
  if (!number) return "Не число: " + quoted(op.operand) + " (число пишется как 12, -3 или 1.25).";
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
  if (operand.size() > 40) operand = cp1251ToUtf8(op.operand.substr(0, 30)) + "…";
  switch (op.op) {
    case BulkOp::Set: return label + " = " + operand;
    case BulkOp::Add: return label + " + " + operand;
    case BulkOp::Scale: return label + " × " + operand;
  }
  return label;
}

BulkPlan PlanBulkEdit(const Workspace& ws, const std::vector<std::size_t>& rows, const BulkOperation& op) {
  BulkPlan plan;
  plan.operation = op;
  plan.lines.reserve(rows.size());
  const bool param = op.target.kind == EditTarget::Kind::Param;
  const std::size_t fieldIndex = param ? field::Params : static_cast<std::size_t>(op.target.field);
  const std::string setText = CleanValue(op.operand);
  std::optional<Decimal> operand;
  if (op.op != BulkOp::Set) operand = ParseDecimal(op.operand);
  const bool integer = !param && FieldNumberKind(op.target.field) == FieldNumbers::Integer;

  for (std::size_t row : rows) {
    if (row >= ws.units.size() || !ws.units.row(row).unit) continue;
    const TVRHUnit& unit = *ws.units.row(row).unit;
    BulkLine line{row, {}, {}, {}};
    auto skip = [&](std::string why) {
      line.skipped = std::move(why);
      plan.lines.push_back(std::move(line));
    };
    if (fieldIndex >= unit.Fields.size()) {
      skip("у юнита нет поля " + std::to_string(fieldIndex));
      continue;
    }
    std::string_view text = unit.Fields[fieldIndex];
    if (param) {
      std::optional<ParamSpan> span = ParamValueSpan(op.target.key, text);
      if (!span) {
        skip("в строке параметров нет ключа " + cp1251ToUtf8(op.target.key));
        continue;
      }
      text = text.substr(span->offset, span->length);
    }
    line.oldValue = std::string(text);
    if (op.op == BulkOp::Set) {
      line.newValue = setText;
    } else {
      if (text.empty()) {
        skip("значение пустое");
        continue;
      }
      std::optional<Decimal> old = ParseDecimal(text);
      if (!old) {
        skip("значение " + quoted(text) + " не число");
        continue;
      }
      line.newValue = op.op == BulkOp::Add ? DecimalSum(*old, *operand)
                                           : DecimalProduct(*old, *operand, integer ? 0 : old->places);
    }
    if (line.newValue == line.oldValue) {
      skip("значение не меняется");
      continue;
    }
    ++plan.changes;
    plan.lines.push_back(std::move(line));
  }
  return plan;
}

std::size_t ApplyBulkPlan(Workspace& ws, const BulkPlan& plan) {
  std::vector<ValueEdit> edits;
  edits.reserve(plan.changes);
  for (const BulkLine& line : plan.lines)
    if (line.skipped.empty()) edits.push_back(ValueEdit{line.row, plan.operation.target, line.newValue});
  std::size_t changed = ChangeValues(ws, BulkLabel(plan.operation), edits, EditMerge::Separate);
  return changed;
}

}  // namespace vh
