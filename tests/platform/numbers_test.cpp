/*
 * Tests parseDecimal, which accepts a number only when it uses the given decimal separator,
 * allowing blanks around it. Also tests formatFixed2, which writes exactly two decimals with the
 * given separator, rounding half away from zero.
 */
#include <gtest/gtest.h>

#include "platform/numbers.h"

namespace vh {

TEST(Numbers, ParseWithTheGivenSeparator) {
  struct Case {
    const char* text;
    char sep;
    bool ok;
    double value;
  } cases[] = {
      {"12", '.', true, 12},       {" -3 ", '.', true, -3},    {"+4", '.', true, 4},
      {"1.5", '.', true, 1.5},     {"1,5", ',', true, 1.5},    {"1.5", ',', false, 0},
      {"1,5", '.', false, 0},      {"5.", '.', true, 5},       {".25", '.', true, 0.25},
      {"1E2", '.', true, 100},     {"", '.', false, 0},        {"   ", '.', false, 0},
      {".", '.', false, 0},        {"12a", '.', false, 0},     {"YES", '.', false, 0},
      {"1e", '.', false, 0},       {"--1", '.', false, 0},     {"1 2", '.', false, 0},
  };
  for (const Case& c : cases) {
    double v = -999;
    // v starts at -999, so a success must really store a value. On failure v is not checked. "1.5"
    // with ',' fails because the other separator is never accepted, and a lone "." has no digits.
    EXPECT_EQ(parseDecimal(c.text, c.sep, v), c.ok) << "[" << c.text << "] sep " << c.sep;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Numbers, TwoDecimalsHalfAwayFromZero) {
  struct Case {
    double value;
    char sep;
    const char* text;
  } cases[] = {{15.75, '.', "15.75"},       {11.5, ',', "11,50"},  {static_cast<float>(13.655), '.', "13.65"},
               {0.125, '.', "0.13"},        {-0.125, '.', "-0.13"}, {9.995, '.', "9.99"},  // 9.995 is below in binary
               {99.999, '.', "100.00"},     {-0.001, '.', "0.00"},  {0, '.', "0.00"}};
  // 13.655 held as a float lands below the half, giving 13.65. 99.999 carries to 100.00, and
  // -0.001 rounds to zero and loses its minus sign.
  for (const Case& c : cases) EXPECT_EQ(formatFixed2(c.value, c.sep), c.text) << c.value;
}

}  // namespace vh
