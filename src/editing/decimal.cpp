#include "editing/decimal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vh {
namespace {

// Magnitudes as digit strings, most significant first, without leading zeros.
std::string stripped(std::string digits) {
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

int compareMagnitude(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMagnitudes(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int d = carry;
    if (i < a.size()) d += a[a.size() - 1 - i] - '0';
    if (i < b.size()) d += b[b.size() - 1 - i] - '0';
    out += static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  std::reverse(out.begin(), out.end());
  return stripped(out);
}

// a - b for a >= b.
std::string subtractMagnitudes(const std::string& a, const std::string& b) {
  std::string out;
  int borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
    borrow = d < 0;
    out += static_cast<char>('0' + (d + 10) % 10);
  }
  std::reverse(out.begin(), out.end());
  return stripped(out);
}

std::string multiplyMagnitudes(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<int> acc(a.size() + b.size(), 0);
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;) {
      int& cell = acc[i + j + 1];
      cell += (a[i] - '0') * (b[j] - '0');
      acc[i + j] += cell / 10;
      cell %= 10;
    }
  std::string out;
  for (int d : acc) out += static_cast<char>('0' + d);
  return stripped(out);
}

// digits shifted by places decimal places, written without needless zeros.
std::string written(bool negative, const std::string& digits, std::size_t places) {
  if (digits.empty()) return "0";
  std::string out;
  if (negative) out += '-';
  if (digits.size() > places)
    out.append(digits, 0, digits.size() - places);
  else
    out += '0';
  // The fraction: the last places digits, zeros in front when there are fewer digits,
  // without its trailing zeros.
  std::size_t keep = places;
  auto fractionDigit = [&](std::size_t k) {  // k from 0, left to right
    const std::size_t fromEnd = places - k;
    return fromEnd <= digits.size() ? digits[digits.size() - fromEnd] : '0';
  };
  while (keep > 0 && fractionDigit(keep - 1) == '0') --keep;
  if (keep > 0) {
    out += '.';
    for (std::size_t k = 0; k < keep; ++k) out += fractionDigit(k);
  }
  return out;
}

std::string scaledUp(const std::string& digits, std::size_t by) {
  return digits.empty() ? digits : digits + std::string(by, '0');
}

}  // namespace

std::optional<Decimal> ParseDecimal(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  auto digits = [&]() {  // appends a run of digits, without the leading zeros of the value
    const std::size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (!d.digits.empty() || text[i] != '0') d.digits += text[i];
    return i - start;
  };
  if (digits() == 0) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    ++i;
    d.places = digits();
    if (d.places == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  if (d.digits.empty()) d.negative = false;
  return d;
}

std::string DecimalSum(const Decimal& a, const Decimal& b) {
  const std::size_t places = std::max(a.places, b.places);
  const std::string x = scaledUp(a.digits, places - a.places);
  const std::string y = scaledUp(b.digits, places - b.places);
  if (a.negative == b.negative) return written(a.negative, addMagnitudes(x, y), places);
  const int order = compareMagnitude(x, y);
  if (order == 0) return "0";
  return order > 0 ? written(a.negative, subtractMagnitudes(x, y), places)
                   : written(b.negative, subtractMagnitudes(y, x), places);
}

std::string DecimalProduct(const Decimal& a, const Decimal& b, std::size_t places) {
  std::size_t have = a.places + b.places;
  const bool negative = a.negative != b.negative;
  // Values of a unit file are short: with at most 18 digits between them the product fits
  // in 64 bits, and the digit strings are the way for anything longer.
  if (a.digits.size() + b.digits.size() <= 18) {
    auto number = [](const std::string& digits) {
      std::uint64_t n = 0;
      for (char c : digits) n = n * 10 + static_cast<std::uint64_t>(c - '0');
      return n;
    };
    std::uint64_t product = number(a.digits) * number(b.digits);
    if (have > places) {
      // Half away from zero: on the magnitude, a dropped part of half or more rounds up.
      // Past 18 dropped digits the product is below a tenth of the last kept place.
      const std::size_t drop = have - places;
      if (drop > 18) {
        product = 0;
      } else {
        std::uint64_t unit = 1;
        for (std::size_t k = 0; k < drop; ++k) unit *= 10;
        const std::uint64_t rest = product % unit;
        product = product / unit + (rest * 2 >= unit ? 1 : 0);
      }
      have = places;
    }
    return written(negative && product != 0, product == 0 ? std::string() : std::to_string(product), have);
  }
  std::string product = multiplyMagnitudes(a.digits, b.digits);
  if (have > places) {
    // Half away from zero: on the magnitude, a first dropped digit of 5 or more rounds up.
    const std::size_t drop = have - places;
    bool up = false;
    if (product.size() >= drop) {
      up = product[product.size() - drop] >= '5';
      product = stripped(product.substr(0, product.size() - drop));
    } else {
      product.clear();  // below a half of the last kept place
    }
    if (up) product = addMagnitudes(product, "1");
    have = places;
  }
  return written(negative && !product.empty(), product, have);
}

}  // namespace vh
