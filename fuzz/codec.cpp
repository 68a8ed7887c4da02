// The text codec between Windows-1251 and UTF-8: every byte string survives the trip
// through UTF-8, valid UTF-8 of the code page's characters survives the trip through the
// code page, and anything that is not UTF-8 is refused (never lossless).
#include "platform/cp1251.h"
#include "support.h"

using namespace vh;
using namespace vh::fuzz;

namespace {

// Decodes strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool decodeUtf8(std::string_view s, std::u32string& out) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return false;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= s.size()) return false;
      const unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = asText(data, size);

  // The input as code page bytes.
  const std::string utf8 = cp1251ToUtf8(bytes);
  std::u32string decoded;
  check(decodeUtf8(utf8, decoded), "the code page bytes give invalid UTF-8", bytes, utf8);
  check(decoded.size() == bytes.size(), "a code page byte is not one character");
  bool lossless = false;
  const std::string back = utf8ToCp1251(utf8, &lossless);
  check(lossless && back == bytes, "the code page bytes do not come back from UTF-8", bytes, back);

  // The input as UTF-8.
  std::u32string chars;
  const bool valid = decodeUtf8(bytes, chars);
  lossless = true;
  const std::string encoded = utf8ToCp1251(bytes, &lossless);
  if (!valid) {
    check(!lossless, "invalid UTF-8 is accepted as lossless", bytes, encoded);
    return 0;
  }
  bool representable = true;
  for (char32_t c : chars) representable = representable && unicodeToCp1251(c) >= 0;
  check(lossless == representable, "the lossless flag is wrong", bytes, encoded);
  check(encoded.size() == chars.size(), "a character does not become one byte", bytes, encoded);
  if (representable) check(cp1251ToUtf8(encoded) == bytes, "valid UTF-8 does not come back", bytes, cp1251ToUtf8(encoded));

  // Case folding is a fixed point and treats a text as equal to its capitals.
  std::string upper(bytes);
  for (char& c : upper) c = static_cast<char>(cp1251Upper(static_cast<unsigned char>(c)));
  for (unsigned char c : upper) check(cp1251Upper(c) == c, "a capital letter has another capital");
  check(sameTextIgnoringCase(bytes, upper), "a text differs from its capitals ignoring case", bytes, upper);
  return 0;
}
