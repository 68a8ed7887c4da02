/*
 * Tests splitLines against LineReader, reading from text or from a file. Both end a line at LF or
 * CR LF, keep a lone CR inside the line, and add no empty line after a final line end.
 */
#include <gtest/gtest.h>

#include "platform/lines.h"
#include "support/tempdir.h"

namespace vh {

// Reads until atEnd, so readLine is only called while lines remain.
std::vector<std::string> readAllLines(LineReader& r) {
  std::vector<std::string> out;
  std::string line;
  while (!r.atEnd()) {
    r.readLine(line);
    out.push_back(line);
  }
  return out;
}

TEST(Lines, LineEndsAsTheGameFilesUseThem) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"a\rb\r\n", {"a\rb"}},  // a lone CR stays in the line
      {"x\r", {"x\r"}},
  };
  // Both readers must give the same lines for each case, including an empty list for empty text.
  for (const Case& c : cases) {
    EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
    LineReader r;
    r.openText(c.text);
    EXPECT_EQ(readAllLines(r), c.lines) << c.text;
  }
}

TEST(Lines, FileReaderHandlesLongLinesAcrossChunks) {
  test::TempDir dir;
  std::string longLine(200000, 'x');
  longLine[65535] = '\r';  // a CR at a chunk edge that is not followed by LF
  std::string text = "first\r\n" + longLine + "\r\nlast";
  // A CR LF split between two reads.
  std::string edge = std::string(65535, 'y') + "\r\nz";
  for (const std::string& t : {text, edge}) {
    LineReader r;
    std::string err;
    ASSERT_TRUE(r.open(dir.write("f.txt", t), err)) << err;
    // The file reader must match splitLines on the same text, whatever its read size. At the end,
    // readLine returns false and leaves the line empty, without setting failed.
    EXPECT_EQ(readAllLines(r), splitLines(t));
    std::string after;
    EXPECT_FALSE(r.readLine(after));
    EXPECT_EQ(after, "");
    EXPECT_FALSE(r.failed());
  }
}

TEST(Lines, OpenFailureGivesAReason) {
  test::TempDir dir;
  LineReader r;
  std::string err;
  EXPECT_FALSE(r.open(dir.file("missing.txt"), err));
  // Both messages are fixed Russian texts: one for a missing file and one for a path that is a
  // folder.
  EXPECT_EQ(err, "файл или папка не найдены");
  LineReader folder;
  EXPECT_FALSE(folder.open(dir.path(), err));
  EXPECT_EQ(err, "это папка, а не файл");
}

}  // namespace vh
