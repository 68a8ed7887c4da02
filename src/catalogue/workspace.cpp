/*
 * Implements the case-blind stock-name set and the workspace's list of files that were not read to
 * their end. StockNames stores views, hashes their upper-cased bytes and compares them ignoring
 * case. A save calls RefuseUnreadFile before writing a file.
 */
#include "catalogue/workspace.h"

#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

// The set holds views into stockUnits, so that vector must outlive the set and stay unchanged.
StockNames::StockNames(const std::vector<std::string>& stockUnits) {
  names_.reserve(stockUnits.size());
  for (const std::string& name : stockUnits) names_.insert(name);
}

bool StockNames::contains(std::string_view name) const { return names_.count(name) != 0; }

std::size_t StockNames::Hash::operator()(std::string_view s) const {
  // Hashing the upper-cased bytes makes names that differ only in letter case fall into the same
  // bucket for Equal to compare.
  std::size_t h = 14695981039346656037ULL;  // FNV-1a over the upper-cased bytes
  for (char c : s) h = (h ^ cp1251Upper(static_cast<unsigned char>(c))) * 1099511628211ULL;
  return h;
}

bool StockNames::Equal::operator()(std::string_view a, std::string_view b) const { return sameTextIgnoringCase(a, b); }

std::string Workspace::gameFolder() const { return fs::folderOf(UnitFileName); }

// Files are compared under their real names: the load and the save may spell a path in
// other letter case.
void Workspace::markUnread(const std::string& path) {
  // A path is stored once only, in its resolved form.
  if (!wasUnread(path)) unreadFiles.push_back(fs::resolve(path));
}

bool Workspace::wasUnread(const std::string& path) const {
  // An empty list answers at once without resolving the path.
  if (unreadFiles.empty()) return false;
  const std::string real = fs::resolve(path);
  for (const std::string& f : unreadFiles)
    if (f == real) return true;
  return false;
}

bool RefuseUnreadFile(Workspace& ws, const std::string& path) {
  if (!ws.wasUnread(path)) return false;
  ws.dialogs.error("Файл не переписан: \"" + fs::native(fs::resolve(path)) +
                   "\"\r\nПри загрузке он был прочитан не полностью, и сохранение потеряло бы его "
                   "непрочитанную часть. Загрузите файл заново.");
  return true;
}

}  // namespace vh
