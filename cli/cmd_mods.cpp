// Commands of the mods: export, import, removal of all mod units and the mod report.
#include <iostream>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "app/modcommands.h"
#include "cli/cli.h"
#include "mods/mods.h"

namespace vh::cli {
namespace {

// Loads FILE, then runs the mod report as the window would.
int report(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  // Cleared first, so that only the text views the report opened are printed.
  dialogs.shownTexts.clear();
  ShowModReport(ws);
  // Every line of every text view is printed in the order the views were shown.
  for (const TextViewRequest& shown : dialogs.shownTexts)
    for (const std::string& line : shown.lines) std::cout << utf8(line) << '\n';
  return 0;
}

int exportMod(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 2) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  // Preset as the answer to the file dialog that ExportMod opens, so the mod is written to
  // MODFILE. The status is 0 whatever the export did.
  dialogs.chosenFiles = {inv.args[1]};
  ExportMod(ws);
  return 0;
}

int importMod(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 2) return usage();
  // Importing changes the roster, so it is loaded with LoadForChange and a refusal ends the
  // command with status 1.
  if (!LoadForChange(ws, inv.args[0])) return 1;
  // The row count before the import marks where the new rows begin, so the loop below lists only
  // the rows ImportMod appended, in the files command's format.
  const std::size_t before = ws.units.size();
  dialogs.chosenFiles = {inv.args[1]};
  ImportMod(ws);
  // The added units with their file sets as the records hold them now.
  for (std::size_t i = before; i < ws.units.size(); ++i) {
    const UnitRow& row = ws.units.row(i);
    std::cout << utf8(row.caption) << '\n';
    for (const std::string& path : row.unit->Files) std::cout << "\tfile\t" << path << '\n';
    for (const std::string& path : row.unit->Folders) std::cout << "\tfolder\t" << path << '\n';
  }
  return 0;
}

int removeMods(MainWindow& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  // Removal writes the roster, so the lock from LoadForChange comes first. A refusal gives status
  // 1 before any unit is touched.
  if (!LoadForChange(ws, inv.args[0])) return 1;
  RemoveModUnits(ws);
  return 0;
}

const CommandRegistration kReport("report", {"report FILE              the mod report as the window shows it", report, {}});
const CommandRegistration kExport(
    "export-mod", {"export-mod FILE MODFILE [--yes]  export the mod units of FILE as the mod MODFILE", exportMod, {}});
const CommandRegistration kImport(
    "import-mod", {"import-mod FILE MODFILE [--yes]  add the mod MODFILE to FILE, then each added unit as files prints it",
                   importMod, {}});
const CommandRegistration kRemove(
    "remove-mods", {"remove-mods FILE [--yes]  delete every mod unit with its files, then save", removeMods, {}});

}  // namespace
}  // namespace vh::cli
