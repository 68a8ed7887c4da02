// varnholt-units-cli: the editor's operations without a window, for scripts and checks.
// Message boxes go to stderr as "KIND: text"; confirmations are answered No unless
// --yes is given. Exit status 0 on success, 1 when an operation reported an error,
// 2 on bad usage. --help and --version print to stdout with status 0.
#include <iostream>

#include "app/editor.h"
#include "app/startup.h"
#include "app/version.h"
#include "cli/cli.h"
#include "platform/console.h"
#include "platform/cp1251.h"
#include "platform/places.h"

namespace vh::cli {

// Each box becomes one stderr line. A CR LF pair, a lone CR and a lone LF each turn into the two
// characters backslash and n, so "a\r\nb\rc" prints as a\nb\nc.
Answer CliDialogs::message(MessageKind kind, const std::string& text, Buttons buttons) {
  std::string flat;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The pair is checked first, and i skips its LF, so CR LF gives one escape rather than two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      flat += "\\n";
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      flat += "\\n";
    } else {
      flat += text[i];
    }
  }
  std::cerr << kindName(kind) << ": " << flat << '\n';
  // Every box is counted, and Error boxes also count as errors; main turns any error into exit
  // status 1 even when the command itself returned 0.
  ++messages;
  if (kind == MessageKind::Error) ++errors;
  // An Ok-only box can only be answered Ok. A confirmation without --yes gets refusal(buttons).
  // Anything else is answered Save when Save/Discard/Cancel is offered, otherwise Yes.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (kind == MessageKind::Confirmation && !yes) return refusal(buttons);
  return buttons == Buttons::SaveDiscardCancel ? Answer::Save : Answer::Yes;
}

// A function-local static is built on its first call, so the table exists whenever it is first
// reached. Being a std::map, it lists the commands sorted by name in the usage text.
std::map<std::string, CommandInfo>& registry() {
  static std::map<std::string, CommandInfo> table;
  return table;
}

namespace {

void printUsage(std::ostream& out) {
  out << "usage: varnholt-units-cli [--settings PATH] COMMAND ARGS\ncommands:\n";
  for (const auto& [name, info] : registry()) out << "  " << info.usage << '\n';
}

int help() {
  std::cout << "varnholt-units-cli " << vh::kVersion << ": the " << vh::kProductName
            << "'s operations without a window.\n";
  printUsage(std::cout);
  std::cout << "options:\n"
               "  --settings PATH  the settings file (default: RUDad.INI beside this program,\n"
               "                   else the one in the user's configuration folder)\n"
               "  --yes            answer Yes to every confirmation\n"
               "  --help           this text\n"
               "  --version        the version\n"
               "Messages go to stderr as KIND: text. Exit status: 0 success, 1 an operation\n"
               "reported an error, 2 bad usage.\n";
  return 0;
}

}  // namespace

// Status 2 marks bad usage. Commands return it directly, as loadAndSelect does for a unit name
// that is not in the file.
int usage() {
  printUsage(std::cerr);
  return 2;
}

// The save's own confirmations are answered Yes (or Save) whatever --yes says. The flag is
// restored afterwards so later confirmations keep the user's choice.
void SaveAsAsked(MainWindow& ws, CliDialogs& dialogs) {
  const bool yes = dialogs.yes;
  dialogs.yes = true;
  SaveUnits(ws);
  dialogs.yes = yes;
}

std::string utf8(const std::string& bytes) { return cp1251ToUtf8(bytes); }

}  // namespace vh::cli

int main(int argc, char** argv) {
  using namespace vh::cli;
  vh::console::useBinaryStreams();
  const std::vector<std::string> argv8 = vh::console::arguments(argc, argv);
  argc = static_cast<int>(argv8.size());
  std::string settings;
  std::string command;
  Invocation inv;
  const CommandInfo* info = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv8[i];
    // "-h" is rewritten before the option test, so it takes the "--help" path below.
    if (arg == "-h") arg = "--help";
    // An option is "--" plus at least one more character; a bare "--" or a single-dash word falls
    // through to become the command or an argument.
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      // "--settings" takes a value anywhere. A command's valueOptions take one only once the
      // command has been read, so one given before the command is a flag and its text becomes the
      // command.
      bool takesValue = arg == "--settings";
      if (info)
        for (const std::string& o : info->valueOptions) takesValue = takesValue || o == arg;
      std::string value;
      if (takesValue) {
        // A value option as the last word has no value, which is bad usage.
        if (i + 1 >= argc) return usage();
        value = argv8[++i];
      }
      if (arg == "--help" || arg == "--version") {
        if (arg == "--version") {
          std::cout << "varnholt-units-cli " << vh::kVersion << '\n';
          return 0;
        }
        return help();
      }
      if (arg == "--settings")
        settings = value;
      else {
        // A repeated option keeps its last value in options, while sequence records every
        // occurrence in order.
        inv.options[arg] = value;
        inv.sequence.emplace_back(arg, value);
      }
    } else if (command.empty()) {
      // The first word that is not an option names the command; an unknown name stops with status
      // 2 before any later word is read.
      command = arg;
      auto it = registry().find(command);
      if (it == registry().end()) return usage();
      info = &it->second;
    } else {
      inv.args.push_back(arg);
    }
  }
  if (!info) return usage();
  // Without --settings, LocateSettings chooses from the places beside the executable's folder.
  if (settings.empty()) settings = vh::LocateSettings(vh::InstalledSettingsPlaces(vh::places::executableFolder()));

  CliDialogs dialogs;
  dialogs.yes = inv.has("--yes");
  vh::MainWindow ws(dialogs);
  inv.settingsPath = settings;
  vh::FormCreate(ws, settings);
  int rc = info->run(ws, dialogs, inv);
  // A nonzero status from the command stands as it is; only a success is changed to 1 by an error
  // box.
  if (rc == 0 && dialogs.errors > 0) rc = 1;
  return rc;
}
