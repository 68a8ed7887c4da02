#include "catalogue/fieldlist.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vh {
namespace {

// Writes the position (plus offset) of every TAB of text to out, which has room for
// text.size() entries; returns the end of what was written. A load holds thousands of
// units and this scan is most of the work of reading one, so it looks at sixteen or
// thirty-two bytes at a time.
std::uint32_t* findTabsBytewise(const char* data, std::size_t i, std::size_t n, std::uint32_t offset,
                                std::uint32_t* out) {
  for (; i < n; ++i)
    if (data[i] == '\t') *out++ = offset + static_cast<std::uint32_t>(i);
  return out;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) std::uint32_t* findTabsAvx2(std::string_view text, std::uint32_t offset,
                                                             std::uint32_t* out) {
  const char* data = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  const __m256i tabs = _mm256_set1_epi8('\t');
  for (; i + 32 <= n; i += 32) {
    __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, tabs)));
    while (mask) {
      *out++ = offset + static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(__builtin_ctz(mask));
      mask &= mask - 1;
    }
  }
  return findTabsBytewise(data, i, n, offset, out);
}
#endif

std::uint32_t* findTabs(std::string_view text, std::uint32_t offset, std::uint32_t* out) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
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

}  // namespace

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

char* FieldArena::allocate(std::size_t n, std::shared_ptr<const char[]>& keep) {
  constexpr std::size_t kChunk = 1 << 20;
  n = (n + 3) & ~std::size_t{3};
  if (used_ + n > capacity_) {
    capacity_ = std::max(kChunk, n);
    chunk_ = std::shared_ptr<char[]>(new char[capacity_]);
    used_ = 0;
  }
  char* at = chunk_.get() + used_;
  used_ += n;
  keep = chunk_;
  return at;
}

FieldList FieldList::split(std::string_view first, std::string_view second, FieldArena* arena) {
  const std::size_t size = first.size() + second.size();
  // Reused between calls so that a unit costs its one block and nothing else; every
  // byte could be a TAB, plus the end of the last field.
  thread_local std::vector<std::uint32_t> scratch;
  if (scratch.size() < size + 1) scratch.resize(size + 1);
  std::uint32_t* end = findTabs(first, 0, scratch.data());
  end = findTabs(second, static_cast<std::uint32_t>(first.size()), end);
  *end++ = static_cast<std::uint32_t>(size);
  const std::size_t count = static_cast<std::size_t>(end - scratch.data());

  FieldList list;
  list.textSize_ = static_cast<std::uint32_t>(size);
  list.count_ = static_cast<std::uint32_t>(count);
  const std::size_t bytes = size + 4 * count;
  char* block;
  if (arena) {
    block = arena->allocate(bytes, list.keep_);
  } else {
    std::shared_ptr<char[]> own(new char[bytes]);
    block = own.get();
    list.keep_ = std::move(own);
  }
  std::memcpy(block, first.data(), first.size());
  std::memcpy(block + first.size(), second.data(), second.size());
  std::memcpy(block + size, scratch.data(), 4 * count);
  list.data_ = block;
  return list;
}

std::vector<std::uint32_t> FieldList::ends() const {
  std::vector<std::uint32_t> out(count_);
  if (count_) std::memcpy(out.data(), data_ + textSize_, 4 * count_);
  return out;
}

void FieldList::rebuild(std::string_view text, const std::vector<std::uint32_t>& ends) {
  std::shared_ptr<char[]> block(new char[text.size() + 4 * ends.size() + 1]);
  std::memcpy(block.get(), text.data(), text.size());
  if (!ends.empty()) std::memcpy(block.get() + text.size(), ends.data(), 4 * ends.size());
  data_ = block.get();
  keep_ = std::move(block);
  textSize_ = static_cast<std::uint32_t>(text.size());
  count_ = static_cast<std::uint32_t>(ends.size());
}

void FieldList::set(std::size_t i, std::string_view value) {
  std::vector<std::uint32_t> e = ends();
  std::size_t start = i == 0 ? 0 : e[i - 1] + 1;
  std::string text(joined());
  text.replace(start, e[i] - start, value);
  const std::int64_t delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(e[i] - start);
  for (std::size_t k = i; k < e.size(); ++k) e[k] = static_cast<std::uint32_t>(e[k] + delta);
  rebuild(text, e);
}

void FieldList::push_back(std::string_view value) {
  std::vector<std::uint32_t> e = ends();
  std::string text(joined());
  if (!e.empty()) text += '\t';
  text += value;
  e.push_back(static_cast<std::uint32_t>(text.size()));
  rebuild(text, e);
}

void FieldList::resize(std::size_t n) {
  std::vector<std::uint32_t> e = ends();
  std::string text(joined());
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
