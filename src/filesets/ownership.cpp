#include "filesets/ownership.h"

#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {
namespace {

bool usableName(std::string_view name) { return !name.empty() && name.find_first_of("\\/") == std::string_view::npos; }

// A path in parts: "." and empty parts dropped, ".." taking the part before it away
// where there is one, so that one place has one spelling.
struct Parts {
  std::string root;  // "//" for a network share's path, "/" for any other absolute path, "" otherwise
  std::vector<std::string> parts;
};

// resolve: the parts as the file system has them (real letter case), at the cost of a
// look at the disk; without it the text as given, for keys that fold letter case anyway.
Parts partsOf(std::string_view path, bool resolve = false) {
  const std::string p = resolve ? fs::resolve(path) : std::string(path);
  // Either separator is one (the system's own on Windows is "\\").
  auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
  Parts out;
  if (p.size() >= 2 && isSeparator(p[0]) && isSeparator(p[1]))
    out.root = "//";
  else if (!p.empty() && isSeparator(p[0]))
    out.root = "/";
  std::size_t pos = 0;
  while (pos <= p.size()) {
    std::size_t slash = p.find_first_of("/\\", pos);
    if (slash == std::string::npos) slash = p.size();
    std::string part = p.substr(pos, slash - pos);
    if (part == "..") {
      if (!out.parts.empty() && out.parts.back() != "..")
        out.parts.pop_back();
      else if (out.root.empty())
        out.parts.push_back(std::move(part));
    } else if (!part.empty() && part != ".") {
      out.parts.push_back(std::move(part));
    }
    pos = slash + 1;
  }
  return out;
}

// The folder made of the first n parts, as a path.
std::string joined(const Parts& p, std::size_t n) {
  std::string out = p.root;
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += '/';
    out += p.parts[i];
  }
  return out;
}

std::string folderKey(const Parts& p, std::size_t n) { return asciiUpper(joined(p, n)); }

}  // namespace

bool RestBelongs(std::string_view upperRest) {
  return upperRest.starts_with("_W.") || upperRest.starts_with("_S.") || upperRest.starts_with('X') ||
         upperRest.starts_with('.');
}

std::string SettledPath(std::string_view path) {
  const Parts p = partsOf(path, true);
  return joined(p, p.parts.size());
}

std::string PlaceKey(std::string_view path) {
  const Parts p = partsOf(path);
  return folderKey(p, p.parts.size());
}

bool MatchesUnit(std::string_view entryName, bool folder, std::string_view unitName) {
  if (!usableName(unitName)) return false;
  const std::string entry = asciiUpper(entryName);
  const std::string unit = asciiUpper(unitName);
  if (folder) return entry == unit;
  return entry.compare(0, unit.size(), unit) == 0 && RestBelongs(std::string_view(entry).substr(unit.size()));
}

void UnitOwners::add(std::string_view name) {
  if (!usableName(name)) return;
  Listed& l = byUpper_[asciiUpper(name)];
  if (l.count++ == 0) l.name = std::string(name);
  longest_ = std::max(longest_, name.size());
}

void UnitOwners::remove(std::string_view name) {
  auto it = byUpper_.find(std::string_view(asciiUpper(name)));
  if (it != byUpper_.end() && it->second.count > 0) --it->second.count;
}

UnitOwners::Owner UnitOwners::owner(std::string_view entryName, bool folder, std::size_t longerThan) const {
  return ownerOfUpper(asciiUpper(entryName), folder, longerThan);
}

UnitOwners::Owner UnitOwners::ownerOfUpper(std::string_view entry, bool folder, std::size_t longerThan) const {
  auto found = [&](std::size_t n) -> Owner {
    auto it = byUpper_.find(entry.substr(0, n));
    if (it == byUpper_.end() || it->second.count == 0) return {};
    return {it->second.name, it->second.count};
  };
  if (folder) return entry.size() > longerThan ? found(entry.size()) : Owner{};
  // Only where the rest of the name goes on as the rule says can a name end.
  for (std::size_t n = std::min(entry.size(), longest_); n > longerThan; --n) {
    if (!RestBelongs(entry.substr(n))) continue;
    if (Owner o = found(n)) return o;
  }
  return {};
}

SharedPlaces::SharedPlaces(const std::string& baseFolder, const std::vector<std::string>& searchDirs,
                           const std::vector<std::string>& files) {
  // The entry is glued to the base folder as the search glues it; its folder part is
  // the folder that is listed.
  for (const std::string& entry : searchDirs) add(fs::folderOf(baseFolder + entry));
  if (!baseFolder.empty()) add(baseFolder);
  for (const std::string& f : files) add(f);
}

void SharedPlaces::add(const std::string& path) {
  // The place and everything that holds it.
  const Parts p = partsOf(path);
  for (std::size_t n = p.parts.size(); n > 0; --n) {
    std::unordered_set<std::string>& names = byFolder_[folderKey(p, n - 1)];
    if (!names.insert(asciiUpper(p.parts[n - 1])).second) break;  // its holders are in already
  }
}

bool SharedPlaces::holds(std::string_view path) const {
  if (byFolder_.empty()) return false;
  const Parts p = partsOf(path);
  if (p.parts.empty()) return false;
  auto it = byFolder_.find(folderKey(p, p.parts.size() - 1));
  return it != byFolder_.end() && it->second.count(asciiUpper(p.parts.back())) != 0;
}

const std::unordered_set<std::string>* SharedPlaces::namesIn(std::string_view folder) const {
  if (byFolder_.empty()) return nullptr;
  const Parts p = partsOf(folder);
  auto it = byFolder_.find(folderKey(p, p.parts.size()));
  return it == byFolder_.end() ? nullptr : &it->second;
}

}  // namespace vh
