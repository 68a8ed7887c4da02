// Commands that show what a load finds besides the unit lines: each unit's files and
// folders, and its texts from the three companion files.
#include <iostream>

#include "app/editor.h"
#include "cli/cli.h"

namespace vh::cli {
namespace {

// Prints each row's caption, then its file and folder paths. The paths are written as they are
// held, without the utf8 conversion the caption gets.
int files(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  for (const UnitRow& row : ws.units.rows()) {
    std::cout << utf8(row.caption) << '\n';
    // A row without a unit record still shows its caption, but it has no files or folders to list.
    if (!row.unit) continue;
    for (const std::string& path : row.unit->Files) std::cout << "\tfile\t" << path << '\n';
    for (const std::string& path : row.unit->Folders) std::cout << "\tfolder\t" << path << '\n';
  }
  // Any error box during the load makes the status 1, even though the listing was printed.
  return dialogs.errors > 0 ? 1 : 0;
}

int texts(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  for (const UnitRow& row : ws.units.rows()) {
    if (!row.unit) continue;
    // The three texts stand on the caption's line, tab-separated and each converted by utf8. The
    // dead page lines follow, each on its own tab-indented line.
    const TVRHUnit& u = *row.unit;
    std::cout << utf8(row.caption) << '\t' << utf8(u.LongDescription) << '\t' << utf8(u.ScreenName) << '\t'
              << utf8(u.GroupName) << '\n';
    for (const std::string& line : u.DeadPageLines) std::cout << "\tdead\t" << utf8(line) << '\n';
  }
  // As with files, status 1 means at least one error was counted while loading.
  return dialogs.errors > 0 ? 1 : 0;
}

const CommandRegistration kFiles(
    "files", {"files FILE               per unit: NAME, then <TAB>file<TAB>PATH and <TAB>folder<TAB>PATH lines",
              files, {}});
const CommandRegistration kTexts(
    "texts", {"texts FILE               per unit: NAME<TAB>DESCRIPTION<TAB>SCREEN NAME<TAB>GROUP NAME, "
              "then <TAB>dead<TAB>LINE lines",
              texts, {}});

}  // namespace
}  // namespace vh::cli
