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
