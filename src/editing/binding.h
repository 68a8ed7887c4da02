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
  int index = -1;        // selectors: the item equal to the text, or -1
  bool checked = false;  // check boxes: the field in capitals is exactly "YES"
  bool enabled = true;   // false past the end of a short field list
  bool operator==(const ControlValue&) const = default;
};

// items: the selector's items (the fixed ones of the table, or the choices of
// "Спешивается в").
ControlValue ShownValue(const FieldControl& control, const TVRHUnit& unit,
                        const std::vector<std::string>& items);

// The index of the item equal to text (letter case counts), or -1.
int SelectorIndex(const std::vector<std::string>& items, const std::string& text);

// What the tabs show for the selected unit. The window draws exactly this; it never
// reads the unit record itself.
struct EditorView {
  std::vector<ControlValue> controls;       // one per entry of fieldControls(), in order
  std::vector<std::string> dismountItems;   // the items of "Спешивается в"
  std::vector<std::string> unitFiles;       // full paths
  std::vector<std::string> unitFolders;
  std::string longDescription, screenName, groupName;  // file text
  std::vector<std::string> deadPageLines;

  EditorView();  // every control empty
  // The items a selector of the table offers (the fixed ones, or the dismount choices).
  const std::vector<std::string>& itemsOf(const FieldControl& control) const;
};

// Shows the selected unit: every control, the file and folder lists, the texts and the
// dead-page lines (the pictures are drawn from the file list by the window); the choices of "Спешивается в" are refilled (for a
// mounted unit every unmounted unit, in list order). Nothing happens without a
// selected unit. Showing a unit never marks it modified.
void FillEditor(const Workspace& ws, EditorView& view);
// Empties every control, both lists, the texts and the dead-page lines; the choices of
// "Спешивается в" stay as they are.
void ClearEditor(EditorView& view);

// A change in a bound control: stores the text (a selector's single blank as an empty
// field; a check box as "YES" or "NO") into the selected unit, marks it modified and
// keeps the row caption equal to field 0 and the row's value columns equal to its
// fields (UnitColumns). A TAB in the text becomes a blank, whatever
// path it came by: the unit file separates fields with TABs, so one stored TAB would
// shift every later field on the next load. Nothing happens without a selected unit,
// for a tag outside 1..52, or for a field past the end of the unit's field list.
// Returns true when the record changed.
bool ChangeEditorFields(Workspace& ws, int tag, ControlKind kind, const std::string& text, bool checked);

// The items of "Спешивается в" for the selected unit: for a mounted unit, the
// captions of all unmounted units in list order; otherwise none.
std::vector<std::string> DismountChoices(const Workspace& ws);

}  // namespace vh
