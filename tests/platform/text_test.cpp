#include <gtest/gtest.h>

#include "platform/text.h"

namespace vh {

TEST(Text, CountOccurrencesOverlaps) {
  struct Case {
    const char* sub;
    const char* text;
    int count;
  } cases[] = {{"\t", "no tab here", 0}, {"aa", "aaaa", 3}, {"aa", "aaa", 2}, {"\t", "", 0},
               {"\t", "a\tb\t", 2},      {"x", "x", 1}};
  for (const Case& c : cases) EXPECT_EQ(countOccurrences(c.sub, c.text), c.count) << c.sub << " in " << c.text;
}

TEST(Text, FieldsSplitAtEveryTab) {
  EXPECT_EQ(splitFields("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(splitFields("one"), std::vector<std::string>{"one"});
  EXPECT_EQ(splitFields(""), std::vector<std::string>{""});
  for (auto [a, b] : {std::pair{"x\ty\t", "OF\tz"}, std::pair{"x\ty", "OF\tz"}, std::pair{"", ""},
                      std::pair{"a", "b"}, std::pair{"\t", "\t"}})
    EXPECT_EQ(splitFields(a, b), splitFields(std::string(a) + b)) << a << b;
  EXPECT_EQ(joinFields({"a", "", "b", ""}), "a\t\tb\t");
}

}  // namespace vh
