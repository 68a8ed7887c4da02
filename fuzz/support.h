#pragma once
// What the fuzz targets share: a dialogs double that only counts, a scratch folder on a
// memory file system when there is one, and the property check that stops the run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"

namespace vh::fuzz {

// Answers every box with OK or No and keeps the texts, so a target can tell an error box
// (a refused input) from a silent success.
class QuietDialogs : public Dialogs {
 public:
  std::vector<std::string> errors;
  std::vector<std::string> others;
  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> editLine(const std::string&) override { return std::nullopt; }
  void editTextFile(const std::string&) override {}
  void showText(const TextViewRequest&) override {}
};

// A folder of this process's own, created at the first call below $VH_FUZZ_SCRATCH (or
// /dev/shm, or the temporary folder); with a closing '/'. The safe write syncs every
// file: on a memory file system that costs nothing, so the targets keep their speed.
const std::string& scratchFolder();
// Plain file access for the fixtures (the code under test does its own).
void putFile(const std::string& path, std::string_view bytes);
std::string getFile(const std::string& path);
void removeFile(const std::string& path);

// The input as text.
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
// Splits at the first NUL byte: the part before it, and the rest (empty without one).
std::pair<std::string_view, std::string_view> splitAtNul(std::string_view text);
// The lines of text split at LF, without a CR just before it (the names block of a
// companion input, the units of the marking input).
std::vector<std::string> lfLines(std::string_view text);

// A property that does not hold: prints what and where with the bytes that differ, then
// aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void fail(const std::string& what, std::string_view expected = {}, std::string_view actual = {});
inline void check(bool ok, const std::string& what, std::string_view expected = {}, std::string_view actual = {}) {
  if (!ok) fail(what, expected, actual);
}

}  // namespace vh::fuzz
