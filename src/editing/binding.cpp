#include "editing/binding.h"

#include "platform/cp1251.h"

namespace vh {

ControlValue ShownValue(const FieldControl& control, const TVRHUnit& unit) {
  ControlValue v;
  std::size_t f = static_cast<std::size_t>(control.field);
  if (f >= unit.Fields.size()) {
    v.enabled = false;
    return v;
  }
  v.text = std::string(unit.Fields[f]);
  v.checked = asciiUpper(v.text) == "YES";
  return v;
}

bool ChangeEditorFields(Workspace& ws, int tag, ControlKind kind, const std::string& text, bool checked) {
  TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit) return false;
  int f = tag - 1;
  if (f < 0 || f > 51) return false;
  if (static_cast<std::size_t>(f) >= unit->Fields.size()) return false;
  unit->Modified = true;
  std::string value;
  switch (kind) {
    case ControlKind::Edit: value = text; break;
    case ControlKind::Selector: value = text == " " ? std::string() : text; break;
    case ControlKind::CheckBox: value = checked ? "YES" : "NO"; break;
  }
  unit->Fields.set(static_cast<std::size_t>(f), value);
  if (f == 0) ws.units.row(static_cast<std::size_t>(ws.units.selectedIndex())).caption = value;
  return true;
}

std::vector<std::string> DismountChoices(const Workspace& ws) {
  std::vector<std::string> out;
  const TVRHUnit* unit = ws.units.selectedUnit();
  if (!unit || unit->field(field::MountType).empty()) return out;
  for (const UnitRow& row : ws.units.rows())
    if (row.unit && row.unit->field(field::MountType).empty()) out.push_back(row.caption);
  return out;
}

}  // namespace vh
