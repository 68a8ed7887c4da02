#include "catalogue/params.h"

namespace vh {

std::string GetParamValue(std::string_view key, std::string_view params) {
  std::string result;
  std::size_t at = params.find(key);
  if (at == std::string_view::npos) return result;
  // The character right after the key (normally "(") is never examined.
  for (std::size_t i = at + key.size() + 1; i < params.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(params[i]);
    if (c == ')') break;
    if (c == '-' || (c >= '0' && c <= '9') || (c >= 65 && c <= 122)) result += static_cast<char>(c);
  }
  return result;
}

}  // namespace vh
