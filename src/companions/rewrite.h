#pragma once
// Pieces shared by the three companion files: opening them, the entry markers, the
// look-ups of rows by caption and the rewrite through a temporary file.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
// Replaces the file through the safe write (the temporary name ends in "new", the backup in
// "old"). Any failure leaves the file as it was and is reported in an error box; keptText
// tells the user what to do in the one case where only the backup holds the old file.
bool finishRewrite(Dialogs& dialogs, const std::string& realPath, const std::string& bytes, const char* keptText);

// The text between the first value opener and the first value closer after it; empty
// when the line holds no value opener or no closer after it.
std::string valueOf(std::string_view line);
// The unit name of an entry line: from after the key opener (normally at the start of
// the line) up to the key closer found at closerPos.
std::string entryName(std::string_view line, std::size_t closerPos);

// Rows by caption, in list order.
class RowsByCaption {
 public:
  explicit RowsByCaption(const UnitList& units);
  // Every row whose caption equals name exactly; empty when none.
  const std::vector<std::size_t>& rows(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> rows_;
  std::vector<std::size_t> none_;
};

// The copy pass of the descriptions and names files: the old lines that hold no key
// opener followed by a listed unit's name and a key closer (such a line goes, with the line after it
// when it holds no value opener). The empty lines at the end of the kept part are
// dropped: the writer puts its own separator after them, and keeping them would let
// every save add the separators of the save before.
// closers: the texts that end a key after the unit's name (an entry is the unit's only when
// its key is exactly opener, name and one of them).
std::vector<std::string> keptKeyedLines(const std::string& bytes, const UnitList& units,
                                        std::vector<std::string_view> closers);

void appendLine(std::string& out, std::string_view line);

}  // namespace vh::companion
