#include "catalogue/writer.h"

#include "catalogue/header_cells.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {
namespace {

constexpr std::string_view kSecondLine = "OUTFLANKING_FORCE";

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
  return path.substr(0, path.size() >= 3 ? path.size() - 3 : 0) + "old";
}

void AppendUnitLines(std::string& out, const TVRHUnit& unit, bool* oneLine) {
  std::size_t start = out.size();
  out += unit.Fields.joined();
  std::size_t cut = std::string_view(out).substr(start).find(kSecondLine);
  if (cut != std::string_view::npos) out.insert(start + cut, 1, '\n');
  if (oneLine) *oneLine = cut == std::string_view::npos;
  out += "\r\n";
}

bool WriteUnitFile(Workspace& ws, const std::string& path) {
  const std::string backup = BackupName(path);
  if (fs::exists(backup)) fs::removeFile(backup);  // a failure shows in the rename below
  bool hadFile = fs::exists(path);
  if (hadFile && !fs::renameFile(path, backup)) {
    ws.dialogs.error("Не удается создать резервный файл: \"" + fs::native(backup) +
                     "\" Операция сохранения списка юнитов прервана.");
    return false;
  }

  std::string out;
  std::size_t guess = UnitFileHeader().size() + 64;
  for (const UnitRow& row : ws.units.rows())
    guess += row.unit->Fields.joined().size() + 1;
  out.reserve(guess + ws.extraLines.size() * 64);
  out += UnitFileHeader();
  out += "\r\n";
  std::vector<std::string> oneLiners;
  for (const UnitRow& row : ws.units.rows()) {
    bool oneLine = false;
    AppendUnitLines(out, *row.unit, &oneLine);
    if (oneLine) oneLiners.push_back(row.caption);
  }
  for (const std::string& line : ws.extraLines) {
    out += line;
    out += "\r\n";
  }
  for (int i = 0; i < 11; ++i) out += "\r\n";

  std::string reason;
  if (!fs::writeAll(path, out, &reason)) {
    // A half-written file must not pass for the roster: the previous one is in the backup.
    fs::removeFile(path);
    std::string text = "Не удается записать файл юнитов: \"" + fs::native(path) + "\"\r\n" + reason + ".";
    if (hadFile) text += "\r\nПрежнее содержимое файла сохранено в \"" + fs::native(backup) + "\".";
    ws.dialogs.error(text);
    return false;
  }
  for (UnitRow& row : ws.units.rows()) row.unit->Modified = false;
  if (!oneLiners.empty()) {
    std::string names;
    for (const std::string& n : oneLiners) names += (names.empty() ? "\"" : ", \"") + cp1251ToUtf8(n) + "\"";
    ws.dialogs.warn("В полях юнитов " + names +
                    " нет \"OUTFLANKING_FORCE\": каждый из них записан в файл одной строкой.");
  }
  return true;
}

}  // namespace vh
