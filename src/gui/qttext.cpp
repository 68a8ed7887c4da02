/*
 * Converts Windows-1251 bytes to a QString one byte per character and back, writing '?' for each
 * character the code page cannot hold.
 */
#include "gui/qttext.h"

#include "platform/cp1251.h"

namespace vh {

QString fromBytes(const std::string& bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char c : bytes) out.append(QChar(static_cast<char16_t>(cp1251ToUnicode(c))));
  return out;
}

std::string toBytes(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar ch : text) {
    int b = unicodeToCp1251(ch.unicode());
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace vh
