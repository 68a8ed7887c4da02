#pragma once
// Pieces shared by the three companion files: opening them, the entry markers, the
// look-ups of rows by caption and the rewrite through a temporary file.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/unitlist.h"
#include "catalogue/workspace.h"
#include "platform/dialogs.h"
#include "platform/lines.h"

namespace vh::companion {

inline constexpr std::string_view kKeyOpener = "[\"";
inline constexpr std::string_view kValueOpener = "{\"";
inline constexpr std::string_view kValueCloser = "\"}";
inline constexpr std::string_view kCrLf = "\r\n";

// Opens a companion file for a read pass. False without a word when there is no such
// file; false after an error box when it exists but cannot be opened.
// Either failure marks the file as not read completely, so that no save rewrites it.
bool openForReading(Workspace& ws, const std::string& path, LineReader& in);
// Reports a read that failed part way (the lines before the failure were applied).
void reportReadFailure(Workspace& ws, const std::string& path, const LineReader& in);

// The whole old file for a rewrite, at its real path on disk. False without a word when
// there is no such file; false after an error box when it cannot be read, in which
// case the file is left as it is.
bool readForRewrite(Dialogs& dialogs, const std::string& realPath, std::string& bytes);
// Replaces the file through the safe write (the backup's name ends in "old"). Any failure
// leaves the file as it was and is reported in an error box.
bool finishRewrite(Dialogs& dialogs, const std::string& realPath, const std::string& bytes);

// The text between the first value opener and the first value closer after it; empty
// when the line holds no value opener or no closer after it.
std::string valueOf(std::string_view line);

// An entry line as the readers take it apart: the key runs from the key opener to the
// first key closer, and only what follows the key can hold the value. A unit's name may
// itself hold a value opener ("Ward{\"x\"}en"), so the whole line is no guide to where the
// value stands.
struct EntryLine {
  bool entry = false;     // the line holds a key closer (or the word that begins one)
  bool keyed = false;     // a key opener stands before the closer, as in the entries this program writes
  std::string_view name;  // from after the key opener (or the line's start) up to the closer
  std::string_view rest;  // the line after the closer
  int kind = 0;           // which closer ends the key, for a file with more than one
};
// The entry line whose key closer, closerSize characters long, starts at closerPos.
EntryLine entryAt(std::string_view line, std::size_t closerPos, std::size_t closerSize, int kind = 0);
using EntryParser = EntryLine (*)(std::string_view line);

// Rows by caption, in list order. It holds views of the captions: the list must not
// change while it is in use.
class RowsByCaption {
 public:
  explicit RowsByCaption(const UnitList& units);
  // Every row whose caption equals name exactly; empty when none.
  std::span<const std::size_t> rows(std::string_view name) const;

 private:
  struct Run {
    std::size_t begin = 0;
    std::size_t count = 0;
  };
  // One look-up and no allocation per caption: the rows of each caption stand together
  // in order_, and a caption's entry says where.
  std::unordered_map<std::string_view, Run> runs_;
  std::vector<std::size_t> order_;
};

// The copy pass of the descriptions and names files: every old line except the entries the
// reader (parse) gives to a listed unit through a whole key, each with the line after it
// when its value stands there. A line the reader gives to no listed unit is kept whatever
// listed names it holds, except the entry lines this program writes for a listed unit
// (key opener, name, one of closers, nothing else): a name that holds a closer itself is
// not read back as that unit's, but its entry must not pile up save after save. The empty
// lines at the end of the kept part are dropped: the writer puts its own separator after
// them, and keeping them would let every save add the separators of the save before.
std::vector<std::string> keptKeyedLines(const std::string& bytes, const UnitList& units, EntryParser parse,
                                        std::initializer_list<std::string_view> closers);

void appendLine(std::string& out, std::string_view line);

// The readers, noting the entries' keys when given keys to note them in.
void ReadDescriptionEntries(Workspace& ws, const std::string& path, CompanionKeys* keys);
void ReadNameEntries(Workspace& ws, const std::string& path, CompanionKeys* singular, CompanionKeys* plural);
void ReadDeadPageEntries(Workspace& ws, const std::string& path, CompanionKeys* names);

// After a companion file was rewritten: its keys are those of the lines kept (every old
// key that names no listed unit) followed by the entries written, those of the rows that
// writes lets through (every row when null).
void NoteWrittenKeys(CompanionKeys& keys, const UnitList& units, bool (*writes)(const UnitList&, std::size_t) = nullptr);

}  // namespace vh::companion
