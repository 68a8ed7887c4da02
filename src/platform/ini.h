#pragma once
// Reading of Windows INI files with the platform's own semantics (held against its
// profile functions under Wine): a section is listed as its key names first, then each
// key's value is looked up, so a key name that occurs twice yields the first value twice.
// Lines end at CR, at LF or at CR LF. Section and key names match case-blind; the first
// section of a name is the one read; blanks around names and values are dropped, and a
// value in a pair of double or single quotes loses them. Lines beginning with ';' are
// comments; a line without "=" is no entry, but it hides a later entry of the same key
// name from the look-up, as it does for the platform. A section header's name runs to
// its last "]"; a line beginning with "[" without one is no header.
//
// One difference on purpose: an entry with an empty key name (" =v") is an entry like any
// other. The platform's key list ends at it, so that every entry after it is lost; here
// it gives its value and the entries after it are read.
// Text stays in the file's 8-bit bytes.
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class IniFile {
 public:
  static IniFile parse(std::string_view bytes);
  // Reads a file; a missing or unreadable file gives an empty IniFile.
  static IniFile load(const std::string& path);

  // The key names of the entries of the first section of that name, in file order.
  std::vector<std::string> keys(std::string_view section) const;
  // The value of the first line of that key in the section ("" when none, or when that
  // line has no "=").
  std::string value(std::string_view section, std::string_view key) const;
  // keys() then value() of each: the values of a section as the settings lists hold them.
  std::vector<std::string> sectionValues(std::string_view section) const;

 private:
  struct Line {
    std::string key;
    std::string value;
    bool entry = true;  // false for a line without "=": not listed, but found by value()
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  const Section* find(std::string_view section) const;
  std::vector<Section> sections_;
};

}  // namespace vh
