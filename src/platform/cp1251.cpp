/*
 * Converts between Windows-1251 bytes, Unicode code points and UTF-8, and folds letter case. Bytes
 * below 0x80 map to themselves, and 0xC0..0xFF map to the block from U+0410. Bytes 0x80..0xBF go
 * through a 64-entry table, which is searched for the reverse direction. The upper-case table is
 * filled at compile time from a constexpr function.
 */
#include "platform/cp1251.h"

#include <array>

namespace vh {
namespace {

// Indexed by the byte minus 0x80, so it covers only 0x80..0xBF; the other bytes are computed in
// cp1251ToUnicode.
constexpr std::array<char16_t, 64> kHigh = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Encodes one code point in one to four bytes, chosen by range. For example, U+0415 is below
// 0x800, giving 0xC0|(0x415>>6) = 0xD0 and 0x80|0x15 = 0x95.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // A contiguous block: byte 0xC5 gives 0x0410 + 5 = U+0415.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHigh[byte - 0x80];
}

int unicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // The remaining mappings follow no arithmetic rule, so a linear search finds the byte; a code
  // point not in the table gives -1.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

std::string cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (unsigned char c : bytes) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      appendUtf8(out, cp1251ToUnicode(c));
  }
  return out;
}

std::string utf8ToCp1251(std::string_view s, bool* lossless) {
  std::string out;
  out.reserve(s.size());
  if (lossless) *lossless = true;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an invalid lead byte becomes U+FFFD, which has no byte and so
      // comes out as '?'.
      cp = 0xFFFD;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
        // On a truncated sequence, i stays on the offending byte, so the next pass decodes that
        // byte afresh instead of swallowing it.
        cp = 0xFFFD;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
      ++i;
    }
    // Overlong forms ("C0 AF" for "/"), surrogates and values past U+10FFFF are not
    // UTF-8: letting them through would smuggle separators and quotes past any check.
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // kLeast holds the smallest value each length may encode. For example, C0 AF decodes to 0x2F
    // with extra 1, which is below 0x80, so it becomes U+FFFD.
    if (cp != 0xFFFD && (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) cp = 0xFFFD;
    int b = unicodeToCp1251(cp);
    if (b < 0) {
      out += '?';
      if (lossless) *lossless = false;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

namespace {

constexpr unsigned char upperOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // Bytes 0xE0..0xFF are the lower half of the contiguous Cyrillic block, each 32 above its
  // capital.
  if (c >= 0xE0) return static_cast<unsigned char>(c - 32);  // а..я
  switch (c) {
    case 0xB8: return 0xA8;  // ё
    case 0xB3: return 0xB2;  // і
    case 0xBF: return 0xAF;  // ї
    case 0xBA: return 0xAA;  // є
    case 0xA2: return 0xA1;  // ў
    case 0xB4: return 0xA5;  // ґ
    case 0xBC: return 0xA3;  // ј
    case 0xBE: return 0xBD;  // ѕ
    case 0x83: return 0x81;  // ѓ
    case 0x90: return 0x80;  // ђ
    case 0x9A: return 0x8A;  // љ
    case 0x9C: return 0x8C;  // њ
    case 0x9D: return 0x8D;  // ќ
    case 0x9E: return 0x8E;  // ћ
    case 0x9F: return 0x8F;  // џ
    default: return c;
  }
}

}  // namespace

// With constinit and a constexpr upperOf, the table is initialized at compile time, so it is
// already filled when any static initializer uses it.
constinit const unsigned char kCp1251UpperTable[256] = {
#define VH_ROW(r) upperOf(r + 0), upperOf(r + 1), upperOf(r + 2), upperOf(r + 3), upperOf(r + 4), upperOf(r + 5), \
    upperOf(r + 6), upperOf(r + 7), upperOf(r + 8), upperOf(r + 9), upperOf(r + 10), upperOf(r + 11), upperOf(r + 12), \
    upperOf(r + 13), upperOf(r + 14), upperOf(r + 15)
    VH_ROW(0),   VH_ROW(16),  VH_ROW(32),  VH_ROW(48),  VH_ROW(64),  VH_ROW(80),  VH_ROW(96),  VH_ROW(112),
    VH_ROW(128), VH_ROW(144), VH_ROW(160), VH_ROW(176), VH_ROW(192), VH_ROW(208), VH_ROW(224), VH_ROW(240),
#undef VH_ROW
};

bool sameTextIgnoringCase(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so strings of different lengths can never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (cp1251Upper(static_cast<unsigned char>(a[i])) != cp1251Upper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string ShownText(std::string_view fileText) {
  std::string out;
  out.reserve(fileText.size());
  std::size_t from = 0;
  // The loop runs one step past the end so the last run of printable bytes is flushed. Each run
  // between control bytes is converted in one piece.
  for (std::size_t i = 0; i <= fileText.size(); ++i) {
    if (i < fileText.size() && static_cast<unsigned char>(fileText[i]) >= 32) continue;
    out += cp1251ToUtf8(fileText.substr(from, i - from));
    if (i < fileText.size()) {
      // A control byte c becomes U+2400 + c, encoded as E2 90 (80 + c); TAB 0x09 gives E2 90 89.
      out += "\xE2\x90";
      out += static_cast<char>(0x80 + static_cast<unsigned char>(fileText[i]));
    }
    from = i + 1;
  }
  return out;
}

}  // namespace vh
