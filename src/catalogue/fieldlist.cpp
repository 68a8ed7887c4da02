#include "catalogue/fieldlist.h"
#include "catalogue/unit.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vh {
namespace {

// Writes the position (plus offset) of every TAB of text to out, which has room for
// text.size() + 4 entries; returns the end of what was written. A load holds thousands of
// units and this scan is most of the work of reading one, so it looks at sixteen or
// thirty-two bytes at a time.
std::uint32_t* findTabsBytewise(const char* data, std::size_t i, std::size_t n, std::uint32_t offset,
                                std::uint32_t* out) {
  for (; i < n; ++i)
    if (data[i] == '\t') *out++ = offset + static_cast<std::uint32_t>(i);
  return out;
}

#if defined(__x86_64__)
// Fields are short, so a chunk of 32 bytes holds a few TABs: four positions are written
// without asking how many there are (tzcnt of an empty mask gives 32, a harmless
// value past the count), and only a chunk with more goes round a loop.
__attribute__((target("avx2,bmi"))) std::uint32_t* findTabsAvx2(std::string_view text, std::uint32_t offset,
                                                                 std::uint32_t* out) {
  const char* data = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  const __m256i tabs = _mm256_set1_epi8('\t');
  for (; i + 32 <= n; i += 32) {
    __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, tabs)));
    const std::uint32_t base = offset + static_cast<std::uint32_t>(i);
    const int count = __builtin_popcount(mask);
    out[0] = base + _tzcnt_u32(mask);
    mask = _blsr_u32(mask);
    out[1] = base + _tzcnt_u32(mask);
    mask = _blsr_u32(mask);
    out[2] = base + _tzcnt_u32(mask);
    mask = _blsr_u32(mask);
    out[3] = base + _tzcnt_u32(mask);
    mask = _blsr_u32(mask);
    for (std::uint32_t* more = out + 4; mask; mask = _blsr_u32(mask)) *more++ = base + _tzcnt_u32(mask);
    out += count;
  }
  return findTabsBytewise(data, i, n, offset, out);
}
#endif

std::uint32_t* findTabs(std::string_view text, std::uint32_t offset, std::uint32_t* out) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
  if (avx2) return findTabsAvx2(text, offset, out);
#endif
  const char* data = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i tabs = _mm_set1_epi8('\t');
  for (; i + 16 <= n; i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, tabs)));
    while (mask) {
      *out++ = offset + static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(mask));
      mask &= mask - 1;
    }
  }
#endif
  return findTabsBytewise(data, i, n, offset, out);
}


// Whether text holds the marker. Sixteen positions are tested at a time for two of its
// letters that seldom stand that far apart elsewhere ("K" and the "F" of FORCE); only
// where both match is the whole marker compared.
bool holdsSecondLineMarker(std::string_view text) {
  constexpr std::size_t kA = 7, kB = 12;  // "OUTFLAN[K]ING_[F]ORCE"
  static_assert(kSecondLine[kA] == 'K' && kSecondLine[kB] == 'F');
  const std::size_t m = kSecondLine.size();
  std::size_t pos = 0;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(kSecondLine[kA]);
  const __m128i b = _mm_set1_epi8(kSecondLine[kB]);
  for (; pos + 16 + m - 1 <= text.size(); pos += 16) {
    __m128i atA = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + kA));
    __m128i atB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + kB));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atA, a), _mm_cmpeq_epi8(atB, b))));
    for (; mask; mask &= mask - 1)
      if (text.compare(pos + static_cast<std::size_t>(__builtin_ctz(mask)), m, kSecondLine) == 0) return true;
  }
#endif
  return text.find(kSecondLine, pos) != std::string_view::npos;
}

}  // namespace

char* FieldArena::Run::take(std::size_t n, std::size_t align, std::shared_ptr<const char[]>& keep) {
  constexpr std::size_t kChunk = 1 << 20;
  std::size_t at = (used + align - 1) & ~(align - 1);
  if (!chunk || at + n > capacity) {
    capacity = std::max(kChunk, n);
    chunk = std::shared_ptr<char[]>(new char[capacity]);
    at = 0;
  }
  used = at + n;
  keep = chunk;
  return chunk.get() + at;
}

void FieldList::swap(FieldList& other) noexcept {
  std::swap(keepText_, other.keepText_);
  std::swap(keepEnds_, other.keepEnds_);
  std::swap(text_, other.text_);
  std::swap(ends_, other.ends_);
  std::swap(textSize_, other.textSize_);
  std::swap(count_, other.count_);
  std::swap(lineBreak_, other.lineBreak_);
  std::swap(firstLine_, other.firstLine_);
}

FieldList::FieldList(const std::vector<std::string>& fields) {
  std::string text;
  std::vector<std::uint32_t> ends;
  for (const std::string& f : fields) {
    if (!ends.empty()) text += '\t';
    text += f;
    ends.push_back(static_cast<std::uint32_t>(text.size()));
  }
  rebuild(text, ends);
}

FieldList::FieldList(std::initializer_list<std::string_view> fields)
    : FieldList(std::vector<std::string>(fields.begin(), fields.end())) {}

FieldList FieldList::split(std::string_view first, std::string_view second, FieldArena* arena) {
  const std::size_t size = first.size() + second.size();
  // Reused between calls so that a unit costs its slices and nothing else; every
  // byte could be a TAB, plus the end of the last field.
  thread_local std::vector<std::uint32_t> scratch;
  if (scratch.size() < size + 8) scratch.resize(size + 8);  // + the four unasked-for slots
  std::uint32_t* end = findTabs(first, 0, scratch.data());
  end = findTabs(second, static_cast<std::uint32_t>(first.size()), end);
  *end++ = static_cast<std::uint32_t>(size);
  const std::size_t count = static_cast<std::size_t>(end - scratch.data());

  // The file's own shape: the writer cuts before the first marker, which is where the
  // second line begins unless the first line holds one already. A first line without
  // its final TAB shares a field with the second, so its LF cannot stand apart.
  const bool twoLines = !first.empty() && second.substr(0, kSecondLine.size()) == kSecondLine;
  const bool fileShape = twoLines && first.back() == '\t' && !holdsSecondLineMarker(first);

  FieldList list;
  list.textSize_ = static_cast<std::uint32_t>(size);
  list.count_ = static_cast<std::uint32_t>(count);
  if (twoLines) list.firstLine_ = static_cast<std::uint32_t>(first.size());
  const std::size_t textBytes = size + (fileShape ? 3 : 0);
  char* text;
  char* ends;
  if (arena) {
    text = arena->text(textBytes, list.keepText_);
    ends = arena->ends(4 * count, list.keepEnds_);
  } else {
    std::shared_ptr<char[]> own(new char[textBytes + 4 * count]);
    text = own.get();
    ends = own.get() + textBytes;
    list.keepText_ = own;
    list.keepEnds_ = std::move(own);
  }
  // An empty part may have no data pointer at all, which memcpy must not be given.
  if (!first.empty()) std::memcpy(text, first.data(), first.size());
  char* at = text + first.size();
  if (fileShape) *at++ = '\n';
  if (!second.empty()) std::memcpy(at, second.data(), second.size());
  if (fileShape) {
    at[second.size()] = '\r';
    at[second.size() + 1] = '\n';
    list.lineBreak_ = static_cast<std::uint32_t>(first.size());
  }
  std::memcpy(ends, scratch.data(), 4 * count);
  list.text_ = text;
  list.ends_ = ends;
  return list;
}

std::string FieldList::joined() const {
  if (lineBreak_ == kNoBreak) return std::string(text_, textSize_);
  std::string out(text_, lineBreak_);
  out.append(text_ + lineBreak_ + 1, textSize_ - lineBreak_);
  return out;
}

bool FieldList::operator==(const FieldList& other) const {
  return count_ == other.count_ && textSize_ == other.textSize_ && joined() == other.joined() &&
         (count_ == 0 || std::memcmp(ends_, other.ends_, 4 * static_cast<std::size_t>(count_)) == 0);
}

std::vector<std::uint32_t> FieldList::ends() const {
  std::vector<std::uint32_t> out(count_);
  if (count_) std::memcpy(out.data(), ends_, 4 * count_);
  return out;
}

void FieldList::rebuild(std::string_view text, const std::vector<std::uint32_t>& ends) {
  std::shared_ptr<char[]> block(new char[text.size() + 4 * ends.size() + 1]);
  std::memcpy(block.get(), text.data(), text.size());
  if (!ends.empty()) std::memcpy(block.get() + text.size(), ends.data(), 4 * ends.size());
  text_ = block.get();
  ends_ = block.get() + text.size();
  keepText_ = block;
  keepEnds_ = std::move(block);
  textSize_ = static_cast<std::uint32_t>(text.size());
  count_ = static_cast<std::uint32_t>(ends.size());
  lineBreak_ = kNoBreak;
  firstLine_ = kNoBreak;
}

void FieldList::set(std::size_t i, std::string_view value) {
  std::vector<std::uint32_t> e = ends();
  std::size_t start = i == 0 ? 0 : e[i - 1] + 1;
  std::string text = joined();
  text.replace(start, e[i] - start, value);
  const std::int64_t delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(e[i] - start);
  for (std::size_t k = i; k < e.size(); ++k) e[k] = static_cast<std::uint32_t>(e[k] + delta);
  rebuild(text, e);
}

bool FieldList::replace(std::size_t i, std::size_t offset, std::size_t length, std::string_view value) {
  if (i >= size()) return false;
  std::vector<std::uint32_t> e = ends();
  const std::size_t start = i == 0 ? 0 : e[i - 1] + 1;
  if (offset > e[i] - start || length > e[i] - start - offset) return false;
  std::string text = joined();
  text.replace(start + offset, length, value);
  const std::int64_t delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(length);
  for (std::size_t k = i; k < e.size(); ++k) e[k] = static_cast<std::uint32_t>(e[k] + delta);
  rebuild(text, e);
  return true;
}

void FieldList::push_back(std::string_view value) {
  std::vector<std::uint32_t> e = ends();
  std::string text = joined();
  if (!e.empty()) text += '\t';
  text += value;
  e.push_back(static_cast<std::uint32_t>(text.size()));
  rebuild(text, e);
}

void FieldList::resize(std::size_t n) {
  std::vector<std::uint32_t> e = ends();
  std::string text = joined();
  if (n < e.size()) {
    text.resize(n == 0 ? 0 : e[n - 1]);
    e.resize(n);
  }
  while (e.size() < n) {
    if (!e.empty()) text += '\t';
    e.push_back(static_cast<std::uint32_t>(text.size()));
  }
  rebuild(text, e);
}

void FieldList::assign(std::size_t n, std::string_view value) {
  std::vector<std::string> fields(n, std::string(value));
  *this = FieldList(fields);
}

std::vector<std::string> FieldList::toVector() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::string_view f : *this) out.emplace_back(f);
  return out;
}

}  // namespace vh
