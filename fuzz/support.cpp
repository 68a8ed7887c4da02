/*
 * Helpers shared by the fuzz targets: dialogs that record each box and refuse it, one scratch
 * folder per process, whole-file writing and reading, splitting input at a NUL byte or into LF
 * lines, and a failure report. Targets build workspaces on QuietDialogs, write their inputs with
 * putFile below scratchFolder(), and read them back with getFile. When a property breaks they call
 * fail, which prints the first differing byte of the expected and actual texts with escaped
 * context, then aborts so the run ends as a crash.
 */
#include "support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vh::fuzz {

Answer QuietDialogs::message(MessageKind kind, const std::string& text, Buttons buttons) {
  (kind == MessageKind::Error ? errors : others).push_back(text);
  return refusal(buttons);
}

const std::string& scratchFolder() {
  // The folder is made once per process. The base is VH_FUZZ_SCRATCH when non-empty, else /dev/shm
  // when writable, else TMPDIR when non-empty, else /tmp. mkdtemp fills in the XXXXXX, and a
  // failure aborts.
  static const std::string folder = [] {
    // scripts/fuzz names a folder it removes afterwards; otherwise a memory file system.
    const char* given = std::getenv("VH_FUZZ_SCRATCH");
    std::string base = given && *given ? given : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "";
    if (base.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = base + "/vh-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("vh-fuzz: no scratch folder");
      std::abort();
    }
    // The trailing slash lets callers append a file name directly.
    return pattern + "/";
  }();
  return folder;
}

void putFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Failing to write the input aborts rather than testing a partial file.
  if (!out.flush()) {
    std::fprintf(stderr, "vh-fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

std::string getFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file counts as a property failure, not as empty text.
  if (!in) fail("the file is missing: " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }

std::pair<std::string_view, std::string_view> splitAtNul(std::string_view text) {
  std::size_t nul = text.find('\0');
  // Without a NUL the second part is empty. Only the first NUL splits, so later NULs stay in the
  // second part.
  if (nul == std::string_view::npos) return {text, {}};
  return {text.substr(0, nul), text.substr(nul + 1)};
}

std::vector<std::string> lfLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final line end adds no empty line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A CR just before the LF is dropped, so CR LF lines read the same as LF lines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

namespace {

// The bytes from "from" on, at most 600 of them.
void printEscaped(const char* label, std::string_view bytes, std::size_t from) {
  from = std::min(from, bytes.size());
  std::fprintf(stderr, "%s (%zu bytes), from byte %zu: \"", label, bytes.size(), from);
  for (unsigned char c : bytes.substr(from, 600)) {
    // Printable ASCII other than backslash and quote is printed as is; every other byte is printed
    // as \xHH.
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02X", c);
  }
  // "..." marks that more than 600 bytes remained after from.
  std::fprintf(stderr, "%s\"\n", bytes.size() - from > 600 ? "..." : "");
}

}  // namespace

void fail(const std::string& what, std::string_view expected, std::string_view actual) {
  std::fprintf(stderr, "\nPROPERTY FAILED: %s\n", what.c_str());
  if (!expected.empty() || !actual.empty()) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::fprintf(stderr, "first difference at byte %zu\n", at);
    // Output starts up to 200 bytes before the first difference, so the report shows what leads up
    // to it.
    const std::size_t from = at > 200 ? at - 200 : 0;
    printEscaped("expected", expected, from);
    printEscaped("actual", actual, from);
  }
  std::abort();
}

}  // namespace vh::fuzz
