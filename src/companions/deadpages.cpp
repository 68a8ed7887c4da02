// The dead-page coordinates file: a line holding the unit's name, then its coordinate
// run of up to four lines beginning with a digit. No markers, no separators.
#include <algorithm>

#include "companions/companions.h"
#include "companions/rewrite.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

constexpr int kRunLength = 4;

bool isNameLine(std::string_view line) { return IsDeadPageName(line); }

bool isCoordinateLine(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

std::string unwrittenDeadPagesWarning(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + cp1251ToUtf8(name) + "\"";
  return "Координаты изображений павших не записаны для юнитов: " + list +
         ". Их нельзя было бы прочитать обратно: имя юнита в файле координат должно начинаться с латинской буквы "
         "и не повторять имя другого юнита.";
}

}  // namespace

using namespace companion;

// A name line begins with a character from "A" to "z" (capitals, "[\]^_`", small letters).
bool IsDeadPageName(std::string_view line) {
  if (line.empty()) return false;
  unsigned char c = static_cast<unsigned char>(line[0]);
  return c >= 'A' && c <= 'z';
}

std::string deadPageWarning(const std::string& unitName) {
  return "В файле \"Varnholt\\Textures\\Men\\DEADPAGE COORDS.TXT\" содержатся неверные строки. "
         "Возможно юнит: \"" +
         cp1251ToUtf8(unitName) +
         "\" не имеют координат изображений павших. Исправьте координаты павших юнитов (Вы можете их "
         "скопировать от схожего по типу юнита) и сохранитесь!";
}

void ReadDeadPages(Workspace& ws, const std::string& path) { ReadDeadPageEntries(ws, path, nullptr); }

void companion::ReadDeadPageEntries(Workspace& ws, const std::string& path, CompanionKeys* names) {
  LineReader in;
  if (!openForReading(ws, path, in)) return;
  if (names) names->present = true;
  RowsByCaption byCaption(ws.units);
  std::string cur, line;
  in.readLine(cur);
  // The last line of the file is never looked at as a name once it is current here.
  while (!in.atEnd()) {
    bool ended = false;
    while (!isNameLine(cur)) {
      if (in.atEnd()) {
        ended = true;
        break;
      }
      in.readLine(cur);
    }
    if (ended) break;
    if (names) names->keys.push_back(cur);
    const std::span<const std::size_t> rows = byCaption.rows(cur);
    if (rows.empty()) {
      in.readLine(cur);
      continue;
    }
    TVRHUnit& unit = *ws.units.row(rows.front()).unit;
    const std::string name = cur;
    unit.DeadPageLines.clear();
    bool cut = false;
    for (int k = 0; k < kRunLength; ++k) {
      if (in.atEnd()) {
        cut = true;
        break;
      }
      in.readLine(line);
      cur = line;  // a line that cuts the run short is looked at as the next entry
      if (!isCoordinateLine(line)) {
        cut = true;
        break;
      }
      unit.DeadPageLines.push_back(line);
    }
    if (cut) ws.dialogs.warn(deadPageWarning(name));
  }
  if (in.failed()) reportReadFailure(ws, path, in);
  if (names) names->complete = !in.failed();
}

void WriteDeadPages(Workspace& ws, const std::string& path) {
  const std::string file = fs::resolve(path);
  std::string old;
  if (!readForRewrite(ws.dialogs, file, old)) return;

  const std::vector<std::string> lines = splitLines(old);
  RowsByCaption byCaption(ws.units);
  std::string out;
  out.reserve(old.size() + ws.units.size() * 16);
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i++];
    // Only a line the reader takes for a name is a listed unit's old entry. A caption the
    // reader cannot know as a name (one that begins with a Cyrillic letter or a digit) is
    // never read, so its lines stay as they stand.
    const std::span<const std::size_t> rows = isNameLine(line) ? byCaption.rows(line) : std::span<const std::size_t>();
    if (rows.empty()) {
      appendLine(out, line);
      continue;
    }
    // A listed unit's old entry goes: the name and its coordinate run. A line that cuts the
    // run short belongs to no unit (or is the next entry's name), so it stays.
    std::size_t end = i;
    while (end < lines.size() && end - i < kRunLength && isCoordinateLine(lines[end])) ++end;
    // An entry as this program wrote it goes whole, whatever its lines hold, so that
    // saving again leaves the file as it is.
    const std::vector<std::string>& own = ws.units.row(rows.front()).unit->DeadPageLines;
    if (own.size() > end - i && own.size() <= lines.size() - i &&
        std::equal(own.begin(), own.end(), lines.begin() + static_cast<std::ptrdiff_t>(i)))
      end = i + own.size();
    i = end;
  }
  // A row gets an entry only when the next load gives it back to that row: the reader knows
  // a name by its first character and gives every entry of a name to the first row that
  // bears it. Any other entry would be lost on reading, or worse, taken for another unit's.
  std::vector<std::string> unwritten;
  for (std::size_t r = 0; r < ws.units.size(); ++r) {
    const UnitRow& row = ws.units.row(r);
    if (!row.unit) continue;
    if (!isNameLine(row.caption) || byCaption.rows(row.caption).front() != r) {
      if (!row.unit->DeadPageLines.empty()) unwritten.push_back(row.caption);
      continue;
    }
    appendLine(out, row.caption);
    for (const std::string& l : row.unit->DeadPageLines) appendLine(out, l);
  }
  if (finishRewrite(ws.dialogs, file, out))
    NoteWrittenKeys(ws.loadRecord.deadPages, ws.units, [](const UnitList& units, std::size_t r) {
      return IsDeadPageName(units.row(r).caption);
    });
  if (!unwritten.empty()) ws.dialogs.warn(unwrittenDeadPagesWarning(unwritten));
}

}  // namespace vh
