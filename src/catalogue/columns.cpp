/*
 * Computes a unit's extra list columns: its bonus parameter values plus an efficiency rating.
 * Sorting compares rows by them. RowColumns recomputes a row's columns only when marked stale,
 * while UpdateUnitColumns recomputes every row with the workspace's separator; CompareRows reads
 * columns through RowColumns.
 */
#include "catalogue/columns.h"

#include <algorithm>
#include <cmath>

#include "catalogue/params.h"
#include "platform/cp1251.h"
#include "platform/numbers.h"

namespace vh {
namespace {

// A rating input: read with the separator, then held as a 32-bit float as the game does.
bool input(std::string_view text, char sep, double& out) {
  double v;
  if (!parseDecimal(text, sep, v)) return false;
  out = static_cast<float>(v);
  return true;
}

// An empty field counts as 0; a non-empty one that fails to parse still fails.
bool inputOrZero(std::string_view text, char sep, double& out) {
  if (text.empty()) {
    out = 0;
    return true;
  }
  return input(text, sep, out);
}

}  // namespace

std::optional<float> EfficiencyRating(const TVRHUnit& unit, char sep) {
  std::string_view params = unit.field(field::Params);
  double mel, def, hon, chg, arm, men, cost, rows, atkCav, defCav, mor, shb;
  if (!input(GetParamValue("MELEE_BONUS", params), sep, mel) ||
      !input(GetParamValue("DEFENCE_BONUS", params), sep, def) ||
      !input(GetParamValue("HONOUR_LEVEL", params), sep, hon) ||
      !input(GetParamValue("CHARGE_BONUS", params), sep, chg) ||
      !input(GetParamValue("ARMOUR_LEVEL", params), sep, arm))
    return std::nullopt;
  // Fields up to index 42 are read, so fewer than 43 fields give no rating.
  if (unit.Fields.size() < 43) return std::nullopt;
  if (!input(unit.Fields[7], sep, men) || !input(unit.Fields[2], sep, cost) ||
      !inputOrZero(unit.Fields[34], sep, rows) || !input(unit.Fields[41], sep, atkCav) ||
      !input(unit.Fields[42], sep, defCav) || !inputOrZero(unit.Fields[18], sep, mor))
    return std::nullopt;
  // Morale is added into honour, rounded to float like every input.
  hon = static_cast<float>(hon + mor);
  double pierce = asciiUpper(unit.Fields[40]) == "YES" ? 1 : 0;
  // The shield bonus is always written with a full stop.
  if (!input(unit.Fields[39], '.', shb)) return std::nullopt;

  std::string shield = asciiUpper(unit.Fields[37]);
  // The shield bonus goes to defence for SMALL or CAV, armour for LARGE, both for PAVISE; any
  // other shield adds nothing.
  if (shield == "SMALL" || shield == "CAV") {
    def = static_cast<float>(def + shb);
  } else if (shield == "LARGE") {
    arm = static_cast<float>(arm + shb);
  } else if (shield == "PAVISE") {
    def = static_cast<float>(def + shb);
    arm = static_cast<float>(arm + shb);
  }
  // A zero cost would divide by zero, so it gives no rating.
  if (cost == 0) return std::nullopt;
  // E.g. melee 4, defence 6, honour 2, charge 2, armour 2, no pierce, rows 0, 60 men, cost 300:
  // sum 12, then 12 * 60 / 300 + 11.5 = 13.9.
  double sum = (mel + def) + 1.5 * pierce + 0.5 * hon + 0.1 * rows * (atkCav + defCav) + 0.25 * (chg + arm);
  const float eff = static_cast<float>(sum * men / cost + 11.5);
  // A value past the float range (or an infinity minus an infinity) has no rating to show.
  if (!std::isfinite(eff)) return std::nullopt;
  return eff;
}

std::vector<std::string> UnitColumns(const TVRHUnit& unit, char sep) {
  std::vector<std::string> columns;
  columns.reserve(6);
  std::string_view params = unit.field(field::Params);
  for (const char* key : kBonusKeys) columns.push_back(GetParamValue(key, params));
  std::optional<float> eff = EfficiencyRating(unit, sep);
  columns.push_back(eff ? formatFixed2(*eff, sep) : std::string());
  return columns;
}

int CompareRows(UnitRow& a, UnitRow& b, int column, char sep) {
  // Compares case-insensitively in the code page, shorter first on a shared prefix; only texts
  // equal but for case are ordered by exact bytes.
  auto compareText = [](std::string_view x, std::string_view y) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
      const int cx = cp1251Upper(static_cast<unsigned char>(x[i])), cy = cp1251Upper(static_cast<unsigned char>(y[i]));
      if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
  };
  // Column 0 or below sorts by caption; column n compares computed column n - 1, a missing one
  // read as empty.
  if (column <= 0) return compareText(a.caption, b.caption);
  const std::size_t c = static_cast<std::size_t>(column - 1);
  const std::vector<std::string>& ca = RowColumns(a, sep);
  const std::vector<std::string>& cb = RowColumns(b, sep);
  const std::string_view x = c < ca.size() ? std::string_view(ca[c]) : std::string_view();
  const std::string_view y = c < cb.size() ? std::string_view(cb[c]) : std::string_view();
  double vx = 0, vy = 0;
  const bool nx = parseDecimal(x, sep, vx), ny = parseDecimal(y, sep, vy);
  // Numbers compare by value and sort before text, so "9" precedes "10" and an empty cell follows
  // every number.
  if (nx && ny) return vx < vy ? -1 : (vx > vy ? 1 : 0);
  if (nx != ny) return nx ? -1 : 1;
  return compareText(x, y);
}

const std::vector<std::string>& RowColumns(UnitRow& row, char sep) {
  // Only stale rows with a unit are recomputed; a row without one keeps its columns but is marked
  // fresh.
  if (row.columnsStale && row.unit) row.columns = UnitColumns(*row.unit, sep);
  row.columnsStale = false;
  return row.columns;
}

void UpdateUnitColumns(Workspace& ws) {
  for (UnitRow& row : ws.units.rows()) {
    if (row.unit) row.columns = UnitColumns(*row.unit, ws.decimalSeparator);
    row.columnsStale = false;
  }
}

}  // namespace vh
