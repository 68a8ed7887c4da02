#pragma once
// The rules between the property editor's controls and the selected unit record.
#include <string>
#include <vector>

#include "catalogue/workspace.h"
#include "editing/fieldcontrols.h"

namespace vh {

// What one field control shows for a unit.
struct ControlValue {
  std::string text;      // edit fields and selectors
  bool checked = false;  // check boxes: the field in capitals is exactly "YES"
  bool enabled = true;   // false past the end of a short field list
};

ControlValue ShownValue(const FieldControl& control, const TVRHUnit& unit);

// A change in a bound control: stores the text (a selector's single blank as an empty
// field; a check box as "YES" or "NO") into the selected unit, marks it modified and
// keeps the row caption equal to field 0. Nothing happens without a selected unit, for
// a tag outside 1..52, or for a field past the end of the unit's field list.
// Returns true when the record changed.
bool ChangeEditorFields(Workspace& ws, int tag, ControlKind kind, const std::string& text, bool checked);

// The items of "Спешивается в" for the selected unit: for a mounted unit, the
// captions of all unmounted units in list order; otherwise none.
std::vector<std::string> DismountChoices(const Workspace& ws);

}  // namespace vh
