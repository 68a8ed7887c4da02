#pragma once
// Reading of Windows INI files with the platform's semantics: a section is listed as
// its key names first, then each key's value is looked up, so a key name that occurs
// twice yields the first value twice. Section and key names match case-blind; blanks
// around a value are dropped, and a value in a pair of double or single quotes loses
// them. Lines beginning with ';' are comments. Text stays in the file's 8-bit bytes.
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class IniFile {
 public:
  static IniFile parse(std::string_view bytes);
  // Reads a file; a missing or unreadable file gives an empty IniFile.
  static IniFile load(const std::string& path);

  // The key names of the first section of that name, in file order.
  std::vector<std::string> keys(std::string_view section) const;
  // The value of the first entry of that key in the section ("" when none).
  std::string value(std::string_view section, std::string_view key) const;
  // keys() then value() of each: the values of a section as the settings lists hold them.
  std::vector<std::string> sectionValues(std::string_view section) const;

 private:
  struct Line {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };
  const Section* find(std::string_view section) const;
  std::vector<Section> sections_;
};

}  // namespace vh
