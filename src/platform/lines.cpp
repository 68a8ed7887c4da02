/*
 * Reads lines from a buffer that is filled either from a file in chunks or, through openText, with
 * the whole text at once. fill drops the bytes already consumed, then appends up to one chunk.
 * readLine looks for LF from where its last search stopped and calls fill until it finds one or
 * the input ends. splitLines applies the same line rules to text already in memory.
 */
#include "platform/lines.h"

#include <cerrno>
#include <cstring>

#include "platform/fs.h"

namespace vh {

namespace {
// 65536 bytes are asked for per read.
constexpr std::size_t kChunk = 1 << 16;
}

LineReader::~LineReader() = default;

bool LineReader::open(const std::string& path, std::string& error) {
  return file_.open(path, &error);
}

void LineReader::openText(std::string text) {
  buf_ = std::move(text);
  pos_ = 0;
  eof_ = true;
}

bool LineReader::fill() {
  // openText sets eof_, so text in memory is never followed by a read.
  if (eof_ || !file_.isOpen()) {
    eof_ = true;
    return false;
  }
  // Only unread bytes are kept, so the buffer stays about one line plus one chunk long.
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  std::size_t old = buf_.size();
  buf_.resize(old + kChunk);
  long long got = file_.read(buf_.data() + old, kChunk, &error_);
  // A negative count is an error; it adds no bytes but is remembered in failed_.
  std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
  buf_.resize(old + n);
  if (got <= 0) {
    failed_ = got < 0;
    eof_ = true;
    file_.close();
  }
  return n > 0;
}

bool LineReader::atEnd() {
  while (pos_ >= buf_.size()) {
    if (!fill()) return true;
  }
  return false;
}

bool LineReader::readLine(std::string& line) {
  line.clear();
  if (atEnd()) return false;
  std::size_t scanFrom = pos_;
  for (;;) {
    const char* start = buf_.data() + scanFrom;
    const void* hit = std::memchr(start, '\n', buf_.size() - scanFrom);
    if (hit) {
      std::size_t nl = static_cast<const char*>(hit) - buf_.data();
      std::size_t end = nl;
      // Only a CR directly before the LF is dropped, and end > pos_ keeps the look inside this
      // line.
      if (end > pos_ && buf_[end - 1] == '\r') --end;
      line.assign(buf_, pos_, end - pos_);
      pos_ = nl + 1;
      return true;
    }
    // Bytes already searched: with 10 unread bytes and no LF, the next search starts at offset 10
    // of the moved text.
    std::size_t scanned = buf_.size() - pos_;
    if (!fill()) {
      // The last line of a file without a final line end.
      line.assign(buf_, pos_, buf_.size() - pos_);
      pos_ = buf_.size();
      return true;
    }
    // fill() moved the unread text to the front of the buffer.
    scanFrom = pos_ + scanned;
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    std::size_t end = nl;
    // "a\r\nb" gives "a" and "b"; "a\n" gives only "a".
    if (end > pos && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(pos, end - pos));
    pos = nl + 1;
  }
  return lines;
}

}  // namespace vh
