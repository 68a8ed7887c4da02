#pragma once
// Windows-1251, the code page of every game file. The core keeps file text as raw
// bytes; these tables convert at the edges (user messages, the command line, the
// widgets). Every one of the 256 byte values has a code point, so bytes -> Unicode ->
// bytes is lossless; 0x98, which the code page leaves unassigned, maps to U+0098.
#include <string>
#include <string_view>

namespace vh {

char32_t cp1251ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when the code page has none.
int unicodeToCp1251(char32_t cp);

std::string cp1251ToUtf8(std::string_view bytes);
// Characters the code page cannot hold become '?'; *lossless is cleared when that happens.
std::string utf8ToCp1251(std::string_view utf8, bool* lossless = nullptr);

// Letter case folding of the code page (Latin and Cyrillic), for the case-blind
// look-ups of names in the settings lists.
extern const unsigned char kCp1251UpperTable[256];
inline unsigned char cp1251Upper(unsigned char byte) { return kCp1251UpperTable[byte]; }
bool sameTextIgnoringCase(std::string_view a, std::string_view b);

// File text as a message or a list shows it: UTF-8, each control character as its picture
// (U+2400 and on), so that a line break or TAB in a name cannot break a line of the output.
std::string ShownText(std::string_view fileText);

// ASCII-only upper-casing, the rule for file names.
std::string asciiUpper(std::string_view s);

}  // namespace vh
