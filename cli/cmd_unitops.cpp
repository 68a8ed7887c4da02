// The unit operations: duplicate, delete, rename and find, each on a loaded file with
// the new-name dialog answered by the given text.
#include <iostream>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "app/unitactions.h"
#include "app/window.h"
#include "cli/cli.h"
#include "platform/cp1251.h"

namespace vh::cli {
namespace {

// Takes the roster's lock, loads the file and selects the first row named exactly name:
// 0, or the exit status (1: another process holds the roster, 2: no such unit).
int loadAndSelect(MainWindow& ws, const std::string& file, const std::string& name) {
  if (!LoadForChange(ws, file)) return 1;
  int row = ws.units.find(utf8ToCp1251(name));
  if (row < 0) {
    std::cerr << "no unit named \"" << name << "\" in " << file << '\n';
    return usage();
  }
  SelectUnit(ws, row);
  return 0;
}

// The selected unit as "files" prints a unit, from its lists in memory.
void printSelected(const Workspace& ws) {
  int sel = ws.units.selectedIndex();
  if (sel < 0) return;
  const UnitRow& row = ws.units.row(static_cast<std::size_t>(sel));
  std::cout << utf8(row.caption) << '\n';
  if (!row.unit) return;
  for (const std::string& path : row.unit->Files) std::cout << "\tfile\t" << path << '\n';
  for (const std::string& path : row.unit->Folders) std::cout << "\tfolder\t" << path << '\n';
}

int finish(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.has("--save")) SaveAsAsked(ws, dialogs);
  printSelected(ws);
  return 0;
}

int duplicate(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 3) return usage();
  if (int status = loadAndSelect(ws, inv.args[0], inv.args[1])) return status;
  dialogs.newName = inv.args[2];
  // The name is given, so no unit added means the name was refused: nothing to save.
  if (!CopyUnitBtnClick(ws)) return 1;
  return finish(ws, dialogs, inv);
}

int remove(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 2) return usage();
  if (int status = loadAndSelect(ws, inv.args[0], inv.args[1])) return status;
  DeleteUnitBtnClick(ws);
  return finish(ws, dialogs, inv);
}

int rename(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 3) return usage();
  if (int status = loadAndSelect(ws, inv.args[0], inv.args[1])) return status;
  dialogs.newName = inv.args[2];
  if (RenameUnitBtnClick(ws) == RenameResult::Refused) return 1;
  return finish(ws, dialogs, inv);
}

int find(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 2) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  dialogs.newName = inv.args[1];
  FindUnitBtnClick(ws);
  int sel = ws.units.selectedIndex();
  if (sel >= 0) std::cout << utf8(ws.units.row(static_cast<std::size_t>(sel)).caption) << '\n';
  return 0;
}

const CommandRegistration kDuplicate(
    "duplicate", {"duplicate FILE NAME NEWNAME [--yes] [--save]  copy unit NAME with its files, print the new unit",
                  duplicate, {}});
const CommandRegistration kDelete(
    "delete", {"delete FILE NAME [--yes] [--save]  delete unit NAME with its files", remove, {}});
const CommandRegistration kRename(
    "rename", {"rename FILE NAME NEWNAME [--yes] [--save]  rename unit NAME and its files, print it", rename, {}});
const CommandRegistration kFind("find", {"find FILE TEXT           the name of the unit that find selects", find, {}});

}  // namespace
}  // namespace vh::cli
