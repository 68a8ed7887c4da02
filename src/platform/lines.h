#pragma once
// Line reading with the rules of the game's text files: a line ends at LF or CR LF,
// a CR that is not followed by LF stays part of the line, and lines have no length
// limit. Reading past the end gives empty lines, as the file passes expect.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs.h"

namespace vh {

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens a file (path with either separator; resolved case-blind when needed).
  // On failure returns false and fills error with a short reason for the user.
  bool open(const std::string& path, std::string& error);
  // Reads from memory instead of a file.
  void openText(std::string text);

  // Reads the next line into line; at the end gives an empty line and returns false.
  bool readLine(std::string& line);
  // True when no byte is left.
  bool atEnd();
  // True when the underlying read failed (the lines so far are good).
  bool failed() const { return failed_; }
  const std::string& errorText() const { return error_; }

 private:
  bool fill();

  fs::FileReader file_;
  std::string buf_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  std::string error_;
};

// Splits text into lines by the same rules (a final line end adds no empty line).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace vh
