#pragma once
// Exact arithmetic on the decimal texts of unit values: an optional "-", digits, and
// optionally "." and digits ("7", "-2", "0.25"). Nothing else is a number here: no
// blanks, no "+", no exponent, no comma, no lone "." at either end. Results are written
// with as few decimal places as their value needs ("2.50" is "2.5", "3.0" is "3") and
// zero without a sign.
#include <optional>
#include <string>
#include <string_view>

namespace vh {

struct Decimal {
  bool negative = false;
  std::string digits;  // the value without its point, most significant first, no leading zeros ("" is zero)
  std::size_t places = 0;  // decimal places as written: "1.50" has 2

  bool isInteger() const { return places == 0; }
};

std::optional<Decimal> ParseDecimal(std::string_view text);

// The exact sum.
std::string DecimalSum(const Decimal& a, const Decimal& b);
// The exact product rounded half away from zero to places decimal places.
std::string DecimalProduct(const Decimal& a, const Decimal& b, std::size_t places);

}  // namespace vh
