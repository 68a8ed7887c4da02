// The names file: ["NAME_Singular"] and ["NAME_Plural"], each with {"text"} on the
// same line or the next, into the screen name and the group name.
#include "companions/companions.h"
#include "companions/rewrite.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vh {
namespace {

constexpr std::string_view kSingularWord = "_Singular";
constexpr std::string_view kPluralWord = "_Plural";
constexpr std::string_view kSingularCloser = "_Singular\"]";
constexpr std::string_view kPluralCloser = "_Plural\"]";
constexpr const char* kKeep = "Сделайте это вручную, чтобы сохранить старые имена юнитов.";

}  // namespace

using namespace companion;

void ReadNames(Workspace& ws, const std::string& path) {
  LineReader in;
  if (!openForReading(ws, path, in)) return;
  RowsByCaption byCaption(ws.units);
  std::string line, next;
  while (!in.atEnd()) {
    in.readLine(line);
    const bool singular = contains(line, kSingularWord);
    if (!singular && !contains(line, kPluralWord)) continue;
    std::size_t closer = line.find(singular ? kSingularCloser : kPluralCloser);
    if (closer == std::string::npos) closer = line.find(singular ? kSingularWord : kPluralWord);
    std::string name = entryName(line, closer);
    std::string value = valueOf(line);
    if (value.empty()) {
      in.readLine(next);  // consumed: not looked at as an entry line
      value = valueOf(next);
    }
    for (std::size_t row : byCaption.rows(name)) {
      TVRHUnit& unit = *ws.units.row(row).unit;
      (singular ? unit.ScreenName : unit.GroupName) = value;
    }
  }
  if (in.failed()) reportReadFailure(ws, path, in);
}

void WriteNames(Workspace& ws, const std::string& path) {
  const std::string file = fs::resolve(path);
  std::string old;
  if (!readForRewrite(ws.dialogs, file, old)) return;

  std::string out;
  out.reserve(old.size() + ws.units.size() * 64);
  for (const std::string& line : keptKeyedLines(old, ws.units, {kSingularCloser, kPluralCloser})) appendLine(out, line);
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
  finishRewrite(ws.dialogs, file, out, kKeep);
}

}  // namespace vh
