/*
 * Tests the CP1251 helpers: conversion of byte strings to UTF-8 and back with a lossless flag,
 * mapping of single bytes to code points and back, and case-blind comparison with ASCII-only
 * upper-casing.
 */
#include <gtest/gtest.h>

#include "platform/cp1251.h"

namespace vh {

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool lossless = false;
  // All 256 bytes must survive the trip through UTF-8 with lossless left true. This includes 0x98,
  // which the next test maps to U+0098.
  EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all), &lossless), all);
  EXPECT_TRUE(lossless);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(unicodeToCp1251(cp1251ToUnicode(static_cast<unsigned char>(b))), b) << b;
}

TEST(Cp1251, KnownLettersAndUnassignedByte) {
  EXPECT_EQ(cp1251ToUtf8("\xC7\xE0\xE3\xF0\xF3\xE7\xE8\xF2\xFC"), "Загрузить");
  EXPECT_EQ(cp1251ToUtf8("\xA8\xB8\xB9"), "Ёё№");
  EXPECT_EQ(cp1251ToUnicode(0x98), U'\u0098');
  bool lossless = true;
  // The euro sign has a CP1251 byte (0x88), while the CJK character has none. It becomes '?',
  // which clears lossless.
  EXPECT_EQ(utf8ToCp1251("a€中", &lossless), "a\x88?");
  EXPECT_FALSE(lossless);
}

TEST(Cp1251, InvalidUtf8IsNeverTakenForACharacter) {
  const char* invalid[] = {
      "\xC0\xAF",              // overlong "/"
      "\xE0\x80\xAF",          // overlong "/" in three bytes
      "\xF0\x80\x80\xAF",      // and in four
      "\xC1\x9C",              // overlong "\\"
      "\xED\xA0\x80",          // a surrogate
      "\xF4\x90\x80\x80",      // past U+10FFFF
      "\xC3",                  // cut short
      "\xFF",
  };
  for (const char* s : invalid) {
    bool lossless = true;
    // Each whole invalid sequence gives a single '?'. An overlong form must never turn into the
    // character it spells.
    EXPECT_EQ(utf8ToCp1251(s, &lossless), "?") << s;
    EXPECT_FALSE(lossless) << s;
  }
}

TEST(Cp1251, CaseBlindComparisonCoversCyrillic) {
  EXPECT_TRUE(sameTextIgnoringCase("Spearmen", "SPEARMEN"));
  EXPECT_TRUE(sameTextIgnoringCase(utf8ToCp1251("Копейщик ёж"), utf8ToCp1251("КОПЕЙЩИК ЁЖ")));
  EXPECT_FALSE(sameTextIgnoringCase("Spear", "Spearmen"));
  EXPECT_EQ(asciiUpper("ab\xE0z"), "AB\xE0Z");  // file names: ASCII letters only
}

}  // namespace vh
