#include "editing/decimal.h"

#include <algorithm>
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
  std::string padded = digits.size() <= places ? std::string(places + 1 - digits.size(), '0') + digits : digits;
  std::string whole = padded.substr(0, padded.size() - places);
  std::string fraction = padded.substr(padded.size() - places);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string out = negative ? "-" : "";
  out += whole;
  if (!fraction.empty()) out += "." + fraction;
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
  auto digitsFrom = [&](std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return text.substr(start, at - start);
  };
  std::string_view whole = digitsFrom(i);
  if (whole.empty()) return std::nullopt;
  std::string_view fraction;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digitsFrom(i);
    if (fraction.empty()) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  d.digits = stripped(std::string(whole) + std::string(fraction));
  d.places = fraction.size();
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
  std::string product = multiplyMagnitudes(a.digits, b.digits);
  std::size_t have = a.places + b.places;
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
  return written(a.negative != b.negative && !product.empty(), product, have);
}

}  // namespace vh
