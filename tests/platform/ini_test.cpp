#include <gtest/gtest.h>

#include "platform/ini.h"

namespace vh {

TEST(Ini, ValuesInKeyOrderWithWindowsRules) {
  IniFile ini = IniFile::parse(
      "; settings\r\n"
      "[Faction list]\r\n"
      "F1=ALL_FACTIONS\r\n"
      "F2=\r\n"
      "F3 =  \"QUOTED \" \r\n"
      "f1=second value of F1\r\n"
      "F4='single'\r\n"
      "F5=a=b\r\n"
      "F6=\"unbalanced\r\n"
      "[search dirs]\n"
      "1=Textures\\Men\\\n");
  EXPECT_EQ(ini.sectionValues("Faction list"),
            (std::vector<std::string>{"ALL_FACTIONS", "", "QUOTED ", "ALL_FACTIONS", "single", "a=b", "\"unbalanced"}));
  EXPECT_EQ(ini.sectionValues("SEARCH DIRS"), (std::vector<std::string>{"Textures\\Men\\"}));
  EXPECT_TRUE(ini.sectionValues("Missing").empty());
}

TEST(Ini, FirstSectionOfANameWins) {
  IniFile ini = IniFile::parse("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nj=4\n");
  EXPECT_EQ(ini.sectionValues("a"), std::vector<std::string>{"1"});
  EXPECT_EQ(ini.value("B", "K"), "2");
}

}  // namespace vh

namespace vh {

// Where the platform's profile functions read otherwise than a plain line reader would:
// the Wine check holds the reader against them over a larger table of files.
TEST(Ini, LinesAsThePlatformReadsThem) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> values;  // of section S
  } cases[] = {
      {"a line without \"=\" gives no item", "[S]\r\na=1\r\nlonely\r\nb=2\r\n", {"1", "2"}},
      {"and hides a later entry of its name", "[S]\r\nF1\r\nF1=x\r\nF2=y\r\n", {"", "y"}},
      {"lone CRs end lines", "[S]\ra=1\rb=2\r[T]\rc=3\r", {"1", "2"}},
      {"also among CR LF line ends", "[S]\r\na=1\rb=2\r\nc=3\r\n", {"1", "2", "3"}},
      {"a header without its closing bracket is a line of the section", "[S]\r\na=1\r\n[T\r\nb=2\r\n", {"1", "2"}},
      {"a header's name runs to its last bracket", "[S]\r\na=1\r\n[S]]\r\nb=2\r\n", {"1"}},
      {"control characters other than blanks stay", "[S]\r\na=x\x01\r\nb=\x1ay\x1a\r\n", {"x\x01", "y"}},
      // The platform's key list would end at the empty name and lose b; the entry is read.
      {"an empty key name", "[S]\r\na=1\r\n =v\r\nb=2\r\n", {"1", "v", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(IniFile::parse(c.bytes).sectionValues("S"), c.values) << c.what;
}

}  // namespace vh
