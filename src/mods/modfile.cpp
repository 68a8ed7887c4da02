// The mod file: reading its unit pairs and composing its bytes.
#include <algorithm>

#include "catalogue/unit.h"
#include "catalogue/writer.h"
#include "mods/mods.h"
#include "platform/lines.h"
#include "platform/text.h"

namespace vh {
namespace {

// A CR that did not end a line is no part of the unit's text.
void dropLoneCr(std::string& line) { line.erase(std::remove(line.begin(), line.end(), '\r'), line.end()); }

void readPairs(LineReader& in, ModFileContents& out) {
  std::string a, b;
  for (;;) {
    in.readLine(a);
    in.readLine(b);
    if (in.failed()) {
      out.readFailed = true;
      out.reason = in.errorText();
      return;
    }
    dropLoneCr(a);
    dropLoneCr(b);
    if (!IsModUnitFieldCount(countOccurrences("\t", a) + countOccurrences("\t", b) + 1)) return;
    out.units.push_back(FieldList::split(a, b));
  }
}

}  // namespace

ModFileContents ParseModText(std::string text) {
  ModFileContents out;
  LineReader in;
  in.openText(std::move(text));
  readPairs(in, out);
  return out;
}

ModFileContents ReadModFile(const std::string& path) {
  ModFileContents out;
  LineReader in;
  if (!in.open(path, out.reason)) {
    out.openFailed = true;
    return out;
  }
  readPairs(in, out);
  return out;
}

bool IsModUnit(const StockNames& stock, const UnitRow& row) { return !stock.contains(row.caption); }

std::string ModFileText(const Workspace& ws, std::vector<std::string>* leftOut) {
  StockNames stock(ws.settings.stockUnits);
  std::string out;
  for (const UnitRow& row : ws.units.rows()) {
    if (!row.unit || !IsModUnit(stock, row)) continue;
    // An unchanged unit still holds its two lines exactly as they are written here.
    if (std::string_view lines = row.unit->Fields.fileLines(); !lines.empty()) {
      out += lines;
      continue;
    }
    // Cut as a save cuts: never before the first character, since an empty first line
    // would pair the rest with the next line when the mod is read.
    if (row.unit->Fields.joined().find(kSecondLine, 1) == std::string::npos) {
      if (leftOut) leftOut->push_back(row.caption);
      continue;
    }
    AppendUnitLines(out, *row.unit);
  }
  return out;
}

}  // namespace vh
