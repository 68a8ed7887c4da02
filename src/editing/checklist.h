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

class CheckListModel {
 public:
  std::string caption = kCheckListCaption;  // UTF-8
  std::vector<std::string> names;           // offered, in list order (file text)
  std::vector<bool> ticked;                 // one per name

  // Offers names and ticks those equal to a token of value (letter case counts).
  void open(const std::vector<std::string>& offered, std::string_view value);
  // The ticked names in list order, in the label-list format.
  std::string value() const;
  // Names the opened value held that the list does not offer, in the value's order:
  // OK drops them from the field.
  const std::vector<std::string>& unoffered() const { return unoffered_; }

 private:
  std::vector<std::string> unoffered_;
};

// The window that shows the model modally; true when closed with OK.
class CheckListDialog {
 public:
  virtual ~CheckListDialog() = default;
  CheckListModel model;
  virtual bool showModal() = 0;
};

// Opens the dialog on value with the names offered. When OK would drop names that the
// list does not offer, a confirmation lists them first; No returns to the dialog with
// the ticks as they were. The new value, or nothing when the user cancelled.
std::optional<std::string> EditCheckList(CheckListDialog& dialog, Dialogs& dialogs,
                                         const std::vector<std::string>& names, std::string_view value);

// What a check-list button does with an accepted value.
enum class ListRule { Plain, Braces, NoFaction };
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
