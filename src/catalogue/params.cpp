#include "catalogue/params.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vh {

#if defined(__SSE2__)
namespace {

// The first of the candidate places in mask (bit k: the place i + k, where the key's first
// and last letters stand) that holds the whole key, or npos.
std::size_t firstWholeKey(unsigned mask, std::size_t i, const char* data, std::string_view key) {
  for (; mask; mask &= mask - 1) {
    const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
    if (std::memcmp(data + at + 1, key.data() + 1, key.size() - 2) == 0) return at;
  }
  return std::string_view::npos;
}

// The rest of the text from i on, by the plain search.
std::size_t findFrom(std::string_view params, std::string_view key, std::size_t i) {
  const std::size_t rest = params.substr(i).find(key);
  return rest == std::string_view::npos ? rest : i + rest;
}

#if defined(__x86_64__)
// Thirty-two places at a time, where the processor can.
__attribute__((target("avx2"))) std::size_t findKeyAvx2(std::string_view params, std::string_view key) {
  const std::size_t k = key.size();
  const char* data = params.data();
  const __m256i first = _mm256_set1_epi8(key[0]);
  const __m256i last = _mm256_set1_epi8(key[k - 1]);
  std::size_t i = 0;
  for (; i + k - 1 + 32 <= params.size(); i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + k - 1));
    const unsigned mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
    if (const std::size_t at = firstWholeKey(mask, i, data, key); at != std::string_view::npos) return at;
  }
  return findFrom(params, key, i);
}
#endif

}  // namespace
#endif

std::size_t FindParamKey(std::string_view params, std::string_view key) {
#if defined(__SSE2__)
  // A bulk edit looks a key up in thousands of strings: many places at a time are tested
  // for the key's first and last letters, and only where both stand is the rest compared.
  const std::size_t k = key.size();
  if (k >= 2 && params.size() >= k + 15) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && params.size() >= k + 31) return findKeyAvx2(params, key);
#endif
    const char* data = params.data();
    const __m128i first = _mm_set1_epi8(key[0]);
    const __m128i last = _mm_set1_epi8(key[k - 1]);
    std::size_t i = 0;
    for (; i + k - 1 + 16 <= params.size(); i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k - 1));
      const unsigned mask =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
      if (const std::size_t at = firstWholeKey(mask, i, data, key); at != std::string_view::npos) return at;
    }
    return findFrom(params, key, i);
  }
#endif
  return params.find(key);
}

std::string GetParamValue(std::string_view key, std::string_view params) {
  std::string result;
  std::size_t at = FindParamKey(params, key);
  if (at == std::string_view::npos) return result;
  // The character right after the key (normally "(") is never examined.
  for (std::size_t i = at + key.size() + 1; i < params.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(params[i]);
    if (c == ')') break;
    if (c == '-' || (c >= '0' && c <= '9') || (c >= 65 && c <= 122)) result += static_cast<char>(c);
  }
  return result;
}

namespace {

// The value of the key of keySize characters found at `at`.
std::optional<ParamSpan> valueSpanAt(std::string_view params, std::size_t at, std::size_t keySize) {
  std::size_t begin = at + keySize + 1;  // the character after the key is never part of it
  if (begin > params.size()) return std::nullopt;
  std::size_t end = params.find(')', begin);
  if (end == std::string_view::npos) {
    // A key whose skipped character is the string's closing quote has no value at all.
    if (begin == params.size() && params.back() == '"') return std::nullopt;
    end = params.size();
    if (end > begin && params[end - 1] == '"') --end;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (begin < end && blank(params[begin])) ++begin;
  while (end > begin && blank(params[end - 1])) --end;
  return ParamSpan{begin, end - begin};
}

}  // namespace

std::optional<ParamSpan> ParamValueSpan(std::string_view key, std::string_view params) {
  if (key.empty()) return std::nullopt;
  const std::size_t at = FindParamKey(params, key);
  if (at == std::string_view::npos) return std::nullopt;
  return valueSpanAt(params, at, key.size());
}

std::optional<std::string> WithParamValue(std::string_view params, std::string_view key, std::string_view value) {
  std::optional<ParamSpan> span = ParamValueSpan(key, params);
  if (!span) return std::nullopt;
  std::string out;
  out.reserve(params.size() - span->length + value.size());
  out.append(params.substr(0, span->offset));
  out.append(value);
  out.append(params.substr(span->offset + span->length));
  return out;
}

std::optional<std::vector<ParamEntry>> ReadParamEntries(std::string_view params) {
  std::size_t i = 0, stop = params.size();
  if (!params.empty() && params.front() == '"') {
    if (params.size() < 2 || params.back() != '"') return std::nullopt;
    i = 1;
    stop = params.size() - 1;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  auto keyChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  std::vector<ParamEntry> entries;
  for (;;) {
    while (i < stop && blank(params[i])) ++i;
    ParamEntry e;
    e.begin = i;
    while (i < stop && keyChar(params[i])) ++i;
    if (i == e.begin || i >= stop || params[i] != '(') return std::nullopt;
    e.key = params.substr(e.begin, i - e.begin);
    const std::size_t close = params.find(')', i + 1);
    if (close == std::string_view::npos || close >= stop) return std::nullopt;
    const std::string_view inside = params.substr(i + 1, close - i - 1);
    if (inside.find('"') != std::string_view::npos) return std::nullopt;
    e.end = close + 1;
    if (FindParamKey(params, e.key) != e.begin) return std::nullopt;
    std::optional<ParamSpan> value = valueSpanAt(params, e.begin, e.key.size());
    if (!value) return std::nullopt;
    e.value = *value;
    entries.push_back(e);
    i = e.end;
    while (i < stop && blank(params[i])) ++i;
    if (i == stop) return entries;
    if (params[i] != ',') return std::nullopt;
    ++i;
  }
}

const ParamEntry* FindParamEntry(const std::vector<ParamEntry>& entries, std::string_view key) {
  for (const ParamEntry& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace vh
