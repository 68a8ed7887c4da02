/*
 * Checks that countOccurrences counts overlapping matches ("aa" three times in "aaaa") and gives 0
 * for an empty text or an absent substring.
 */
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

}  // namespace vh
