// Commands on the unit production file.
#include <iostream>

#include "app/editor.h"
#include "cli/cli.h"

namespace vh::cli {
namespace {

int list(Workspace& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  for (const UnitRow& row : ws.units.rows())
    std::cout << row.mark << '\t' << row.unit->Fields.size() << '\t' << utf8(row.caption) << '\n';
  std::cout << "extra lines: " << ws.extraLines.size() << '\n';
  return 0;
}

const CommandRegistration kList("list", {"list FILE                units: MARK<TAB>FIELDS<TAB>NAME, then the extra line count", list, {}});

}  // namespace
}  // namespace vh::cli
