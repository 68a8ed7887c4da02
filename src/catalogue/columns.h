#pragma once
// The value columns of the unit list: five bonuses from the parameter string and the
// efficiency rating.
#include <optional>
#include <string>

#include "catalogue/unit.h"
#include "catalogue/workspace.h"

namespace vh {

// The parameter keys of the five bonus columns, in column order.
inline constexpr const char* kBonusKeys[5] = {"CHARGE_BONUS", "MELEE_BONUS", "DEFENCE_BONUS", "ARMOUR_LEVEL",
                                              "HONOUR_LEVEL"};

// The efficiency rating of a unit, rounded to a 32-bit float, or nothing when an input
// is missing or not a number, the field list is too short, or the cost is 0.
std::optional<float> EfficiencyRating(const TVRHUnit& unit, char decimalSeparator);

// The six column texts of one unit.
std::vector<std::string> UnitColumns(const TVRHUnit& unit, char decimalSeparator);

// The order of two rows in a view sorted by a column (0: the names, 1 to 6: the value
// columns): negative when a goes first, 0 when they tie, positive otherwise. Names
// compare letter by letter without regard to case (Latin and Cyrillic), then exactly;
// values as numbers (with the separator: the rating is shown with it, the bonuses have
// no fraction), and a cell that holds no number after every number, by its text. The
// rows' columns are refreshed first where an edit left them stale (RowColumns).
int CompareRows(UnitRow& a, UnitRow& b, int column, char decimalSeparator);

// The row's columns, refreshed first when a value changed since they were filled (an
// edit marks them stale rather than computing them: a bulk edit or its undo over
// thousands of rows leaves the work to the rows that are shown).
const std::vector<std::string>& RowColumns(UnitRow& row, char decimalSeparator);

// Refills columns 1 to 6 of every row. A unit whose rating cannot be computed shows
// its looked-up values and an empty rating cell; the other rows are filled all the same.
void UpdateUnitColumns(Workspace& ws);

}  // namespace vh
