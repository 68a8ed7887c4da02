// Folder listings and relative paths of the mod copies.
#include "filesets/ownership.h"
#include "mods/mods.h"
#include "platform/fs.h"

namespace vh {

std::string SettledFolder(const std::string& folder) {
  std::string base = SettledPath(folder.empty() ? std::string(".") : folder);
  if (!base.empty() && base != "/" && base != "//") base += '/';
  return base;
}

std::optional<std::string> RelativeBelowSettled(const std::string& base, const std::string& path) {
  std::string full = SettledPath(path);
  if (base.empty()) {
    // Below the current folder: any relative path that does not climb out of it.
    if (full.empty()) return std::nullopt;
    const bool absolute = full[0] == '/' || (full.size() >= 2 && full[1] == ':');  // "C:" too
    if (absolute || full == ".." || full.starts_with("../")) return std::nullopt;
    return full;
  }
  if (full.size() <= base.size() || full.compare(0, base.size(), base) != 0) return std::nullopt;
  return full.substr(base.size());
}

std::optional<std::string> RelativeBelow(const std::string& folder, const std::string& path) {
  return RelativeBelowSettled(SettledFolder(folder), path);
}

void ListFolderFiles(const std::string& folder, std::vector<std::string>& out, std::vector<std::string>* special,
                     std::vector<std::string>* links) {
  out.clear();
  std::vector<fs::Entry> entries;
  if (!fs::list(folder, entries)) return;
  std::string base = fs::resolve(folder);
  if (!base.empty() && base.back() != '/') base += '/';
  for (const fs::Entry& e : entries) {
    // A backslash reads as a separator in every path built from this one.
    if (e.name.find('\\') != std::string::npos || (e.directory && !links)) continue;
    if (links && e.link) {
      links->push_back(base + e.name);
    } else if (e.regular) {
      out.push_back(base + e.name);
    } else if (special && !e.directory) {
      special->push_back(base + e.name);
    }
  }
}

}  // namespace vh
