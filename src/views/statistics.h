#pragma once
// The statistics table: the whole unit list as TAB-separated text, one header line and
// one line per unit, shown in the text editor window for saving or printing.
#include <string>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

// The header line, Windows-1251 like the rest of the table.
const std::string& StatisticsHeader();
// One unit's line: 30 values joined by TAB, fields as stored.
std::string StatisticsLine(const UnitRow& row);
// The header line, then one line per row of the unit list, in order.
std::vector<std::string> StatisticsLines(const Workspace& ws);

// "Статистика": shows the table in the text editor window (the caller refreshes the
// commands afterwards).
void ShowStatistics(Workspace& ws);

}  // namespace vh
