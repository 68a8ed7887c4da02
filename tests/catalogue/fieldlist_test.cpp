#include <gtest/gtest.h>

#include "catalogue/fieldlist.h"

namespace vh {
namespace {

// The plain rule the field list must follow: n TABs give n + 1 fields.
std::vector<std::string> byHand(const std::string& text) {
  std::vector<std::string> out{""};
  for (char c : text) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

TEST(FieldList, SplitsTheTwoLinesOfAUnit) {
  // Texts around the sixteen- and thirty-two-byte steps of the scan.
  std::string longRun(70, 'x');
  for (std::size_t at : {15u, 16u, 31u, 32u, 33u, 63u, 69u}) longRun[at] = '\t';
  struct Case {
    std::string first, second;
  } cases[] = {
      {"", ""},       {"a", "b"},          {"\t", "\t"},  {"x\ty\t", "OF\tz"}, {"x\ty", "OF\tz"},
      {longRun, ""},  {longRun, longRun},  {"", longRun}, {"\xE0\xFF\t\x98", "\t"},
  };
  for (const Case& c : cases) {
    FieldList f = FieldList::split(c.first, c.second);
    EXPECT_EQ(f.toVector(), byHand(c.first + c.second)) << c.first << "|" << c.second;
    EXPECT_EQ(f.joined(), c.first + c.second);
  }
}

TEST(FieldList, UnitsReadKeepTheirLinesAsTheFileHadThem) {
  struct Case {
    const char* what;
    std::string first, second, lines;
  } cases[] = {
      {"first line ends with TAB", "Archer\ta\t", "OUTFLANKING_FORCE\tx", "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\n"},
      {"field glued across the lines", "Archer\ta", "OUTFLANKING_FORCE\tx", ""},
      {"marker already in the first line", "OUTFLANKING_FORCE_Men\t", "OUTFLANKING_FORCE", ""},
      {"second line without the marker", "Archer\t", "x", ""},
  };
  for (const Case& c : cases) {
    FieldArena arena;
    FieldList f = FieldList::split(c.first, c.second, &arena);
    EXPECT_EQ(f.fileLines(), c.lines) << c.what;
    EXPECT_EQ(f.joined(), c.first + c.second) << c.what;
    EXPECT_EQ(f.toVector(), byHand(c.first + c.second)) << c.what;
  }
  FieldList f = FieldList::split("Archer\ta\t", "OUTFLANKING_FORCE\tx");
  EXPECT_EQ(f[2], "OUTFLANKING_FORCE");
  FieldList copy = f;
  f.set(1, "b");
  EXPECT_EQ(f.fileLines(), "");  // changed: the writer builds its lines anew
  EXPECT_EQ(copy.fileLines(), "Archer\ta\t\nOUTFLANKING_FORCE\tx\r\n");
}

TEST(FieldList, EditsKeepTheOtherFields) {
  FieldList f = FieldList::split("Archer\t\t200\tHORSE");
  f.set(1, "MISSILE");
  f.set(0, "");
  f.set(3, "a\tb");  // a TAB typed into a field stays inside it until the file is read again
  EXPECT_EQ(f.toVector(), (std::vector<std::string>{"", "MISSILE", "200", "a\tb"}));
  EXPECT_EQ(f.joined(), "\tMISSILE\t200\ta\tb");
  f.resize(2);
  EXPECT_EQ(f.toVector(), (std::vector<std::string>{"", "MISSILE"}));
  f.resize(4);
  EXPECT_EQ(f.toVector(), (std::vector<std::string>{"", "MISSILE", "", ""}));
  f.push_back("x");
  EXPECT_EQ(f.joined(), "\tMISSILE\t\t\tx");
  f.resize(0);
  EXPECT_TRUE(f.empty());
  EXPECT_EQ(f.joined(), "");
  f.push_back("");
  EXPECT_EQ(f.size(), 1u);  // one empty field is not the same as none
  EXPECT_EQ(FieldList({"a", "b"}), FieldList::split("a\tb"));
  FieldList g;
  g.assign(3, "z");
  EXPECT_EQ(g.joined(), "z\tz\tz");
}

TEST(FieldList, CopiesShareMovesEmptyAndArenaBlocksOutliveTheArena) {
  FieldList kept;
  {
    FieldArena arena;
    FieldList a = FieldList::split("Archer\t", "OUTFLANKING_FORCE\t1", &arena);
    FieldList b = FieldList::split(std::string(3000, 'x'), "\ty", &arena);  // larger than what is left? still fine
    kept = a;
    FieldList moved = std::move(b);
    EXPECT_TRUE(b.empty());  // NOLINT: the moved-from state is part of the contract
    EXPECT_EQ(b.joined(), "");
    EXPECT_EQ(moved.size(), 2u);
  }
  // The arena is gone; the copy still reads its block.
  EXPECT_EQ(kept.toVector(), (std::vector<std::string>{"Archer", "OUTFLANKING_FORCE", "1"}));
  FieldList edited = kept;
  edited.set(2, "7");
  EXPECT_EQ(kept[2], "1");  // an edit never reaches the copies
  EXPECT_EQ(edited[2], "7");
}

}  // namespace vh
