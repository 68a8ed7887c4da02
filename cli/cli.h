#pragma once
// Shared parts of the command-line companion. Each command lives in a cli/cmd_*.cpp
// file and registers itself with a static CommandRegistration.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/window.h"
#include "editing/texteditor.h"

namespace vh::cli {

// Message boxes as "KIND: text" lines on stderr; confirmations answered by --yes.
class CliDialogs : public Dialogs {
 public:
  bool yes = false;
  int messages = 0;  // every box shown, for a caller that must know whether one was
  int errors = 0;    // error boxes
  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  // File dialogs answered in turn from the paths a command was given; none left cancels.
  std::optional<std::string> chooseFile(const FileRequest&) override {
    if (chosenFiles.empty()) return std::nullopt;
    std::string path = chosenFiles.front();
    chosenFiles.erase(chosenFiles.begin());
    return path;
  }
  std::vector<std::string> chosenFiles;
  // No window: the text editor's rules run without one. The line editor keeps the
  // value when --yes is given and cancels otherwise; a file shown for editing and every
  // shown text are kept for the command to print.
  std::optional<std::string> editLine(const std::string& value) override {
    TextEditor editor(*this);
    editor.beginLine(value);
    return editor.endLine(yes);
  }
  void editTextFile(const std::string& path) override {
    TextEditor editor(*this);
    if (!editor.beginFile(path)) return;
    TextViewRequest shown;
    shown.caption = editor.caption;
    shown.lines = editor.lines;
    shownTexts.push_back(shown);
  }
  void showText(const TextViewRequest& request) override { shownTexts.push_back(request); }
  std::vector<TextViewRequest> shownTexts;
  // The new-name dialog answers with this text, or cancels when there is none.
  std::optional<std::string> newName;
  std::optional<std::string> askNewName(const std::string&) override { return newName; }
};

struct Invocation {
  std::vector<std::string> args;              // after the command name, options removed
  std::map<std::string, std::string> options; // "--name" -> value ("" for flags)
  // Every option in command-line order, for options that may be repeated.
  std::vector<std::pair<std::string, std::string>> sequence;
  std::string settingsPath;                   // the settings file the workspace was made from
  bool has(const std::string& name) const { return options.count(name) != 0; }
  std::string option(const std::string& name) const {
    auto it = options.find(name);
    return it == options.end() ? std::string() : it->second;
  }
};

// Returns the exit status: 0 success, 1 an error was reported, 2 bad usage.
using Command = std::function<int(MainWindow&, CliDialogs&, const Invocation&)>;

struct CommandInfo {
  std::string usage;  // "list FILE      what it prints"
  Command run;
  std::vector<std::string> valueOptions;  // options of this command that take a value
};

std::map<std::string, CommandInfo>& registry();

struct CommandRegistration {
  CommandRegistration(const std::string& name, CommandInfo info) { registry()[name] = std::move(info); }
};

// --save of a command that edits: the save runs and its own question ("Переписать
// файл") is answered Yes, since the command was told to save; without --yes every other
// question is still answered No.
void SaveAsAsked(MainWindow& ws, CliDialogs& dialogs);

// Prints the usage text and returns 2.
int usage();
// File text (Windows-1251) as UTF-8 for the terminal.
std::string utf8(const std::string& bytes);

}  // namespace vh::cli
