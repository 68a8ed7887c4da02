/*
 * Byte-wise string_view helpers: overlapping substring counts, prefix and substring tests, and
 * trimming.
 */
#include "platform/text.h"


namespace vh {

int countOccurrences(std::string_view sub, std::string_view text) {
  // An empty needle counts as zero rather than as one match per position.
  if (sub.empty()) return 0;
  int count = 0;
  std::size_t pos = text.find(sub);
  while (pos != std::string_view::npos) {
    ++count;
    // Resuming one byte past the match start lets matches overlap.
    pos = text.find(sub, pos + 1);
  }
  return count;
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

}  // namespace vh
