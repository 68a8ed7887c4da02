#include "platform/text.h"

#include <algorithm>

namespace vh {

int countOccurrences(std::string_view sub, std::string_view text) {
  if (sub.empty()) return 0;
  int count = 0;
  std::size_t pos = text.find(sub);
  while (pos != std::string_view::npos) {
    ++count;
    pos = text.find(sub, pos + 1);
  }
  return count;
}

std::vector<std::string> splitFields(std::string_view text) {
  std::vector<std::string> fields;
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t')) + 1);
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = text.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.emplace_back(text.substr(start));
      return fields;
    }
    fields.emplace_back(text.substr(start, tab - start));
    start = tab + 1;
  }
}

std::string joinFields(const std::vector<std::string>& fields) {
  std::size_t size = fields.size();
  for (const std::string& f : fields) size += f.size();
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += '\t';
    out += fields[i];
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string_view trimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

std::vector<std::string> splitFields(std::string_view first, std::string_view second) {
  std::vector<std::string> fields;
  fields.reserve(64);  // the current format has 52 fields
  const char* start = first.data();
  const char* end = start + first.size();
  for (const char* p = start; p != end; ++p) {
    if (*p == '\t') {
      fields.emplace_back(start, p);
      start = p + 1;
    }
  }
  // The rest of the first text and the start of the second form one field.
  std::string joined(start, end);
  start = second.data();
  end = start + second.size();
  const char* p = start;
  while (p != end && *p != '\t') ++p;
  joined.append(start, p);
  fields.push_back(std::move(joined));
  while (p != end) {
    start = ++p;
    while (p != end && *p != '\t') ++p;
    fields.emplace_back(start, p);
  }
  return fields;
}

}  // namespace vh
