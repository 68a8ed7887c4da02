#pragma once
// The rules between the property editor's controls and the selected unit record.
#include <string>
#include <vector>

#include "catalogue/edits.h"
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
// field; a check box as "YES" or "NO") into the selected unit through the one change of
// unit values (ChangeValues: TAB, CR and LF become blanks, the unit is marked modified,
// the row's caption and columns follow, one step of the history named by the field's
// label). By default the change is typing, which joins the step of the keystrokes
// before it in the same control; a dialog's OK is a step of its own. Nothing happens
// without a selected unit, for a tag outside 1..52, for a field past the end of the
// unit's field list, or for a name the name rule refuses (catalogue/entryrules.h: a
// TAB or line end, a leading "/", a separator, ...; refused with its message).
// Returns true when the record changed.
bool ChangeEditorFields(Workspace& ws, int tag, ControlKind kind, const std::string& text, bool checked,
                        EditMerge merge = EditMerge::Typing);

// Typing in "Название", one keystroke at a time (the text as typed, UTF-8). A text that
// more typing can still turn into a good name (empty, "." or "..", the name of a shared
// folder or file such as "Men" on the way to "Menhir_Guard") waits: it is neither stored
// nor refused, and waiting is set. Any other text goes through ChangeEditorFields at
// once, a refused one with its message. Returns true when the record changed.
bool TypeUnitName(Workspace& ws, const std::string& typed, bool& waiting);

// The items of "Спешивается в" for the selected unit: for a mounted unit, the
// captions of all unmounted units in list order; otherwise none.
std::vector<std::string> DismountChoices(const Workspace& ws);

}  // namespace vh
