/*
 * Shared helpers for the unit operations: a closing report of skipped paths, a folder's plain
 * files, the stock caption check, record naming, and Claims, which judges whether a shared place
 * or another listed unit holds a path.
 */
#include "unitops/common.h"

#include "catalogue/rosterfiles.h"
#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh::unitops {

void LeftInPlace::report(Dialogs& dialogs, const std::string& heading) const {
  if (lines.empty()) return;
  std::string text = heading;
  for (const std::string& l : lines) text += kCrLf + l;
  dialogs.inform(text);
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<fs::Entry> entries;
  std::vector<std::string> out;
  if (!fs::list(folder, entries)) return out;
  std::string base = fs::resolve(folder);
  // The slash is added only when missing, so joined names never get a doubled separator.
  if (!base.empty() && base.back() != '/') base += '/';
  for (const fs::Entry& e : entries)
    if (!e.directory) out.push_back(base + e.name);
  return out;
}

bool isStock(const Workspace& ws, const std::string& caption) {
  for (const std::string& s : ws.settings.stockUnits)
    if (s == caption) return true;
  return false;
}

void setName(TVRHUnit& unit, const std::string& name) {
  if (unit.Fields.empty())
    unit.Fields.push_back(name);
  else
    unit.Fields.set(field::Name, name);
}

Claims::Claims(const Workspace& ws, int self) : shared_(SharedPlacesOf(ws)), others_(OwnersOf(ws.units)) {
  // The unit's own caption, in UTF-8 like the owner names, is dropped so it never claims against
  // itself; an out-of-range row drops nothing.
  if (self >= 0 && static_cast<std::size_t>(self) < ws.units.size())
    others_.remove(cp1251ToUtf8(ws.units.row(static_cast<std::size_t>(self)).caption));
}

std::string Claims::otherClaim(const std::string& path, bool folder, const std::string& asName) const {
  if (shared_.holds(path)) return "не принадлежит ни одному юниту (общая папка или файл игры)";
  const std::string name = fs::fileNameOf(path);
  const UnitOwners::Owner o = others_.owner(name, folder);
  if (!o) return {};
  // own is asName's length when asName matches the path, else 0: with asName "Wolf" matching, an
  // owner "Wolfking" (8 > 4) claims the path, one of length 4 shares it, and a shorter one yields.
  const std::size_t own = MatchesUnit(name, folder, asName) ? asName.size() : 0;
  if (o.name.size() < own) return {};
  return (o.name.size() == own ? "принадлежит также юниту " : "принадлежит юниту ") + q(o.name);
}

}  // namespace vh::unitops
