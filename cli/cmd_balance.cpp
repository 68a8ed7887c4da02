// Balancing from a script: one edit over many units (bulk), and a script of edits, undo
// and redo run as the window would run them (apply).
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/editcommands.h"
#include "app/editor.h"
#include "app/rosterlock.h"
#include "app/window.h"
#include "cli/cli.h"
#include "editing/bulk.h"
#include "editing/fieldcontrols.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "views/filters.h"

namespace vh::cli {
namespace {

// Which rows a bulk edit covers: the named units, the rows a marking filter matches, one faction's
// rows, or every row.
enum class Units { Names, Filter, Faction, All };

// Filled by parseBulk in option order. A later target option would replace an earlier one's kind
// and text, but parseBulk counts targets and refuses more than one.
struct BulkRequest {
  Units units = Units::All;
  std::string unitsText;  // UTF-8, as given
  BulkOperation operation;
  bool dryRun = false;
  bool save = false;
};

// A status with the message that explains it (none for success).
struct Outcome {
  // 0 success, 1 an error was reported, 2 bad usage, the same values a command returns as its exit
  // status.
  int status = 0;
  std::string message;
};

// The target options that take a value; --all is a flag and is handled on its own.
const std::set<std::string> kUnitOptions = {"--units", "--filter", "--faction"};
struct OperationOption {
  const char* name;
  bool param;
  BulkOp op;
};
// When param is true the left side of KEY=VALUE is a parameter key, converted to the file's code
// page; otherwise it is a field number.
const OperationOption kOperations[] = {
    {"--set", false, BulkOp::Set},          {"--add", false, BulkOp::Add},
    {"--scale", false, BulkOp::Scale},      {"--set-param", true, BulkOp::Set},
    {"--add-param", true, BulkOp::Add},     {"--scale-param", true, BulkOp::Scale},
};

// Tells runBulkLine whether the word after an option is its value; flags such as --all, --dry-run
// and --save take none.
bool takesValue(const std::string& option) {
  if (kUnitOptions.count(option)) return true;
  for (const OperationOption& o : kOperations)
    if (option == o.name) return true;
  return false;
}

// Returns false when utf8ToCp1251 reports that some character could not be converted; out is
// assigned in either case.
bool toFileText(const std::string& utf8, std::string& out) {
  bool lossless = true;
  out = utf8ToCp1251(utf8, &lossless);
  return lossless;
}

// TARGETS, OPERATION and the two flags from options in order; flags have an empty value.
// Returns "" or what is wrong.
std::string parseBulk(const std::vector<std::pair<std::string, std::string>>& options, BulkRequest& r) {
  // Targets and operations are counted rather than refused on sight, so the checks after the loop
  // can report none as well as several.
  int targets = 0, operations = 0;
  for (const auto& [name, value] : options) {
    if (name == "--dry-run") {
      r.dryRun = true;
    } else if (name == "--save") {
      r.save = true;
    } else if (name == "--all") {
      r.units = Units::All;
      ++targets;
    } else if (kUnitOptions.count(name)) {
      r.units = name == "--units" ? Units::Names : name == "--filter" ? Units::Filter : Units::Faction;
      r.unitsText = value;
      ++targets;
    } else {
      const OperationOption* op = nullptr;
      for (const OperationOption& o : kOperations)
        if (name == o.name) op = &o;
      if (!op) return "unknown option " + name;
      ++operations;
      // Only the first '=' splits, so "--set 5=a=b" sets field 5 to "a=b".
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos) return name + " takes " + (op->param ? "KEY" : "FIELD") + "=VALUE: " + value;
      const std::string lhs = value.substr(0, eq);
      r.operation.op = op->op;
      if (op->param) {
        std::string key;
        if (!toFileText(lhs, key)) return "the key holds letters the game's code page has not: " + lhs;
        r.operation.target = EditTarget::ofParam(key);
      } else {
        // One to three digits only: "07" passes, while "1000", "-1" and "" are refused; no upper
        // field bound is checked here.
        if (lhs.empty() || lhs.size() > 3 || lhs.find_first_not_of("0123456789") != std::string::npos)
          return name + ": FIELD is a field number, not " + lhs;
        r.operation.target = EditTarget::ofField(std::stoi(lhs));
      }
      if (!toFileText(value.substr(eq + 1), r.operation.operand))
        return "the value holds letters the game's code page has not: " + value.substr(eq + 1);
    }
  }
  // These checks run after every option is seen, so the order of options on the line does not
  // matter.
  if (targets != 1) return "give one of --units NAME[,NAME]..., --filter TEXT, --faction TEXT, --all";
  if (operations != 1)
    return "give one of --set, --add, --scale FIELD=VALUE or --set-param, --add-param, --scale-param KEY=VALUE";
  if (r.dryRun && r.save) return "--dry-run and --save exclude each other";
  // A request that passes every check above still goes through BulkOperationProblem, whose empty
  // answer means no problem.
  return BulkOperationProblem(r.operation);
}

// The rows of the request's target set, in list order.
Outcome targetRows(MainWindow& ws, CliDialogs& dialogs, const BulkRequest& r, std::vector<std::size_t>& rows) {
  // Cleared first so a failed lookup leaves no rows from an earlier call.
  rows.clear();
  std::string text;
  if (!toFileText(r.unitsText, text)) return {2, "the game's code page cannot hold " + r.unitsText};
  switch (r.units) {
    case Units::All:
      for (std::size_t i = 0; i < ws.units.size(); ++i) rows.push_back(i);
      return {};
    case Units::Names: {
      // A set drops repeats and sorts, so "--units B,A,B" yields the rows of A and B once each, in
      // list order.
      std::set<std::size_t> found;
      std::size_t start = 0;
      for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const int row = ws.units.find(name);
        // The first unknown name ends the whole request with status 2, before any row is changed.
        if (row < 0) return {2, "no unit named " + utf8(name)};
        found.insert(static_cast<std::size_t>(row));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      rows.assign(found.begin(), found.end());
      return {};
    }
    case Units::Filter: {
      if (!IsMarkingFilter(text))
        return {2, "not a marking filter (LABEL,CHARGE,MELEE,DEFENCE,ARMOUR,PROJECTILE,TYPE): " + r.unitsText};
      // TypeFilter reports through the dialogs, so a higher error count afterwards means some unit
      // could not be marked.
      const int errors = dialogs.errors;
      TypeFilter(ws, text);
      if (dialogs.errors != errors) return {1, "the marking filter could not mark every unit"};
      rows = MatchingRows(ws);
      return {};
    }
    case Units::Faction:
      TypeFaction(ws, text);
      // A negative selector index after TypeFaction means the text matched no faction of the list.
      if (ws.factionSelector.index < 0) return {2, "not a faction of the settings file's faction list: " + r.unitsText};
      rows = FactionRows(ws, ws.factionSelector.index);
      return {};
  }
  // Reached only if r.units holds none of the enumerators.
  return {};
}

// Runs a parsed request on the loaded roster: one line per changed unit on stdout
// (NAME, TARGET, OLD, NEW), one per skipped unit on stderr with the reason.
Outcome runBulk(MainWindow& ws, CliDialogs& dialogs, const BulkRequest& r) {
  std::vector<std::size_t> rows;
  Outcome found = targetRows(ws, dialogs, r, rows);
  if (found.status != 0) return found;
  // The target's name is worked out once and shared by every printed line.
  const std::string target = utf8(BulkTargetName(r.operation.target));
  auto print = [&](const BulkLine& line) {
    const std::string name = utf8(ws.units.row(line.row).caption);
    if (line.skipped.empty())
      std::cout << name << '\t' << target << '\t' << utf8(line.oldValue) << '\t' << utf8(line.newValue) << '\n';
    else
      std::cerr << name << '\t' << target << '\t' << "пропущен: " << line.skipped << '\n';
  };
  // A dry run prints the planned lines and returns before RunBulkEdit, so --dry-run never saves.
  if (r.dryRun) {
    for (const BulkLine& line : PlanBulkEdit(ws, rows, r.operation).lines) print(line);
    return {};
  }
  // Each unit changes as its line is worked out; the lines are those of the dry run.
  RunBulkEdit(ws, rows, r.operation, print);
  if (r.save) SaveAsAsked(ws, dialogs);
  return {};
}

int bulk(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  // Exactly one argument, the unit file.
  if (inv.args.size() != 1) return usage();
  std::vector<std::pair<std::string, std::string>> options;
  // --yes is left out because the dialogs answer with it; parseBulk would refuse it as unknown.
  for (const auto& option : inv.sequence)
    if (option.first != "--yes") options.push_back(option);
  BulkRequest r;
  if (std::string problem = parseBulk(options, r); !problem.empty()) {
    std::cerr << "bulk: " << problem << '\n';
    return 2;
  }
  // With --save the roster is loaded for change and a failed load exits with 1. Otherwise
  // LoadUnitsFrom runs and the comma operator makes the test false, so this path never exits here.
  if (r.save ? !LoadForChange(ws, inv.args[0]) : (LoadUnitsFrom(ws, inv.args[0]), false)) return 1;
  Outcome done = runBulk(ws, dialogs, r);
  if (!done.message.empty()) std::cerr << "bulk: " << done.message << '\n';
  return done.status;
}

// The words of a script's bulk line: separated by blanks; a word in double quotes may
// hold blanks, with \" and \\ inside standing for a quote and a backslash.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
  // Quotes may sit inside a word: ab"c d"e gives one word, "abc de". A backslash before anything
  // other than a quote or backslash is kept as it is.
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      ++i;
      for (;;) {
        // Text that ends inside quotes refuses the whole line.
        if (i >= text.size()) {
          error = "a quote is not closed";
          return false;
        }
        char c = text[i++];
        if (c == '"') break;
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
        word += c;
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The parameters dialog as a script line drives it: one control changed, then OK.
class ScriptParamsDialog : public UnitParamsDialog {
 public:
  using UnitParamsDialog::UnitParamsDialog;
  std::string key, value;  // file text
  bool showModal() override {
    // SAMURAI is a flag: "yes" in any ASCII case sets it, any other value clears it; every other
    // key stores the value as text.
    if (key == "SAMURAI")
      model.samurai = asciiUpper(value) == "YES";
    else
      model.text(key) = value;
    // Returning true stands for the dialog's OK, so the change is always applied.
    return true;
  }
};

class Script {
 public:
  Script(MainWindow& ws, CliDialogs& dialogs, std::string settingsPath)
      : ws_(ws), dialogs_(dialogs), settingsPath_(std::move(settingsPath)) {}

  // Runs one line; "" or what is wrong with it, with the status in status.
  Outcome run(const std::string& line) {
    // Only a space ends the command word; a tab stays part of it.
    const std::size_t blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (word == "select") return select(rest);
    if (word == "set") return set(rest);
    if (word == "param") return param(rest);
    if (word == "bulk") return runBulkLine(rest);
    if (word == "undo" || word == "redo") {
      if (!rest.empty()) return {2, word + " takes nothing after it"};
      // UndoEdit and RedoEdit return false when there is nothing to undo or redo, which the script
      // treats as bad usage.
      if (!(word == "undo" ? UndoEdit(ws_) : RedoEdit(ws_)))
        return {2, std::string("nothing to ") + (word == "undo" ? "undo" : "redo")};
      return {};
    }
    if (word == "save") {
      if (!rest.empty()) return {2, "save takes nothing after it"};
      SaveAsAsked(ws_, dialogs_);
      return {};
    }
    if (word == "print") return print(rest);
    return {2, "not a script command: " + word + " (select, set, param, bulk, undo, redo, save, print)"};
  }

 private:
  // Returns -1 with error set both when the name cannot be converted and when no unit has it.
  int rowNamed(const std::string& nameUtf8, std::string& error) const {
    std::string name;
    if (!toFileText(nameUtf8, name)) {
      error = "the game's code page cannot hold " + nameUtf8;
      return -1;
    }
    const int row = ws_.units.find(name);
    if (row < 0) error = "no unit named " + nameUtf8;
    return row;
  }

  Outcome select(const std::string& name) {
    std::string error;
    const int row = rowNamed(name, error);
    if (row < 0) return {2, error};
    SelectUnit(ws_, row);
    return {};
  }

  Outcome set(const std::string& rest) {
    if (!ws_.units.selectedUnit()) return {2, "no unit is selected (select NAME first)"};
    const std::size_t blank = rest.find(' ');
    const std::string number = rest.substr(0, blank);
    std::string value;
    // Without a blank after the number the value stays empty, so "set 5" sets field 5 to "".
    if (blank != std::string::npos && !toFileText(rest.substr(blank + 1), value))
      return {2, "the game's code page cannot hold the value"};
    // The digit check comes first so std::stoi only ever sees one or two digits, then the number
    // must be below field::Count.
    if (number.empty() || number.size() > 2 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(number) >= static_cast<int>(field::Count))
      return {2, "set FIELD VALUE: FIELD is a field number from 0 to 51, not \"" + number + "\""};
    const int f = std::stoi(number);
    // A unit may hold fewer fields than field::Count, so the selected unit's own field count is
    // checked too.
    if (static_cast<std::size_t>(f) >= ws_.units.selectedUnit()->Fields.size())
      return {2, "the unit has no field " + number};
    const FieldControl* control = FindFieldControl(f);
    // A field with no control is edited as a plain edit box.
    const ControlKind kind = control ? control->kind : ControlKind::Edit;
    bool checked = false;
    if (kind == ControlKind::CheckBox) {
      const std::string upper = asciiUpper(value);
      if (upper != "YES" && upper != "NO") return {2, "field " + number + " is a check box: YES or NO"};
      checked = upper == "YES";
    }
    // Any box shown during the change, not only an error, counts as the value being refused.
    const int shown = dialogs_.messages;
    Workspace& ws = ws_;
    // The editor is addressed with f + 1, one more than the field number given on the line.
    ChangeEditorFields(ws, f + 1, kind, value, checked, EditMerge::Separate);
    if (dialogs_.messages != shown) return {2, "the value was refused"};
    UpdateCommands(ws_);
    return {};
  }

  Outcome param(const std::string& rest) {
    if (!ws_.units.selectedUnit()) return {2, "no unit is selected (select NAME first)"};
    const std::size_t blank = rest.find(' ');
    // A new dialog per line, made from the settings path given to the script.
    ScriptParamsDialog dialog(settingsPath_);
    dialog.key = rest.substr(0, blank);
    // The key is checked before the value is converted, so an unknown key is reported first.
    if (!FindParamControl(dialog.key)) return {2, "not a key of the parameters dialog: " + dialog.key};
    if (blank != std::string::npos && !toFileText(rest.substr(blank + 1), dialog.value))
      return {2, "the game's code page cannot hold the value"};
    // The parameters live in field 21, so a unit with fewer fields cannot be edited this way.
    if (ws_.units.selectedUnit()->Fields.size() <= field::Params) return {2, "the unit has no field 21"};
    // The dialog's showModal is the override above, which changes the one control and answers OK.
    SpeedButton7Click(ws_, dialog);
    UpdateCommands(ws_);
    return {};
  }

  Outcome runBulkLine(const std::string& rest) {
    std::vector<std::string> words;
    std::string error;
    if (!splitWords(rest, words, error)) return {2, error};
    std::vector<std::pair<std::string, std::string>> options;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string name = words[i];
      // Every word must be an option. --save is refused so a script saves only on its save lines.
      if (name.rfind("--", 0) != 0) return {2, "unexpected word: " + name};
      if (name == "--save") return {2, "a bulk line does not save: use a save line"};
      std::string value;
      if (takesValue(name)) {
        if (i + 1 >= words.size()) return {2, name + " needs a value"};
        // The next word is taken as the value even when it begins with "--".
        value = words[++i];
      }
      options.emplace_back(name, value);
    }
    BulkRequest r;
    if (std::string problem = parseBulk(options, r); !problem.empty()) return {2, problem};
    Outcome done = runBulk(ws_, dialogs_, r);
    // The editor and commands are refreshed only when the bulk edit succeeded.
    if (done.status == 0) {
      FillEditor(ws_);
      UpdateCommands(ws_);
    }
    return done;
  }

  Outcome print(const std::string& name) {
    std::string error;
    const int row = rowNamed(name, error);
    if (row < 0) return {2, error};
    // The unit's fields are printed joined on one line, as UTF-8.
    std::cout << utf8(ws_.units.row(static_cast<std::size_t>(row)).unit->Fields.joined()) << '\n';
    return {};
  }

  MainWindow& ws_;
  CliDialogs& dialogs_;
  std::string settingsPath_;  // the parameters dialog's projectile list comes from it
};

int apply(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  // The roster file, optionally followed by a script file; with no script the lines come from
  // stdin.
  if (inv.args.empty() || inv.args.size() > 2) return usage();
  // Only --yes is allowed; any other option ends the command with status 2.
  for (const auto& option : inv.sequence)
    if (option.first != "--yes") {
      std::cerr << "apply: unknown option " << option.first << '\n';
      return 2;
    }
  std::string text;
  if (inv.args.size() == 2) {
    // A script file as every file is read: a regular file only (a pipe comes on stdin).
    std::string error;
    if (!fs::readAll(inv.args[1], text, &error)) {
      std::cerr << "apply: cannot read the script " << inv.args[1] << ": " << error << '\n';
      return 2;
    }
  } else {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  }
  // A UTF-8 byte-order mark at the start is dropped so the first line's command word is
  // recognised.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // A script may save: it holds the roster from its first line on.
  if (!LoadForChange(ws, inv.args[0])) return 1;
  Script script(ws, dialogs, inv.settingsPath);
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Windows line ends are accepted by dropping the trailing carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const int errors = dialogs.errors;
    Outcome done = script.run(line);
    // A line whose command succeeded while a dialog reported an error still stops the script, with
    // status 1.
    if (done.status == 0 && dialogs.errors != errors) done = {1, "the operation reported an error"};
    if (done.status != 0) {
      // stdout is flushed first so lines already printed appear before the error message.
      std::cout.flush();
      std::cerr << "apply: line " << number << ": " << done.message << '\n';
      return done.status;
    }
  }
  return 0;
}

// Registered during static initialisation; the value-option list tells the command-line parser
// which options take the next argument.
const CommandRegistration kBulk(
    "bulk",
    {"bulk FILE TARGETS OPERATION [--dry-run] [--save]  one edit over many units; TARGETS: --units NAME[,NAME]..., "
     "--filter TEXT, --faction TEXT or --all; OPERATION: --set, --add or --scale FIELD=VALUE, --set-param, --add-param "
     "or --scale-param KEY=VALUE; prints NAME<TAB>TARGET<TAB>OLD<TAB>NEW per changed unit, skipped units on stderr",
     bulk,
     {"--units", "--filter", "--faction", "--set", "--add", "--scale", "--set-param", "--add-param", "--scale-param"}});
const CommandRegistration kApply(
    "apply", {"apply FILE [SCRIPT]       runs the script's lines (or stdin's): select NAME, set FIELD VALUE, param KEY "
              "VALUE, bulk TARGETS OPERATION, undo, redo, save, print NAME; # starts a comment",
              apply, {}});

}  // namespace
}  // namespace vh::cli
