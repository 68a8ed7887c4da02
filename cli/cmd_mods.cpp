// Commands of the mods: the mod report.
#include <iostream>

#include "app/editor.h"
#include "cli/cli.h"
#include "mods/mods.h"

namespace vh::cli {
namespace {

int report(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  dialogs.shownTexts.clear();
  ShowModReport(ws);
  for (const TextViewRequest& shown : dialogs.shownTexts)
    for (const std::string& line : shown.lines) std::cout << utf8(line) << '\n';
  return 0;
}

const CommandRegistration kReport("report", {"report FILE              the mod report as the window shows it", report, {}});

}  // namespace
}  // namespace vh::cli
