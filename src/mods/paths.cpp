// Folder listings and relative paths of the mod copies.
#include "mods/mods.h"
#include "platform/fs.h"

namespace vh {
namespace {

// The path as the file system finds it, '/'-separated, with empty, "." and ".." parts
// settled by their text; no closing separator. Either separator is read as one, so that
// paths as Windows spells them ("C:\Game\Textures") compare with those built here.
std::string settled(const std::string& path) {
  const std::string p = fs::resolve(path);
  auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
  // A network share's path keeps its double separator; any other absolute path one.
  std::string root;
  if (p.size() >= 2 && isSeparator(p[0]) && isSeparator(p[1]))
    root = "//";
  else if (!p.empty() && isSeparator(p[0]))
    root = "/";
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= p.size()) {
    std::size_t slash = p.find_first_of("/\\", pos);
    if (slash == std::string::npos) slash = p.size();
    std::string part = p.substr(pos, slash - pos);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (root.empty())
        parts.push_back(part);  // above a relative start: kept, so it never matches below
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    pos = slash + 1;
  }
  std::string out = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string SettledFolder(const std::string& folder) {
  std::string base = settled(folder.empty() ? std::string(".") : folder);
  if (!base.empty() && base != "/" && base != "//") base += '/';
  return base;
}

std::optional<std::string> RelativeBelowSettled(const std::string& base, const std::string& path) {
  std::string full = settled(path);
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
