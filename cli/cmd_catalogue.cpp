// Commands on the unit production file.
#include <iostream>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "catalogue/columns.h"
#include "cli/cli.h"

namespace vh::cli {
namespace {

// Loads FILE and prints one line per row: its mark, the number of entries in its Fields, and its
// caption converted by utf8.
int list(MainWindow& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  for (const UnitRow& row : ws.units.rows())
    std::cout << row.mark << '\t' << row.unit->Fields.size() << '\t' << utf8(row.caption) << '\n';
  // The count of extra lines the load collected comes after all rows, so a script can read the
  // rows up to this line.
  std::cout << "extra lines: " << ws.extraLines.size() << '\n';
  return 0;
}

int columns(MainWindow& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  // The separator defaults to "." and must be exactly one character; "--decimal ," works, while an
  // empty value or "--decimal ab" falls back to the usage message.
  std::string sep = inv.has("--decimal") ? inv.option("--decimal") : ".";
  if (sep.size() != 1) return usage();
  // Stored on the window before the load and then passed to RowColumns, so every value column is
  // written with it.
  ws.decimalSeparator = sep[0];
  LoadUnitsFrom(ws, inv.args[0]);
  for (UnitRow& row : ws.units.rows()) {
    std::cout << utf8(row.caption);
    for (const std::string& c : RowColumns(row, ws.decimalSeparator)) std::cout << '\t' << utf8(c);
    std::cout << '\n';
  }
  return 0;
}

int save(MainWindow& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  // A roster that LoadForChange refuses ends the command with status 1, and nothing is saved.
  if (!LoadForChange(ws, inv.args[0])) return 1;
  SaveUnits(ws);
  return 0;
}

const CommandRegistration kColumns("columns", {"columns FILE [--decimal SEP]  name and the six value columns per unit",
                                               columns, {"--decimal"}});
const CommandRegistration kSave("save", {"save FILE [--yes]        load FILE and save it unchanged", save, {}});
const CommandRegistration kList("list", {"list FILE                units: MARK<TAB>FIELDS<TAB>NAME, then the extra line count", list, {}});

}  // namespace
}  // namespace vh::cli
