#pragma once
// Conversions between the core's text and QString: file text is Windows-1251 bytes,
// messages and paths are UTF-8.
#include <QString>
#include <string>

namespace vh {

QString fromBytes(const std::string& cp1251);
std::string toBytes(const QString& text);
inline QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string toUtf8(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace vh
