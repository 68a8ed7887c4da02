#pragma once
// The parameter string of field 21: "HEIGHT( 2 ), RADIUS( 1 ), ..." in double quotes.
#include <string>
#include <string_view>

namespace vh {

// The value of the first occurrence of key (case-sensitive, anywhere, even inside a
// longer word): the character after the key is skipped, then "-", digits and the
// codes 65..122 are kept and everything else dropped, up to and including the first
// ")". A missing key gives "".
std::string GetParamValue(std::string_view key, std::string_view params);

}  // namespace vh
