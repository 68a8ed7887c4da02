// Commands of the unit editing dialogs: the parameters dialog and the check-list editor,
// driven as a user would drive them, then OK or Cancel.
#include <iostream>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "app/window.h"
#include "cli/cli.h"
#include "editing/checklist.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"

namespace vh::cli {
namespace {

// Selects the first row whose caption equals name; false when there is none.
bool selectUnit(MainWindow& mw, const std::string& nameUtf8) {
  // Captions are held in the game's code page, so the UTF-8 name from the command line is
  // converted before it is looked up. A negative result means there is no match.
  int row = mw.units.find(utf8ToCp1251(nameUtf8));
  if (row < 0) {
    std::cerr << "no unit named " << nameUtf8 << '\n';
    return false;
  }
  // The dialog commands below act on the selected unit and then read it back through selectedUnit.
  SelectUnit(mw, row);
  return true;
}

// Stands in for the parameters dialog. It prints what the dialog would show, applies the scripted
// settings to the model, and then answers OK, or Cancel when --cancel was given.
class CliParamsDialog : public UnitParamsDialog {
 public:
  using UnitParamsDialog::UnitParamsDialog;
  // Applied in command-line order, so a key given twice keeps its last value.
  std::vector<std::pair<std::string, std::string>> settings;  // KEY, VALUE (file text)
  bool cancel = false;
  bool showModal() override {
    std::cout << model.caption << '\n';
    std::cout << "PROJECTILE_TYPE items";
    for (const std::string& item : model.projectileTypes) std::cout << '\t' << utf8(item);
    std::cout << '\n';
    // One line per control. The check box shows YES or NO from model.samurai, and every other
    // control shows its text.
    for (const ParamControl& c : paramControls()) {
      std::cout << c.key << '\t';
      if (c.checkBox)
        std::cout << (model.samurai ? "YES" : "NO");
      else
        std::cout << utf8(model.text(c.key));
      std::cout << '\n';
    }
    // Settings are applied only after the printing, so the printed values are the ones the dialog
    // opened with.
    for (const auto& [key, value] : settings) {
      // SAMURAI is compared after upper-casing, so "yes" ticks it and any other value unticks it.
      if (key == "SAMURAI")
        model.samurai = asciiUpper(value) == "YES";
      else
        model.text(key) = value;
    }
    return !cancel;
  }
};

int params(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() < 2) return usage();
  // The dialog is created once, with the projectile list of the editor's settings file.
  CliParamsDialog dialog(inv.settingsPath);
  for (std::size_t i = 2; i < inv.args.size(); ++i) {
    const std::string& arg = inv.args[i];
    // An argument without '=' can match no key, so it ends in the usage message just as an unknown
    // key does.
    std::size_t eq = arg.find('=');
    bool known = false;
    if (eq != std::string::npos)
      for (const ParamControl& c : paramControls()) known = known || arg.substr(0, eq) == c.key;
    if (!known) {
      std::cerr << "not a control: " << arg << '\n';
      return usage();
    }
    // The value after '=' is converted to the game's code page. An empty value such as "KEY=" is
    // accepted.
    dialog.settings.emplace_back(arg.substr(0, eq), utf8ToCp1251(arg.substr(eq + 1)));
  }
  dialog.cancel = inv.has("--cancel");
  // With --save the roster goes through LoadForChange and a refusal gives status 1. Without it,
  // the comma expression loads the file and yields false, so the command goes on.
  if (inv.has("--save") ? !LoadForChange(ws, inv.args[0]) : (LoadUnitsFrom(ws, inv.args[0]), false)) return 1;
  // An unknown unit name gives status 2, the same status as a label that is not offered.
  if (!selectUnit(ws, inv.args[1])) return 2;
  // Field 21 is printed afterwards whether the dialog was confirmed or cancelled, so a cancelled
  // run shows the value left unchanged.
  SpeedButton7Click(ws, dialog);
  std::cout << utf8(std::string(ws.units.selectedUnit()->field(field::Params))) << '\n';
  if (inv.has("--save")) SaveAsAsked(ws, dialogs);
  return 0;
}

class CliCheckList : public CheckListDialog {
 public:
  std::vector<std::pair<std::string, bool>> ticks;  // label (file text), tick or untick
  bool cancel = false;
  // Counts calls to showModal, so that only the first one prints and applies the ticks.
  int openings = 0;
  bool showModal() override {
    // Answered No to a question, the dialog comes back: a script cannot change its
    // mind, so the second showing is cancelled.
    if (openings++ > 0) return false;
    for (std::size_t i = 0; i < model.names.size(); ++i)
      std::cout << (model.ticked[i] ? "[x]" : "[ ]") << '\t' << utf8(model.names[i]) << '\n';
    // Each tick is applied to every label equal to it. A later --tick or --untick for the same
    // label overrides an earlier one.
    for (const auto& [label, tick] : ticks)
      for (std::size_t i = 0; i < model.names.size(); ++i)
        if (model.names[i] == label) model.ticked[i] = tick;
    return !cancel;
  }
};

int checklist(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 3) return usage();
  const ListEditorButton* button = nullptr;
  // Only buttons with a list source qualify, and FIELD must equal the button's field number
  // written in decimal. If several buttons match, the last one is kept.
  for (const ListEditorButton& b : listEditorButtons())
    if (b.source != ListSource::None && std::to_string(b.field) == inv.args[2]) button = &b;
  if (!button) {
    std::cerr << "FIELD is one of 11, 12, 16, 17, 27, 28, 29\n";
    return usage();
  }
  CliCheckList dialog;
  const std::vector<std::string>& offered = listNames(ws, button->source);
  // Each --tick or --untick label is converted to the game's code page and must be among the
  // offered names; any other label ends the command with status 2.
  for (const auto& [option, value] : inv.sequence) {
    if (option != "--tick" && option != "--untick") continue;
    std::string label = utf8ToCp1251(value);
    bool found = false;
    for (const std::string& n : offered) found = found || n == label;
    if (!found) {
      std::cerr << "not offered for field " << button->field << ": " << value << '\n';
      return 2;
    }
    dialog.ticks.emplace_back(label, option == "--tick");
  }
  dialog.cancel = inv.has("--cancel");
  if (inv.has("--save") ? !LoadForChange(ws, inv.args[0]) : (LoadUnitsFrom(ws, inv.args[0]), false)) return 1;
  if (!selectUnit(ws, inv.args[1])) return 2;
  ListEditorClick(ws, *button, &dialog);
  // The edited field is read back from the selected unit and printed, whether the editor was
  // confirmed or cancelled.
  std::cout << utf8(std::string(ws.units.selectedUnit()->field(static_cast<std::size_t>(button->field)))) << '\n';
  if (inv.has("--save")) SaveAsAsked(ws, dialogs);
  return 0;
}

const CommandRegistration kParams(
    "params", {"params FILE NAME [KEY=VALUE]... [--cancel] [--save]  the parameters dialog: caption, "
               "projectile list, KEY<TAB>TEXT per control, then field 21 after OK or Cancel",
               params, {}});
const CommandRegistration kChecklist(
    "checklist", {"checklist FILE NAME FIELD [--tick LABEL]... [--untick LABEL]... [--cancel] [--yes] [--save]  "
                  "the check-list editor of field 11, 12, 16, 17, 27, 28 or 29: [x]<TAB>LABEL per label, then the field",
                  checklist, {"--tick", "--untick"}});

}  // namespace
}  // namespace vh::cli
