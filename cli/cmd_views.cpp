// Commands of the views: the statistics table and the two marking selectors.
#include <iostream>

#include "app/editor.h"
#include "cli/cli.h"
#include "platform/cp1251.h"
#include "views/filters.h"
#include "views/statistics.h"

namespace vh::cli {
namespace {

int stats(MainWindow& ws, CliDialogs& dialogs, const Invocation& inv) {
  if (inv.args.size() != 1) return usage();
  LoadUnitsFrom(ws, inv.args[0]);
  dialogs.shownTexts.clear();
  ShowStatistics(ws);
  for (const TextViewRequest& shown : dialogs.shownTexts)
    for (const std::string& line : shown.lines) std::cout << utf8(line) << '\n';
  return 0;
}

int mark(MainWindow& ws, CliDialogs&, const Invocation& inv) {
  if (inv.args.size() != 1 || inv.has("--faction") == inv.has("--filter")) return usage();
  LoadUnitsFrom(ws, inv.args[0]);  // applies both selectors' first items, as "Загрузить" does
  if (inv.has("--faction"))
    TypeFaction(ws, utf8ToCp1251(inv.option("--faction")));
  else
    TypeFilter(ws, utf8ToCp1251(inv.option("--filter")));
  for (const UnitRow& row : ws.units.rows())
    std::cout << row.shield << '\t' << row.mark << '\t' << utf8(row.caption) << '\n';
  return 0;  // a reported error makes the status 1
}

const CommandRegistration kStats("stats", {"stats FILE               the statistics table, TAB-separated", stats, {}});
const CommandRegistration kMark("mark", {"mark FILE --faction TEXT|--filter TEXT  SHIELD<TAB>MARK<TAB>NAME per unit after typing TEXT",
                                         mark, {"--faction", "--filter"}});

}  // namespace
}  // namespace vh::cli
