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

std::optional<ParamSpan> ParamValueSpan(std::string_view key, std::string_view params) {
  if (key.empty()) return std::nullopt;
  const std::size_t at = params.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t begin = at + key.size() + 1;  // the character after the key is never part of it
  if (begin > params.size()) return std::nullopt;
  std::size_t end = params.find(')', begin);
  if (end == std::string_view::npos) {
    // A key whose skipped character is the string's closing quote has no value at all.
    if (begin == params.size() && params.back() == '"') return std::nullopt;
    end = params.size();
    if (end > begin && params[end - 1] == '"') --end;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (begin < end && blank(params[begin])) ++begin;
  while (end > begin && blank(params[end - 1])) --end;
  return ParamSpan{begin, end - begin};
}

std::optional<std::string> WithParamValue(std::string_view params, std::string_view key, std::string_view value) {
  std::optional<ParamSpan> span = ParamValueSpan(key, params);
  if (!span) return std::nullopt;
  std::string out;
  out.reserve(params.size() - span->length + value.size());
  out.append(params.substr(0, span->offset));
  out.append(value);
  out.append(params.substr(span->offset + span->length));
  return out;
}

}  // namespace vh
