// The names file: ["NAME_Singular"] and ["NAME_Plural"], each with {"text"} on the
// same line or the next, into the screen name and the group name.
#include "companions/companions.h"
#include "companions/rewrite.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {

using namespace companion;

namespace {

constexpr std::string_view kSingularWord = "_Singular";
constexpr std::string_view kPluralWord = "_Plural";
constexpr std::string_view kSingularCloser = "_Singular\"]";
constexpr std::string_view kPluralCloser = "_Plural\"]";

enum Kind { kSingular, kPlural };


// The key ends at the first whole closer of either kind, so that a name holding the other
// kind's word ("Cap_Singular" in ["Cap_Singular_Plural"]) keeps its entry's kind. A line
// without a whole closer is told by the word alone, the singular first.
EntryLine nameEntry(std::string_view line) {
  const std::size_t singular = line.find(kSingularCloser);
  const std::size_t plural = line.find(kPluralCloser);
  if (singular != plural)  // not both missing
    return singular < plural ? entryAt(line, singular, kSingularCloser.size(), kSingular)
                             : entryAt(line, plural, kPluralCloser.size(), kPlural);
  if (std::size_t word = line.find(kSingularWord); word != std::string_view::npos)
    return entryAt(line, word, kSingularWord.size(), kSingular);
  if (std::size_t word = line.find(kPluralWord); word != std::string_view::npos)
    return entryAt(line, word, kPluralWord.size(), kPlural);
  return {};
}

}  // namespace

void ReadNames(Workspace& ws, const std::string& path) { ReadNameEntries(ws, path, nullptr, nullptr); }

void companion::ReadNameEntries(Workspace& ws, const std::string& path, CompanionKeys* singular, CompanionKeys* plural) {
  LineReader in;
  if (!openForReading(ws, path, in)) return;
  for (CompanionKeys* keys : {singular, plural})
    if (keys) keys->present = true;
  RowsByCaption byCaption(ws.units);
  std::string line, next;
  while (!in.atEnd()) {
    in.readLine(line);
    const EntryLine e = nameEntry(line);
    if (!e.entry) continue;
    std::string value = valueOf(e.rest);
    if (value.empty()) {
      in.readLine(next);  // consumed: not looked at as an entry line
      value = valueOf(next);
    }
    // The text moves into the last of the rows, the others take copies.
    const std::span<const std::size_t> rows = byCaption.rows(e.name);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      TVRHUnit& unit = *ws.units.row(rows[k]).unit;
      (e.kind == kSingular ? unit.ScreenName : unit.GroupName) = k + 1 < rows.size() ? value : std::move(value);
    }
    if (CompanionKeys* keys = e.kind == kSingular ? singular : plural) keys->keys.emplace_back(e.name);
  }
  if (in.failed()) reportReadFailure(ws, path, in);
  for (CompanionKeys* keys : {singular, plural})
    if (keys) keys->complete = !in.failed();
}

void WriteNames(Workspace& ws, const std::string& path) {
  const std::string file = fs::resolve(path);
  std::string old;
  if (!readForRewrite(ws.dialogs, file, old)) return;

  std::string out;
  out.reserve(old.size() + ws.units.size() * 64);
  for (const std::string& line : keptKeyedLines(old, ws.units, nameEntry, {kSingularCloser, kPluralCloser})) appendLine(out, line);
  auto block = [&](std::string_view closer, std::string TVRHUnit::*member) {
    out += kCrLf;
    for (const UnitRow& row : ws.units.rows()) {
      if (!row.unit) continue;
      out += kKeyOpener;
      out += row.caption;
      appendLine(out, closer);
      out += kValueOpener;
      out += (*row.unit).*member;
      appendLine(out, kValueCloser);
    }
  };
  block(kSingularCloser, &TVRHUnit::ScreenName);
  block(kPluralCloser, &TVRHUnit::GroupName);
  out += kCrLf;
  if (!finishRewrite(ws.dialogs, file, out)) return;
  NoteWrittenKeys(ws.loadRecord.screenNames, ws.units);
  NoteWrittenKeys(ws.loadRecord.groupNames, ws.units);
}

}  // namespace vh
