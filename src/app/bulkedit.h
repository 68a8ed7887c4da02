#pragma once
// The window's dialog "Изменить несколько юнитов" without its widgets: which units (the
// rows chosen in the list, the rows the marking filter marks, or the units of the chosen
// faction), which value (a field by its editor label, or a parameter key), which
// operation, and the plan it gives: each unit with its old and new value, and the units
// that are skipped and why. OK applies the plan as one undoable step.
#include <string>
#include <vector>

#include "app/window.h"
#include "editing/bulk.h"

namespace vh {

inline constexpr const char* kBulkEditCaption = "Изменить несколько юнитов";

enum class BulkUnits { Selection, Marked, Faction };

// A value the dialog offers: every field control but the name by its label, then the
// keys of the parameter string by the labels of the parameters dialog. UTF-8.
struct BulkTargetChoice {
  std::string label;
  EditTarget target;
};
const std::vector<BulkTargetChoice>& BulkTargetChoices();

// The rows of a target set, in list order: the rows chosen in the list (or the selected
// row); the rows marked as matching by the marking filter; the rows with the chosen
// faction's shield or the all-factions shield.
std::vector<std::size_t> BulkRows(const MainWindow& mw, BulkUnits units);
// The caption of a target set in the dialog, with its number of units (UTF-8).
std::string BulkUnitsCaption(const MainWindow& mw, BulkUnits units);

struct BulkEditState {
  BulkUnits units = BulkUnits::Selection;
  std::size_t target = 0;  // index into BulkTargetChoices()
  BulkOp op = BulkOp::Set;
  std::string operand;     // UTF-8, as typed
};

struct BulkPreview {
  std::string problem;  // UTF-8: why OK cannot apply it, or ""
  BulkPlan plan;
};
BulkPreview PreviewBulkEdit(const MainWindow& mw, const BulkEditState& state);

// OK: the plan applied as one step, the editor showing the selected unit's values, the
// commands refreshed. Returns how many units changed.
std::size_t ApplyBulkEdit(MainWindow& mw, const BulkEditState& state);

}  // namespace vh
