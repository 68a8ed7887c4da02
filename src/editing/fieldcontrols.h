#pragma once
// The field controls of the property editor: which control shows which field of the
// selected unit, its caption, its fixed selector items and the small button beside it.
// The gui builds its widgets from this table; the rules live in the core.
#include <string>
#include <vector>

namespace vh {

enum class ControlKind { Edit, Selector, CheckBox };
enum class EditorTab { Properties, Additional };

struct FieldControl {
  int field;              // field number; the control's tag is field + 1
  const char* name;       // Edit1, ComboBox1, CheckBox1, ...
  ControlKind kind;
  const char* caption;    // UTF-8
  std::vector<std::string> items;  // fixed selector items (8-bit text)
  const char* button;     // the small button beside it, or nullptr
  EditorTab tab = EditorTab::Properties;
};

// The 48 field controls in creation order (the property editor's first, then the two
// on the tab of additional editors).
const std::vector<FieldControl>& fieldControls();
// The control of a field number, or nullptr for a field the editor has none for.
const FieldControl* FindFieldControl(int field);

// A field's name for the user: its control's label ("Стоимость"), or "Поле 13" for a
// field without a control. UTF-8.
std::string FieldLabel(int field);

// The layout of the property editor tab: rows of control names, left to right.
const std::vector<std::vector<const char*>>& propertyEditorRows();

}  // namespace vh
