// The marking filter. An input is the selector's text on its first line, then one unit a
// line (its fields joined by TAB); an odd length uses the decimal comma.
#include "platform/cp1251.h"
#include "platform/text.h"
#include "support.h"
#include "views/filters.h"

using namespace vh;
using namespace vh::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = lfLines(asText(data, size));
  QuietDialogs dialogs;
  Workspace ws(dialogs);
  // An odd input length selects the decimal comma, for example 7 bytes gives ',' and 8 gives '.'.
  ws.decimalSeparator = size % 2 ? ',' : '.';
  ws.settings.stockUnits = {"Ashford_Spearmen", "Greyhill_Archers"};
  for (std::size_t i = 1; i < lines.size() && i <= 200; ++i) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = FieldList::split(lines[i]);
    std::string name(unit->Fields[0]);
    ws.units.add(std::move(name), std::move(unit));
  }
  Selector filter;
  TypeSelectorText(filter, lines[0]);
  // Every mark is cleared first, so the checks below see only what ApplyMarkingFilter set.
  for (UnitRow& row : ws.units.rows()) row.mark = MarkNone;
  ApplyMarkingFilter(ws, filter);

  check(dialogs.errors.size() <= 1 && dialogs.others.empty(), "the marking shows more than one box");
  // The typed text falls into one of three cases. If it holds the "no filter" item, every row must
  // end up Mod or Stock. If it has more than five commas, it counts as an expression, and every
  // row must match or not match unless an error box appeared. Otherwise no mark may change.
  const bool none = contains(filter.text, utf8ToCp1251("Нет фильтра"));
  const bool expression = !none && countOccurrences(",", filter.text) > 5;
  for (const UnitRow& row : ws.units.rows()) {
    if (none) check(row.mark == MarkMod || row.mark == MarkStock, "\"no filter\" leaves a row unmarked");
    if (!none && !expression) check(row.mark == MarkNone, "a text that is no expression changes a mark");
    if (expression && dialogs.errors.empty())
      check(row.mark == MarkMatch || row.mark == MarkNoMatch, "a filter leaves a row neither matching nor not");
  }
  return 0;
}
