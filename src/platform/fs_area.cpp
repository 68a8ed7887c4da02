// Where writes may go: below the folders of the active WriteArea, never through a link.
#include "platform/cp1251.h"
#include "platform/fs_internal.h"

namespace vh::fs {

// Lets the free functions below read a WriteArea's resolved roots and fill its cache of folders
// already found link-free.
struct AreaAccess {
  static const std::vector<std::string>& roots(const WriteArea& a) { return a.roots_; }
  static std::vector<std::string>& checked(WriteArea& a) { return a.checked_; }
};

namespace {

// The innermost live area on this thread: each constructor pushes itself over outer_ and the
// destructor restores outer_, so areas must end in reverse order of creation.
thread_local WriteArea* activeArea = nullptr;

// An empty resolution stays empty, and such a root then admits only relative paths.
std::string rootOf(std::string_view folder) {
  std::string r = resolve(folder);
  return r.empty() ? r : withClosing(r);
}

// Path texts compare as the file system compares names: case-blind on Windows.
bool startsWithFolder(const std::string& path, const std::string& folder) {
#ifdef _WIN32
  return path.size() >= folder.size() && asciiUpper(path.substr(0, folder.size())) == asciiUpper(folder);
#else
  return below(path, folder);
#endif
}

std::string q(std::string_view path) {
  std::string out(1, '"');
  out += native(path);
  out += '"';
  return out;
}

// The parts of rest (a path below a folder), split at either separator.
std::vector<std::string> partsOf(const std::string& rest) {
  // Empty parts are kept: "a/b/" gives "a", "b", "", and an empty rest gives one empty part.
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t sep = rest.find_first_of("\\/", pos);
    if (sep == std::string::npos) sep = rest.size();
    parts.push_back(rest.substr(pos, sep - pos));
    pos = sep + 1;
  }
  return parts;
}

// A leading separator or a drive letter ("C:") makes a path absolute.
bool absolute(const std::string& p) {
  return (!p.empty() && isSeparator(p[0])) || (p.size() >= 2 && p[1] == ':');
}

}  // namespace

WriteArea::WriteArea(std::string_view folder) : outer_(activeArea) {
  roots_.push_back(rootOf(folder));
  activeArea = this;
}

WriteArea::WriteArea(std::string_view folder, std::string_view second) : outer_(activeArea) {
  roots_.push_back(rootOf(folder));
  roots_.push_back(rootOf(second));
  activeArea = this;
}

WriteArea::~WriteArea() { activeArea = outer_; }

std::string areaProblem(std::string_view path) {
  if (!activeArea) return {};
  WriteArea& area = *activeArea;
  std::string p = native(path);
  const std::string* root = nullptr;
  // The longest matching root wins, so a mod folder inside the game folder is checked from the mod
  // folder down.
  auto findRoot = [&] {
    for (const std::string& r : AreaAccess::roots(area))
      if ((r.empty() ? !absolute(p) : startsWithFolder(p, r)) && (!root || r.size() > root->size())) root = &r;
  };
  findRoot();
  // The given text is tried first; resolve() touches the disk only when no root matches it as
  // spelt.
  if (!root) {
    p = resolve(p);
    findRoot();
  }
  if (!root) return q(path) + " лежит вне папки игры и папки мода";
  const std::vector<std::string> parts = partsOf(p.substr(root->size()));
  std::vector<std::string>& checked = AreaAccess::checked(area);
  std::string done = *root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "..") return q(path) + " ведёт за пределы папки " + q(*root);
    if (part.empty() || part == ".") continue;
    // The final part is never examined, so an empty last part from a closing separator ends the
    // walk here too.
    if (i + 1 == parts.size()) break;  // the last part itself: a link there is replaced, not followed
    done += part;
    done += kSeparator;
    bool known = false;
    for (const std::string& c : checked) known = known || c == done;
    // A folder already found link-free is not examined again while this area lives.
    if (known) continue;
    sys::Info info;
    // A folder that cannot be examined is not refused here: the operation itself then fails with
    // its own reason.
    if (sys::examine(withoutClosing(done), info) != 0) return {};
    if (info.link)
      return "папка " + q(withoutClosing(done)) + " - ссылка на другое место, через ссылки программа не пишет";
    // A missing folder is made on the way, or the step fails with its own reason.
    if (info.kind != sys::Kind::Directory) return {};
    checked.push_back(done);
  }
  return {};
}

// Unlike areaProblem, the last part is examined too and nothing is cached.
std::string linkBelow(std::string_view folder, std::string_view path) {
  const std::string root = rootOf(folder);
  std::string p = native(path);
  if (!startsWithFolder(p, root)) p = resolve(p);
  if (root.empty() ? absolute(p) : !startsWithFolder(p, root)) return {};
  std::string done = root;
  for (const std::string& part : partsOf(p.substr(root.size()))) {
    if (part.empty() || part == ".") continue;
    done += part;
    sys::Info info;
    // A missing part ends the walk, yet a dangling link there is still reported.
    if (sys::examine(done, info) != 0 || info.kind == sys::Kind::Missing) return info.link ? done : std::string();
    if (info.link) return done;
    done += kSeparator;
  }
  return {};
}

}  // namespace vh::fs
