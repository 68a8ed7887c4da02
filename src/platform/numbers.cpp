#include "platform/numbers.h"

#include <charconv>
#include <cmath>

#include "platform/text.h"

namespace vh {

bool parseDecimal(std::string_view text, char sep, double& out) {
  std::string_view t = trimBlanks(text);
  std::string norm;
  norm.reserve(t.size());
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') norm += '-';
    ++i;
  }
  int digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') norm += t[i++], ++digits;
  if (i < t.size() && t[i] == sep) {
    norm += '.';
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') norm += t[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) norm += t[i++];
    int expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') norm += t[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (ec != std::errc() || end != norm.data() + norm.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string formatFixed2(double value, char sep) {
  // The exact decimal expansion of the double, so the third decimal decides the rounding
  // without any error of its own. to_chars neither takes a lock nor allocates, unlike the
  // C library's formatting on Windows, and a list formats one rating per unit.
  char buf[512];
  const auto printed = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 40);
  std::string s(buf, printed.ptr);
  std::size_t dot = s.find('.');
  std::string whole = s.substr(0, dot);
  std::string frac = s.substr(dot + 1, 2);
  bool up = s[dot + 3] >= '5';
  std::string digits = whole + frac;
  if (up) {
    int k = static_cast<int>(digits.size()) - 1;
    while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
    if (k < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[static_cast<std::size_t>(k)];
  }
  std::string out = digits.substr(0, digits.size() - 2) + sep + digits.substr(digits.size() - 2);
  bool zero = out.find_first_not_of(std::string("0") + sep) == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace vh
