#pragma once
// The check-list editor's model and the twelve small list-editor buttons of the
// property editor: seven offer a settings list as check boxes and build the game's
// label-list value from the ticked names, five edit a long value in the text editor
// window's line mode.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

inline constexpr const char* kCheckListCaption = "Редактор списков";

// The names a value holds: maximal runs of digits and the codes 65..122 (Latin letters
// and "[\]^_`"), every other character separating them; runs of one character dropped.
std::vector<std::string> NameTokens(std::string_view value);

// The game's label-list format: none gives "", one name stands alone, several are
// joined by ", " inside double quotes.
std::string CheckListValue(const std::vector<std::string>& names);
// The labels a field's text holds, read by that format: one pair of enclosing double
// quotes and then one pair of braces (the building field's) set aside, the rest cut at
// every comma, blanks around each label dropped, empty ones left out. A label keeps
// whatever it holds ("KETHRAN(1)", "NEW ORDER").
std::vector<std::string> ValueLabels(std::string_view value);

class CheckListModel {
 public:
  std::string caption = kCheckListCaption;  // UTF-8
  std::vector<std::string> names;           // offered, in list order (file text)
  std::vector<bool> ticked;                 // one per name

  // Offers names and ticks those equal to a token of value (letter case counts).
  void open(const std::vector<std::string>& offered, std::string_view value);
  // The ticked names in list order, in the label-list format.
  std::string value() const;
};

// The window that shows the model modally; true when closed with OK.
class CheckListDialog {
 public:
  virtual ~CheckListDialog() = default;
  CheckListModel model;
  virtual bool showModal() = 0;
};

// What a check-list button does with an accepted value.
enum class ListRule { Plain, Braces, NoFaction };

// The field's new text for an accepted value under the button's rule, or nothing when the
// rule refuses it (a label holding "FACTION" for the royal factions).
std::optional<std::string> ApplyListRule(ListRule rule, const std::string& accepted);

// Opens the dialog on value with the names offered. When OK would take labels out of the
// field that the user did not untick (labels the list does not offer or does not tick,
// labels with a parameter the list names without it), a confirmation lists exactly
// those first; No returns to the dialog with the ticks as they were. The accepted value,
// before the rule, or nothing when the user cancelled.
std::optional<std::string> EditCheckList(CheckListDialog& dialog, Dialogs& dialogs,
                                         const std::vector<std::string>& names, std::string_view value,
                                         ListRule rule = ListRule::Plain);
enum class ListSource { None, Factions, Provinces, Buildings, Specialities };

struct ListEditorButton {
  const char* button;  // SpeedButton1 ...
  int field;
  const char* hint;    // UTF-8, nullptr for none
  ListSource source;   // None: a line-editor button
  ListRule rule;
};
// The seven check-list buttons and the five line-editor buttons.
const std::vector<ListEditorButton>& listEditorButtons();
const ListEditorButton* findListEditorButton(std::string_view button);
const std::vector<std::string>& listNames(const Workspace& ws, ListSource source);

// The building field's braces: {value} without double quotes, "{a, b}" inside them.
std::string WithBuildingBraces(const std::string& value);

// A small button of the property editor for the selected unit: the check-list editor
// or the line editor on the field's text, the button's rule applied, and the field
// stored when the result differs. The line editors need no check-list dialog.
// Returns true when the field changed.
bool ListEditorClick(Workspace& ws, const ListEditorButton& button, CheckListDialog* dialog);

}  // namespace vh
