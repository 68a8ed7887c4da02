#pragma once
// Numbers as the fields hold them: decimal text with a given separator.
#include <string>
#include <string_view>

namespace vh {

// Reads "[blanks][sign]digits[sep digits][e[sign]digits][blanks]" with sep as the
// decimal separator. Returns false for empty or non-numeric text.
bool parseDecimal(std::string_view text, char sep, double& out);

// "0.00": two decimals, rounded half away from zero on the exact binary value,
// with sep as the decimal separator.
std::string formatFixed2(double value, char sep);

}  // namespace vh
