#include "platform/ini.h"

#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/text.h"

namespace vh {

IniFile IniFile::parse(std::string_view bytes) {
  IniFile ini;
  Section* current = nullptr;
  for (const std::string& raw : splitLines(bytes)) {
    std::string_view line = trimBlanks(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']');
      std::string_view name = line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
      ini.sections_.push_back(Section{std::string(trimBlanks(name)), {}});
      current = &ini.sections_.back();
      continue;
    }
    if (!current) continue;
    std::size_t eq = line.find('=');
    Line entry;
    if (eq == std::string_view::npos) {
      entry.key = std::string(line);
    } else {
      entry.key = std::string(trimBlanks(line.substr(0, eq)));
      std::string_view value = trimBlanks(line.substr(eq + 1));
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      entry.value = std::string(value);
    }
    current->lines.push_back(std::move(entry));
  }
  return ini;
}

IniFile IniFile::load(const std::string& path) {
  std::string bytes;
  if (!fs::readAll(path, bytes)) return IniFile{};
  return parse(bytes);
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  for (const Section& s : sections_)
    if (sameTextIgnoringCase(s.name, section)) return &s;
  return nullptr;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Line& l : s->lines) out.push_back(l.key);
  return out;
}

std::string IniFile::value(std::string_view section, std::string_view key) const {
  if (const Section* s = find(section))
    for (const Line& l : s->lines)
      if (sameTextIgnoringCase(l.key, key)) return l.value;
  return {};
}

std::vector<std::string> IniFile::sectionValues(std::string_view section) const {
  std::vector<std::string> out;
  for (const std::string& key : keys(section)) out.push_back(value(section, key));
  return out;
}

}  // namespace vh
