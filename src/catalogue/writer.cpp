#include "catalogue/writer.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// Appends text to out with a bare LF before its first "OUTFLANKING_FORCE"; returns
// whether the marker was found. The records lie spread over the heap and the marker
// sits a few hundred bytes into every unit, so copying and searching are one pass:
// sixteen bytes are copied at a time while the same bytes are tested for two of the
// marker's letters that seldom stand that far apart elsewhere ("K" and the "F" of
// FORCE); only where both match is the whole marker compared.
constexpr std::size_t kAnchorA = 7, kAnchorB = 12;  // "OUTFLAN[K]ING_[F]ORCE"
static_assert(kSecondLine[kAnchorA] == 'K' && kSecondLine[kAnchorB] == 'F');

// Writes to dst, which has room for text.size() + 1 bytes; returns the end written.
char* copyCutAtSecondLine(char* dst, std::string_view text, bool& split) {
  const std::size_t m = kSecondLine.size();
  const std::size_t n = text.size();
  const char* src = text.data();
  std::size_t pos = 0;
  std::size_t cut = std::string_view::npos;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(kSecondLine[kAnchorA]);
  const __m128i b = _mm_set1_epi8(kSecondLine[kAnchorB]);
  for (; pos + 16 + m - 1 <= n && cut == std::string_view::npos; pos += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + pos));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + pos), chunk);
    __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + pos + kAnchorA));
    __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + pos + kAnchorB));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atA, a), _mm_cmpeq_epi8(atB, b))));
    while (mask) {
      std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(mask));
      if (text.compare(at, m, kSecondLine) == 0) {
        cut = at;
        break;
      }
      mask &= mask - 1;
    }
  }
#endif
  if (cut == std::string_view::npos) cut = text.find(kSecondLine, pos);
  split = cut != std::string_view::npos;
  if (!split) {
    std::memcpy(dst + pos, src + pos, n - pos);
    return dst + n;
  }
  // Everything before the cut is in place, or copied now; the LF and the rest follow.
  if (cut > pos) std::memcpy(dst + pos, src + pos, cut - pos);
  dst[cut] = '\n';
  std::memcpy(dst + cut + 1, src + cut, n - cut);
  return dst + n + 1;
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
  std::string_view text = unit.Fields.joined();
  const std::size_t start = out.size();
  out.resize(start + text.size() + 3);
  bool split = false;
  char* end = copyCutAtSecondLine(out.data() + start, text, split);
  *end++ = '\r';
  *end++ = '\n';
  out.resize(static_cast<std::size_t>(end - out.data()));
  if (oneLine) *oneLine = !split;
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

  // One buffer for the whole file, filled without first being cleared and kept between
  // saves, so that a save reads each record once and touches no fresh memory.
  thread_local std::unique_ptr<char[]> buffer;
  thread_local std::size_t capacity = 0;
  std::size_t used = 0;
  auto room = [&used](std::size_t n) {
    if (used + n <= capacity) return;
    std::size_t grown = std::max(capacity * 2, used + n + (1 << 20));
    std::unique_ptr<char[]> bigger(new char[grown]);
    if (used) std::memcpy(bigger.get(), buffer.get(), used);
    buffer = std::move(bigger);
    capacity = grown;
  };
  auto put = [&](std::string_view text) {
    room(text.size());
    std::memcpy(buffer.get() + used, text.data(), text.size());
    used += text.size();
  };
  put(UnitFileHeader());
  put("\r\n");
  std::vector<std::string> oneLiners;
  for (const UnitRow& row : ws.units.rows()) {
    std::string_view text = row.unit->Fields.joined();
    room(text.size() + 3);  // the text, perhaps the LF of its cut, and CR LF
    bool split = false;
    used = static_cast<std::size_t>(copyCutAtSecondLine(buffer.get() + used, text, split) - buffer.get());
    put("\r\n");
    if (!split) oneLiners.push_back(row.caption);
  }
  for (const std::string& line : ws.extraLines) {
    put(line);
    put("\r\n");
  }
  for (int i = 0; i < 11; ++i) put("\r\n");
  std::string_view out(buffer.get(), used);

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
