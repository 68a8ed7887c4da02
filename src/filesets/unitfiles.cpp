#include "filesets/unitfiles.h"

#include <algorithm>
#include <string_view>

#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

UnitFileIndex::UnitFileIndex(std::string baseFolder, std::vector<std::string> searchDirs,
                             const std::vector<std::string>& sharedFiles)
    : shared_(baseFolder, searchDirs, sharedFiles) {
  searches_.reserve(searchDirs.size());
  for (const std::string& entry : searchDirs) {
    // The entry is glued to the base folder as it stands. An entry without a closing
    // separator therefore makes its last part the start of every name searched for,
    // in its parent folder, exactly as the pattern "folder" + name + "*.*" would.
    std::string joined = baseFolder + entry;
    Search s;
    s.folder = fs::folderOf(joined);
    s.head = fs::fileNameOf(joined);
    searches_.push_back(std::move(s));
  }
}

const UnitFileIndex::Listing& UnitFileIndex::listingOf(const std::string& folder) {
  std::string resolved = fs::resolve(folder);
  auto found = listings_.find(resolved);
  if (found != listings_.end()) return found->second;

  Listing& listing = listings_[resolved];
  listing.shownFolder = resolved;
  if (!listing.shownFolder.empty() && listing.shownFolder.back() != '/' && listing.shownFolder.back() != '\\')
    listing.shownFolder += '/';
  std::vector<fs::Entry> entries;
  if (!fs::list(resolved, entries)) return listing;  // a missing folder contributes nothing
  const std::unordered_set<std::string>* shared = shared_.namesIn(resolved);
  listing.items.reserve(entries.size());
  for (fs::Entry& e : entries) {
    // A backslash is a separator in every path this program builds, so a name holding
    // one could only be misread as a path to somewhere else.
    if (e.name.find('\\') != std::string::npos) continue;
    Item item;
    item.upper = asciiUpper(e.name);
    // A search folder, a folder that holds one, a file of the roster: no unit's.
    if (shared && shared->count(item.upper)) continue;
    item.name = std::move(e.name);
    // Only a plain folder can be a unit folder; one with any further attribute is
    // looked at as a file.
    item.folderCandidate = e.directory && !e.readOnly && !e.hidden && !e.system;
    if (!item.folderCandidate)
      item.trouble = e.directory   ? UnitFileTrouble::Folder
                     : !e.regular  ? UnitFileTrouble::NotRegular
                     : e.unreadable ? UnitFileTrouble::NoPermission
                                    : UnitFileTrouble::None;
    listing.items.push_back(std::move(item));
  }
  std::sort(listing.items.begin(), listing.items.end(), [](const Item& a, const Item& b) {
    return a.upper != b.upper ? a.upper < b.upper : a.name < b.name;
  });
  return listing;
}

bool UnitFileIndex::find(const std::string& unitName, std::vector<std::string>* files,
                         std::vector<std::string>* folders) {
  if (files) files->clear();
  if (folders) folders->clear();
  if (searches_.empty()) return false;
  // File names on this system are UTF-8; the unit name is file text.
  const std::string name = cp1251ToUtf8(unitName);
  // An empty name would claim every "X…" and "." entry of every search folder, and a
  // name with a separator would search another folder, possibly outside the base
  // folder: neither owns files.
  if (name.empty() || name.find_first_of("\\/") != std::string::npos) return false;
  const std::string upperName = asciiUpper(name);
  const std::size_t n = name.size();

  for (Search& s : searches_) {
    if (!s.listing) s.listing = &listingOf(s.folder);
    const Listing& listing = *s.listing;
    const std::string key = asciiUpper(s.head) + upperName;
    auto it = std::lower_bound(listing.items.begin(), listing.items.end(), key,
                               [](const Item& item, const std::string& k) { return item.upper < k; });
    for (; it != listing.items.end() && it->upper.compare(0, key.size(), key) == 0; ++it) {
      if (it->folderCandidate) {
        if (folders && it->upper == upperName) folders->push_back(listing.shownFolder + it->name);
        continue;
      }
      if (!files) continue;
      // What follows the first n characters, n being the length of the unit name.
      std::string_view rest = std::string_view(it->upper).substr(std::min(n, it->upper.size()));
      if (!RestBelongs(rest)) continue;
      files->push_back(listing.shownFolder + it->name);
      if (it->trouble != UnitFileTrouble::None) troubles_.emplace(files->back(), it->trouble);
    }
  }
  return (files && !files->empty()) || (folders && !folders->empty());
}

bool FindUnitFiles(const std::string& baseFolder, const std::vector<std::string>& searchDirs,
                   const std::string& unitName, std::vector<std::string>* files,
                   std::vector<std::string>* folders, const std::vector<std::string>& shared) {
  UnitFileIndex index(baseFolder, searchDirs, shared);
  return index.find(unitName, files, folders);
}

}  // namespace vh
