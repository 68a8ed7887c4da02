// The descriptions file: ["NAME_desc"] on one line, {"text"} on the same or the next.
#include "companions/companions.h"
#include "companions/rewrite.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {

using namespace companion;

namespace {

// The text between the key opener and this closer is the unit name. The same closer also tells
// keptKeyedLines which lines are entries.
constexpr std::string_view kKeyCloser = "_desc\"]";

// A line without the closer yields an EntryLine with no entry, which the reader skips.
EntryLine descriptionEntry(std::string_view line) {
  std::size_t closer = line.find(kKeyCloser);
  if (closer == std::string_view::npos) return {};
  return entryAt(line, closer, kKeyCloser.size());
}

}  // namespace

void ReadDescriptions(Workspace& ws, const std::string& path) { ReadDescriptionEntries(ws, path, nullptr); }

void companion::ReadDescriptionEntries(Workspace& ws, const std::string& path, CompanionKeys* keys) {
  LineReader in;
  if (!openForReading(ws, path, in)) return;
  // present is set once the file opens. complete is set only after the loop, and is false if
  // reading failed.
  if (keys) keys->present = true;
  RowsByCaption byCaption(ws.units);
  std::string line, valueLine;
  while (!in.atEnd()) {
    in.readLine(line);
    const EntryLine e = descriptionEntry(line);
    if (!e.entry) continue;
    std::string value;
    // When the entry line itself holds the value opener, the value is taken from it. Otherwise the
    // next line is consumed as the value.
    if (contains(e.rest, kValueOpener)) {
      value = valueOf(e.rest);
    } else {
      in.readLine(valueLine);  // the value line is not looked at as an entry line
      value = valueOf(valueLine);
    }
    // The text moves into the last of the rows, the others take copies.
    const std::span<const std::size_t> rows = byCaption.rows(e.name);
    // For rows {2, 5}, row 2 gets a copy and row 5 gets the moved text. A name no row bears skips
    // the loop but is still recorded below.
    for (std::size_t k = 0; k < rows.size(); ++k)
      ws.units.row(rows[k]).unit->LongDescription = k + 1 < rows.size() ? value : std::move(value);
    if (keys) keys->keys.emplace_back(e.name);
  }
  if (in.failed()) reportReadFailure(ws, path, in);
  if (keys) keys->complete = !in.failed();
}

void WriteDescriptions(Workspace& ws, const std::string& path) {
  const std::string file = fs::resolve(path);
  std::string old;
  // If the old file cannot be read, nothing is written.
  if (!readForRewrite(ws.dialogs, file, old)) return;

  std::string out;
  out.reserve(old.size() + ws.units.size() * 32);
  // The kept lines are those that are not entries of listed units; a blank line then separates
  // them from the fresh entries.
  for (const std::string& line : keptKeyedLines(old, ws.units, descriptionEntry, {kKeyCloser})) appendLine(out, line);
  out += kCrLf;
  // Every row with a unit gets an entry, even with an empty description; rows sharing a caption
  // each write their own.
  for (const UnitRow& row : ws.units.rows()) {
    if (!row.unit) continue;
    out += kKeyOpener;
    out += row.caption;
    appendLine(out, kKeyCloser);
    out += kValueOpener;
    out += row.unit->LongDescription;
    appendLine(out, kValueCloser);
    out += kCrLf;
  }
  // The load record's keys are updated only after a successful write.
  if (finishRewrite(ws.dialogs, file, out)) NoteWrittenKeys(ws.loadRecord.descriptions, ws.units);
}

}  // namespace vh
