/*
 * Helpers shared by the companion readers and writers. openForReading and reportReadFailure frame
 * a read pass and mark a file that was read only in part. readForRewrite and finishRewrite frame a
 * save that rebuilds the whole file in memory. RowsByCaption finds a caption's rows with one
 * look-up for both passes, and keptKeyedLines uses a reader's own EntryParser to choose which old
 * lines a save carries over before the writer appends its blocks.
 */
#include "companions/rewrite.h"

#include <algorithm>

#include "companions/companions.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {
namespace companion {

bool openForReading(Workspace& ws, const std::string& path, LineReader& in) {
  // A missing file is no error: this returns with no dialog and marks nothing.
  if (!fs::exists(path)) return false;
  std::string reason;
  if (in.open(path, reason)) return true;
  // A folder or a device in its place is refused again by the save, with its own reason.
  if (fs::isFile(path)) ws.markUnread(path);
  ws.dialogs.error("Не удается прочитать файл: " + quoted(path) + "\r\n" + reason + ".");
  return false;
}

void reportReadFailure(Workspace& ws, const std::string& path, const LineReader& in) {
  // The file is marked as not read completely, although the lines before the failure were already
  // applied to the units.
  ws.markUnread(path);
  ws.dialogs.error("Ошибка чтения файла: " + quoted(path) + "\r\n" + in.errorText() +
                ". Прочитано только начало файла.");
}

bool readForRewrite(Dialogs& dialogs, const std::string& realPath, std::string& bytes) {
  if (!fs::exists(realPath)) return false;
  std::string reason;
  if (fs::readAll(realPath, bytes, &reason)) return true;
  dialogs.error("Не удается прочитать файл: " + quoted(realPath) + "\r\n" + reason +
                ". Файл не переписан.");
  return false;
}

bool finishRewrite(Dialogs& dialogs, const std::string& realPath, const std::string& bytes) {
  const std::string backup = companionBackupName(realPath);
  fs::WriteFailure failure;
  if (fs::writeFile(realPath, bytes, {backup}, &failure)) return true;
  using Step = fs::WriteFailure::Step;
  const std::string unchanged = " Файл " + quoted(realPath) + " не переписан.";
  std::string text;
  // Each failed step gets its own wording. Any step other than the two renames is reported as a
  // write, naming failure.path when it is set and the real path otherwise.
  switch (failure.step) {
    case Step::Backup:
      text = "Не удается переименовать файл: " + quoted(realPath) + " в " + quoted(backup) + "\r\n" + failure.reason +
             "." + unchanged;
      break;
    case Step::Replace:
      text = "Не удается переименовать файл: " + quoted(failure.temporary) + " в " + quoted(realPath) + "\r\n" +
             failure.reason + "." + unchanged;
      break;
    default:
      text = "Не удается записать файл: " + quoted(failure.path.empty() ? realPath : failure.path) + "\r\n" +
             failure.reason + "." + unchanged;
      break;
  }
  dialogs.error(text);
  return false;
}

void NoteWrittenKeys(CompanionKeys& keys, const UnitList& units, bool (*writes)(const UnitList&, std::size_t)) {
  if (!keys.present) return;  // a file the load did not find is not looked at by the check
  RowsByCaption byCaption(units);
  // Old keys that name any listed unit are dropped, since the loop below adds every listed unit
  // again. Example: keys {A, Z} with rows A and B listed become {Z}, then {Z, A, B}.
  std::erase_if(keys.keys, [&](const std::string& key) { return !byCaption.rows(key).empty(); });
  for (std::size_t r = 0; r < units.size(); ++r)
    if (units.row(r).unit && (!writes || writes(units, r))) keys.keys.push_back(units.row(r).caption);
}

std::string valueOf(std::string_view line) {
  // Example: for ` {"Knight"} x` the opener stands at 1, the value starts at 3 and the closer at
  // 9, giving Knight.
  std::size_t open = line.find(kValueOpener);
  if (open == std::string_view::npos) return {};
  std::size_t from = open + kValueOpener.size();
  std::size_t close = line.find(kValueCloser, from);
  if (close == std::string_view::npos) return {};
  return std::string(line.substr(from, close - from));
}

EntryLine entryAt(std::string_view line, std::size_t closerPos, std::size_t closerSize, int kind) {
  EntryLine e;
  e.entry = true;
  e.kind = kind;
  std::size_t open = line.find(kKeyOpener);
  // Only the first key opener is looked at. When it does not end by the closer, the entry is
  // unkeyed and its name starts at the line's start. Example: ["Cap_Singular"] with the closer at
  // 5 gives the name from 2 to 5, Cap.
  e.keyed = open != std::string_view::npos && open + kKeyOpener.size() <= closerPos;
  std::size_t from = e.keyed ? open + kKeyOpener.size() : 0;
  e.name = line.substr(from, closerPos - from);
  e.rest = line.substr(std::min(line.size(), closerPos + closerSize));
  return e;
}

RowsByCaption::RowsByCaption(const UnitList& units) {
  runs_.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units.row(i).unit) ++runs_[units.row(i).caption].count;
  std::size_t next = 0;
  // The counts become start offsets, a running total in the map's own order, and each count is
  // reset to serve as the fill cursor. Example: captions A, B, A count 2 and 1; with A first, A
  // begins at 0 and B at 2.
  for (auto& [caption, run] : runs_) {
    run.begin = next;
    next += run.count;
    run.count = 0;
  }
  order_.resize(next);
  // Row indices go in at each run's cursor, so a caption's rows keep list order: order_ becomes
  // [0, 2, 1] for that example.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!units.row(i).unit) continue;
    Run& run = runs_.find(units.row(i).caption)->second;
    order_[run.begin + run.count++] = i;
  }
}

std::span<const std::size_t> RowsByCaption::rows(std::string_view name) const {
  auto it = runs_.find(name);
  if (it == runs_.end()) return {};
  return std::span<const std::size_t>(order_).subspan(it->second.begin, it->second.count);
}

std::vector<std::string> keptKeyedLines(const std::string& bytes, const UnitList& units, EntryParser parse,
                                        std::initializer_list<std::string_view> closers) {
  RowsByCaption byCaption(units);
  auto listed = [&](std::string_view name) { return !byCaption.rows(name).empty(); };
  auto writtenEntry = [&](std::string_view line) {
    // Only a line that is exactly the key opener, a listed name and one closer qualifies; any text
    // before the opener or after the closer makes it an ordinary line.
    if (line.substr(0, kKeyOpener.size()) != kKeyOpener) return false;
    for (std::string_view closer : closers)
      if (line.size() >= kKeyOpener.size() + closer.size() && line.substr(line.size() - closer.size()) == closer &&
          listed(line.substr(kKeyOpener.size(), line.size() - kKeyOpener.size() - closer.size())))
        return true;
    return false;
  };
  LineReader in;
  in.openText(bytes);
  std::vector<std::string> kept;
  std::string line, skipped;
  do {  // an empty file still gives one (empty) line
    in.readLine(line);
    EntryLine e = parse(line);
    if (writtenEntry(line)) {
      // Looked at first: the reader may end such a key early, inside the name, and
      // then take what follows for a value on the line.
      in.readLine(skipped);  // its value line, as written
    } else if (e.keyed && listed(e.name)) {
      // A listed unit's keyed entry with no value opener in its rest has its value on the next
      // line, so that line is dropped as well.
      if (!contains(e.rest, kValueOpener)) in.readLine(skipped);
    } else {
      kept.push_back(line);
    }
  } while (!in.atEnd());
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  return kept;
}

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kCrLf;
}

}  // namespace companion
}  // namespace vh
