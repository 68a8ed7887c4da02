#pragma once
// The parameter string of field 21: "HEIGHT( 2 ), RADIUS( 1 ), ..." in double quotes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// Where key first occurs in params (anywhere, even inside a longer word), or npos: the
// plain substring search that every look-up of a key makes.
std::size_t FindParamKey(std::string_view params, std::string_view key);

// The value of the first occurrence of key (case-sensitive, anywhere, even inside a
// longer word): the character after the key is skipped, then "-", digits and the
// codes 65..122 are kept and everything else dropped, up to and including the first
// ")". A missing key gives "".
std::string GetParamValue(std::string_view key, std::string_view params);

// Where the value of the first occurrence of key stands as written: after the character
// that follows the key, up to the next ")" (or the end, where the string's closing quote
// is not part of it), without the blanks around it. Unlike GetParamValue it keeps every
// character, so "1.5" stays "1.5". Nothing when the key does not occur or ends the string.
struct ParamSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
};
std::optional<ParamSpan> ParamValueSpan(std::string_view key, std::string_view params);

// The string with the value of key's first occurrence replaced by value, every other
// byte as it was; nothing when the key has no value to replace (see ParamValueSpan).
std::optional<std::string> WithParamValue(std::string_view params, std::string_view key, std::string_view value);

// One entry of a parameter string, KEY( value ), as it stands in the string.
struct ParamEntry {
  std::string_view key;
  std::size_t begin = 0;  // where the key begins
  std::size_t end = 0;    // just after the entry's ")"
  ParamSpan value;        // as ParamValueSpan finds it
};
// The entries of a string that reads as parameters, in the string's order: one or more
// entries KEY( value ) (a key of ASCII letters, digits and "_", directly followed by "(")
// separated by a comma with blanks around it as they come, the whole either in double
// quotes or without any. Each key's look-up (FindParamKey) must land on its own entry, so
// that every value can be read and changed by its key: no key twice, none hidden inside
// an earlier key or value. Nothing for any other string.
std::optional<std::vector<ParamEntry>> ReadParamEntries(std::string_view params);
// The entry of key among entries, or nullptr.
const ParamEntry* FindParamEntry(const std::vector<ParamEntry>& entries, std::string_view key);

}  // namespace vh
