#pragma once
// The parameter string of field 21: "HEIGHT( 2 ), RADIUS( 1 ), ..." in double quotes.
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace vh
