/*
 * Parses INI bytes into a list of sections, each holding its lines in file order, and answers
 * look-ups by scanning that list. parse splits at CR or LF, trims each line, skips comments and
 * blank lines, starts a section at each header, and files every other line under the current
 * section; load reads a file and hands its bytes to parse. find picks the first section whose name
 * matches case-blind; keys, value and sectionValues all go through it.
 */
#include "platform/ini.h"

#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/text.h"

namespace vh {

namespace {

// The blanks the platform drops around lines, names and values; ^Z (an old end-of-file
// mark) counts as one.
bool iniBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == 0x1a; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && iniBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && iniBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
  IniFile ini;
  Section* current = nullptr;
  // A CR LF pair ends the line at the CR, and the LF then yields an empty line, which is skipped
  // like any blank line.
  for (std::size_t pos = 0; pos < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = trimmed(bytes.substr(pos, end - pos));
    pos = end + 1;
    // The test runs after trimming, so an indented ";x" is a comment too.
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // rfind makes the name run to the last bracket: "[a]b]" names section "a]b", and "[]" names
      // the empty section.
      std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        ini.sections_.push_back(Section{std::string(trimmed(line.substr(1, close - 1))), {}});
        // The pointer is taken again after each push_back, because a push_back can move the
        // sections.
        current = &ini.sections_.back();
        continue;
      }
    }
    // Lines before the first header belong to no section and are dropped.
    if (!current) continue;
    std::size_t eq = line.find('=');
    Line entry;
    if (eq == std::string_view::npos) {
      entry.key = std::string(line);
      entry.entry = false;
    } else {
      entry.key = std::string(trimmed(line.substr(0, eq)));
      std::string_view value = trimmed(line.substr(eq + 1));
      // Quotes go only when both ends hold the same mark: "'a'" gives a, "'a\"" stays as it is,
      // and "''" gives an empty value.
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
    for (const Line& l : s->lines)
      if (l.entry) out.push_back(l.key);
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
  // Each key costs another scan of the section, so a section of n entries takes about n squared
  // comparisons.
  for (const std::string& key : keys(section)) out.push_back(value(section, key));
  return out;
}

}  // namespace vh
