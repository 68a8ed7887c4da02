/*
 * Turns the selected unit record into what the property editor shows, and carries the editor's
 * changes back to the record. FillEditor fills an EditorView from the selected unit, with
 * ShownValue working out each control. Every change a control makes reaches the record through
 * ChangeEditorFields and ChangeValues; typing in the name field reaches it through TypeUnitName.
 * The dismount selector's items depend on the whole unit list, so they are rebuilt on each fill,
 * before the controls read them.
 */
#include "editing/binding.h"

#include "catalogue/columns.h"
#include "catalogue/entryrules.h"
#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"

namespace vh {

ControlValue ShownValue(const FieldControl& control, const TVRHUnit& unit,
                        const std::vector<std::string>& items) {
  ControlValue v;
  std::size_t f = static_cast<std::size_t>(control.field);
  // A unit of a shorter field list may end before this field: its control shows the defaults,
  // index -1 and unchecked, and is disabled.
  if (f >= unit.Fields.size()) {
    v.enabled = false;
    return v;
  }
  v.text = std::string(unit.Fields[f]);
  if (control.kind == ControlKind::Selector) v.index = SelectorIndex(items, v.text);
  // Letter case is ignored, so "yes" ticks the box too; "NO", an empty field or any other text
  // leaves it clear.
  v.checked = control.kind == ControlKind::CheckBox && asciiUpper(v.text) == "YES";
  return v;
}

int SelectorIndex(const std::vector<std::string>& items, const std::string& text) {
  // The first equal item wins, so with duplicate items the earlier index is shown.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

EditorView::EditorView() : controls(fieldControls().size()) {}

const std::vector<std::string>& EditorView::itemsOf(const FieldControl& control) const {
  // The dismount selector's items come from the workspace, not from the table, so the list
  // FillEditor last stored is returned.
  return static_cast<std::size_t>(control.field) == field::DismountTarget ? dismountItems : control.items;
}

void FillEditor(const Workspace& ws, EditorView& view) {
  const TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit) return;
  // This must come before the loop, because itemsOf reads dismountItems to work out the dismount
  // selector's index.
  view.dismountItems = DismountChoices(ws);
  const auto& table = fieldControls();
  view.controls.resize(table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    view.controls[i] = ShownValue(table[i], *unit, view.itemsOf(table[i]));
  view.unitFiles = unit->Files;
  view.unitFolders = unit->Folders;
  view.longDescription = unit->LongDescription;
  view.screenName = unit->ScreenName;
  view.groupName = unit->GroupName;
  view.deadPageLines = unit->DeadPageLines;
}

void ClearEditor(EditorView& view) {
  for (ControlValue& v : view.controls) v = ControlValue{};
  view.unitFiles.clear();
  view.unitFolders.clear();
  view.longDescription.clear();
  view.screenName.clear();
  view.groupName.clear();
  view.deadPageLines.clear();
}

bool ChangeEditorFields(Workspace& ws, int tag, ControlKind kind, const std::string& text, bool checked,
                        EditMerge merge) {
  const int sel = ws.units.selectedIndex();
  TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit) return false;
  // Tags count fields from 1: tag 1 is field 0, the name, and tag 52 is field 51.
  int f = tag - 1;
  if (f < 0 || f > 51) return false;
  if (static_cast<std::size_t>(f) >= unit->Fields.size()) return false;
  std::string value;
  switch (kind) {
    case ControlKind::Edit: value = text; break;
    case ControlKind::Selector: value = text == " " ? std::string() : text; break;
    case ControlKind::CheckBox: value = checked ? "YES" : "NO"; break;
  }
  // The name enters by the rule of every unit name, which refuses a TAB or a line end
  // (the one change would make a blank of it), a leading "/", separators and the rest.
  if (f == 0) {
    if (NameRefusal refusal = JudgeUnitName(ws, value)) {
      ws.dialogs.inform(refusal.message);
      return false;
    }
  }
  // The count ChangeValues returns is turned into the "record changed" answer.
  return ChangeValues(ws, FieldLabel(f), {ValueEdit{static_cast<std::size_t>(sel), EditTarget::ofField(f), value}},
                      merge) > 0;
}

bool TypeUnitName(Workspace& ws, const std::string& typed, bool& waiting) {
  waiting = false;
  TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit || unit->Fields.empty()) return false;
  std::string name;
  // name receives the text as it would be stored; onTheWay marks a text that more typing could
  // still make good.
  NameRefusal refusal = JudgeEnteredName(ws, typed, name);
  if (refusal && refusal.onTheWay()) {
    waiting = true;
    return false;
  }
  if (refusal) {
    ws.dialogs.inform(refusal.message);
    return false;
  }
  // A text that ends on the stored name makes no step in the history.
  if (name == unit->field(field::Name)) return false;
  return ChangeEditorFields(ws, static_cast<int>(field::Name) + 1, ControlKind::Edit, name, false);
}

std::vector<std::string> DismountChoices(const Workspace& ws) {
  std::vector<std::string> out;
  const TVRHUnit* unit = ws.units.selectedUnit();
  // A unit counts as mounted when its mount-type field is not empty.
  if (!unit || unit->field(field::MountType).empty()) return out;
  for (const UnitRow& row : ws.units.rows())
    if (row.unit && row.unit->field(field::MountType).empty()) out.push_back(row.caption);
  return out;
}

}  // namespace vh
