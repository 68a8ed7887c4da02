#include "catalogue/writer.h"

#include <algorithm>
#include <deque>

#include "catalogue/header_cells.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {
namespace {


std::string headerLine(const char* const (&cells)[52]) {
  std::string line;
  for (int i = 0; i < 52; ++i) {
    if (i) line += '\t';
    std::string_view cell = cells[i];
    bool quote = cell.find(',') != std::string_view::npos || cell.find('\n') != std::string_view::npos;
    if (quote) line += '"';
    line += cell;
    if (quote) line += '"';
  }
  return line;
}

}  // namespace

const std::string& UnitFileHeader() {
  static const std::string header = headerLine(header::kTitles) + "\r\n" + headerLine(header::kKinds) + "\r\n" +
                                    headerLine(header::kNotes) + "\r\n" + "DATA START" + std::string(51, '\t');
  return header;
}

std::string BackupName(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  const std::size_t nameLength = cut == std::string::npos ? path.size() : path.size() - cut - 1;
  // The last three characters of the file name give way to "old"; a name too short for
  // that, or one that already ends in "old" (it would be its own backup), gets ".old" added.
  if (nameLength < 4 || path.compare(path.size() - 3, 3, "old") == 0) return path + ".old";
  return path.substr(0, path.size() - 3) + "old";
}

void AppendUnitLines(std::string& out, const TVRHUnit& unit, bool* oneLine) {
  const std::string text = unit.Fields.joined();
  // An unchanged unit is cut where its lines met in the file (its first line may hold the
  // marker too); any other at the first marker, but never before the first character: an
  // empty first line would end the data section.
  std::size_t cut = unit.Fields.firstLineSize();
  if (cut == 0 || cut >= text.size() || text.compare(cut, kSecondLine.size(), kSecondLine) != 0)
    cut = text.empty() ? std::string::npos : text.find(kSecondLine, 1);
  if (cut == std::string::npos) {
    out += text;
  } else {
    out.append(text, 0, cut);
    // A line read ends at LF or at CR LF, so a CR that ends the first line's own text
    // needs a CR LF after it to come back.
    if (text[cut - 1] == '\r') out += '\r';
    out += '\n';
    out.append(text, cut);
  }
  out += "\r\n";
  if (oneLine) *oneLine = cut == std::string::npos;
}

bool WriteUnitFile(Workspace& ws, const std::string& path) {
  // The file under the name it really has: a path typed in other letter case names it too.
  const std::string file = fs::resolve(path);
  const std::string backup = BackupName(file);

  // The file as pieces: a unit that was read and not changed since still holds its two
  // lines as the file had them, and the units of one load lie side by side, so most
  // of the file goes to the system as a few long runs of the records' own memory.
  static const std::string header = UnitFileHeader() + "\r\n";
  std::vector<std::string_view> pieces{header};
  std::deque<std::string> made;  // the lines of changed or odd units, the extra lines, the tail
  auto add = [&](std::string_view bytes) {
    std::string_view& last = pieces.back();
    if (last.data() + last.size() == bytes.data())
      last = std::string_view(last.data(), last.size() + bytes.size());
    else
      pieces.push_back(bytes);
  };

  // The units' lines: an unchanged unit's as the file had them, any other's made anew.
  const std::size_t count = ws.units.size();
  std::vector<std::string_view> unitLines(count);
  std::vector<bool> twoLines(count, true);
  std::vector<std::string> oneLiners;
  for (std::size_t i = 0; i < count; ++i) {
    const TVRHUnit& unit = *ws.units.row(i).unit;
    unitLines[i] = unit.Fields.fileLines();
    if (unitLines[i].empty()) {
      bool oneLine = false;
      AppendUnitLines(made.emplace_back(), unit, &oneLine);
      if (oneLine) oneLiners.push_back(ws.units.row(i).caption);
      twoLines[i] = !oneLine;
      unitLines[i] = made.back();
    }
  }

  // Each extra line goes back between the units it stood between (gap i lies before unit
  // i, the last gap after all units), so that the next load reads the same units and
  // extra lines. After edits that cannot always hold: with the unit between them deleted,
  // an extra line and one that begins with the marker would stand together and be read
  // as a unit of their own. So a line that begins with the marker may only open a gap
  // that follows a unit's two lines (or the header), one per gap, and the gap before a
  // unit whose first line begins with the marker stays empty. A line that cannot stand
  // where it stood moves on to the next gap where it can, or else back to the nearest
  // earlier one.
  const std::vector<std::string>& extras = ws.extraLines;
  auto leading = [](const std::string* line) { return startsWith(*line, kSecondLine); };
  std::vector<std::vector<const std::string*>> gaps(count + 1);
  std::vector<const std::string*> waiting;
  std::size_t nextExtra = 0;
  for (std::size_t g = 0; g <= count; ++g) {
    const std::size_t upTo = g < count ? std::min(ws.units.row(g).unit->ExtraLinesBefore, extras.size()) : extras.size();
    for (; nextExtra < upTo; ++nextExtra) waiting.push_back(&extras[nextExtra]);
    if (waiting.empty() || (g < count && startsWith(unitLines[g], kSecondLine))) continue;
    std::vector<const std::string*>& gap = gaps[g];
    std::vector<const std::string*> later;
    const bool opensAfterPair = g == 0 || twoLines[g - 1];
    for (const std::string* line : waiting) {
      if (!leading(line))
        gap.push_back(line);
      else if (opensAfterPair && (gap.empty() || !leading(gap.front())))
        gap.insert(gap.begin(), line);
      else
        later.push_back(line);
    }
    waiting.swap(later);
  }
  // Lines that begin with the marker and found no gap ahead: the nearest free one behind.
  for (std::size_t g = count + 1; g-- > 0 && !waiting.empty();) {
    const bool blocked = g < count && startsWith(unitLines[g], kSecondLine);
    const bool opensAfterPair = g == 0 || twoLines[g - 1];
    if (blocked || !opensAfterPair || (!gaps[g].empty() && leading(gaps[g].front()))) continue;
    gaps[g].insert(gaps[g].begin(), waiting.back());
    waiting.pop_back();
  }

  for (std::size_t g = 0; g <= count; ++g) {
    if (!gaps[g].empty()) {
      std::string& lines = made.emplace_back();
      for (const std::string* line : gaps[g]) lines.append(*line).append("\r\n");
      add(lines);
    }
    if (g < count) add(unitLines[g]);
  }
  // More lines that begin with the marker than places for them: they are kept all the
  // same, and the next load reads them as it can.
  std::string& tail = made.emplace_back();
  for (const std::string* line : waiting) tail.append(*line).append("\r\n");
  for (int i = 0; i < 11; ++i) tail += "\r\n";
  pieces.push_back(tail);

  // The new content goes to a temporary file first; only when it is on the disk is the old
  // file given its backup name beside its own, so neither a failure nor a crash leaves the
  // folder without the roster.
  fs::WriteFailure failure;
  if (!fs::writeFile(file, pieces, {backup}, &failure)) {
    using Step = fs::WriteFailure::Step;
    if (failure.step == Step::Backup || (failure.step == Step::Target && failure.path == backup)) {
      ws.dialogs.error("Не удается создать резервный файл: \"" + fs::native(backup) +
                       "\" Операция сохранения списка юнитов прервана.");
      return false;
    }
    ws.dialogs.error("Не удается записать файл юнитов: \"" + fs::native(file) + "\"\r\n" + failure.reason +
                     ".\r\nФайл не изменён.");
    return false;
  }
  for (UnitRow& row : ws.units.rows()) row.unit->Modified = false;
  ws.units.forgetChanges();
  ws.history.markSaved();
  if (!oneLiners.empty()) {
    std::string names;
    for (const std::string& n : oneLiners) names += (names.empty() ? "\"" : ", \"") + cp1251ToUtf8(n) + "\"";
    ws.dialogs.warn("В полях юнитов " + names +
                    " нет \"OUTFLANKING_FORCE\": каждый из них записан в файл одной строкой.");
  }
  return true;
}

}  // namespace vh
