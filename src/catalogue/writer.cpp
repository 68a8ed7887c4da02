#include "catalogue/writer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first "OUTFLANKING_FORCE" in text, or npos. The marker sits a few hundred bytes
// into every unit, so a plain search would be most of the cost of writing one: sixteen
// positions are tested at a time for two of the marker's letters that seldom stand
// that far apart elsewhere ("K" and the "F" of FORCE), and only where both match is
// the whole marker compared.
constexpr std::size_t kAnchorA = 7, kAnchorB = 12;  // "OUTFLAN[K]ING_[F]ORCE"
static_assert(kSecondLine[kAnchorA] == 'K' && kSecondLine[kAnchorB] == 'F');

std::size_t findSecondLine(std::string_view text) {
  const std::size_t m = kSecondLine.size();
  if (text.size() < m) return std::string_view::npos;
  std::size_t pos = 0;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(kSecondLine[kAnchorA]);
  const __m128i b = _mm_set1_epi8(kSecondLine[kAnchorB]);
  for (; pos + 16 + m - 1 <= text.size(); pos += 16) {
    __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + kAnchorA));
    __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + kAnchorB));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atA, a), _mm_cmpeq_epi8(atB, b))));
    while (mask) {
      std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(mask));
      if (text.compare(at, m, kSecondLine) == 0) return at;
      mask &= mask - 1;
    }
  }
#endif
  return text.find(kSecondLine, pos);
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
  // Copied first and searched where it now lies: the records are spread over the heap,
  // and this way each one is read from memory once.
  const std::size_t start = out.size();
  out.append(unit.Fields.joined());
  const std::size_t cut = findSecondLine(std::string_view(out).substr(start));
  if (cut != std::string_view::npos) out.insert(start + cut, 1, '\n');
  out += "\r\n";
  if (oneLine) *oneLine = cut == std::string_view::npos;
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
  std::size_t size = UnitFileHeader().size() + 64;
  for (const UnitRow& row : ws.units.rows()) size += row.unit->Fields.joined().size() + 3;
  for (const std::string& line : ws.extraLines) size += line.size() + 2;
  out.reserve(size);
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
