// varnholt-units-cli: the editor's operations without a window, for scripts and checks.
// Message boxes go to stderr as "KIND: text"; confirmations are answered No unless
// --yes is given. Exit status 0 on success, 1 when an operation reported an error,
// 2 on bad usage.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/editor.h"
#include "catalogue/workspace.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace {

class CliDialogs : public vh::Dialogs {
 public:
  bool yes = false;
  bool errorShown = false;

  vh::Answer message(vh::MessageKind kind, const std::string& text, vh::Buttons buttons) override {
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        flat += "\\n";
        ++i;
      } else if (text[i] == '\r' || text[i] == '\n') {
        flat += "\\n";
      } else {
        flat += text[i];
      }
    }
    std::cerr << vh::kindName(kind) << ": " << flat << '\n';
    if (kind == vh::MessageKind::Error) errorShown = true;
    if (buttons == vh::Buttons::YesNo)
      return kind == vh::MessageKind::Confirmation && !yes ? vh::Answer::No : vh::Answer::Yes;
    return vh::Answer::Ok;
  }

  std::optional<std::string> chooseFile(const vh::FileRequest&) override { return std::nullopt; }
};

std::string executableFolder() {
  std::string buf(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  return vh::fs::folderOf(buf);
}

std::string utf8(const std::string& bytes) { return vh::cp1251ToUtf8(bytes); }

struct Invocation {
  std::vector<std::string> args;  // after the command name, options removed
  std::map<std::string, std::string> options;
  bool has(const std::string& name) const { return options.count(name) != 0; }
};

using Command = std::function<int(vh::Workspace&, CliDialogs&, const Invocation&)>;

int usage() {
  std::cerr << "usage: varnholt-units-cli [--settings PATH] COMMAND ARGS\n"
               "commands:\n"
               "  list FILE      units of FILE: MARK<TAB>FIELDS<TAB>NAME, then the extra line count\n";
  return 2;
}

int cmdList(vh::Workspace& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  vh::LoadUnitsFrom(ws, inv.args[0]);
  for (const vh::UnitRow& row : ws.units.rows())
    std::cout << row.mark << '\t' << row.unit->Fields.size() << '\t' << utf8(row.caption) << '\n';
  std::cout << "extra lines: " << ws.extraLines.size() << '\n';
  return 0;
}

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"list", cmdList},
  };
  return table;
}

// Options that take a value; every other "--name" is a flag.
bool takesValue(const std::string& name) { return name == "--settings" || name == "--decimal"; }

}  // namespace

int main(int argc, char** argv) {
  std::string settings = executableFolder() + vh::kSettingsFileName;
  std::string command;
  Invocation inv;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      std::string value;
      if (takesValue(arg)) {
        if (i + 1 >= argc) return usage();
        value = argv[++i];
      }
      if (arg == "--settings")
        settings = value;
      else
        inv.options[arg] = value;
    } else if (command.empty()) {
      command = arg;
    } else {
      inv.args.push_back(arg);
    }
  }
  auto it = commands().find(command);
  if (it == commands().end()) return usage();

  CliDialogs dialogs;
  dialogs.yes = inv.has("--yes");
  vh::Workspace ws(dialogs);
  if (inv.has("--decimal")) ws.decimalSeparator = inv.options["--decimal"].empty() ? '.' : inv.options["--decimal"][0];
  vh::FormCreate(ws, settings);
  int rc = it->second(ws, dialogs, inv);
  if (rc == 0 && dialogs.errorShown) rc = 1;
  return rc;
}
