// The program's own hidden names: temporary files, backups in the making, staging folders
// and files moved aside, each marked with the id of the process that made it, and the
// removal of those that a crashed process left behind.
#include <atomic>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "platform/fs_internal.h"

namespace vh::fs {
namespace {

constexpr std::string_view kMark = ".vh";
constexpr std::string_view kKinds[] = {"tmp", "bak", "new", "mov", "del"};
// Long names are cut, so that the hidden name stays within the file system's limit.
constexpr std::size_t kMaxBase = 120;

std::atomic<unsigned long> sequence{0};

// The names of ours that this process still uses; any other name with its id is a leftover
// of a step that could not clean up after itself.
std::mutex heldMutex;
std::unordered_set<std::string>& held() {
  static std::unordered_set<std::string> names;
  return names;
}
bool isHeld(const std::string& name) {
  std::lock_guard<std::mutex> lock(heldMutex);
  return held().count(name) != 0;
}

bool digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

struct Parsed {
  std::string_view base;  // the name the scratch name was made for (maybe cut)
  unsigned long process = 0;
  std::string_view kind;
};

// ".NAME.PID-SEQ.vhKIND"
bool parse(std::string_view name, Parsed& out) {
  if (name.size() < 2 || name[0] != '.') return false;
  std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return false;
  std::string_view kind = name.substr(mark + kMark.size());
  bool known = false;
  for (std::string_view k : kKinds) known = known || k == kind;
  if (!known) return false;
  std::size_t dot = name.rfind('.', mark - 1);
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string_view id = name.substr(dot + 1, mark - dot - 1);
  std::size_t dash = id.find('-');
  if (dash == std::string_view::npos || !digits(id.substr(0, dash)) || !digits(id.substr(dash + 1))) return false;
  out.base = name.substr(1, dot - 1);
  out.process = std::stoul(std::string(id.substr(0, dash)));
  out.kind = kind;
  return true;
}

// The name cut to at most kMaxBase bytes, never inside a UTF-8 character.
std::string_view cut(std::string_view name) {
  if (name.size() <= kMaxBase) return name;
  std::size_t n = kMaxBase;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

}  // namespace

bool isScratchName(std::string_view name) {
  Parsed p;
  return parse(name, p);
}

std::string scratchName(std::string_view folder, std::string_view name, std::string_view kind) {
  std::string out(folder);
  out += '.';
  out += cut(name);
  out += '.';
  out += std::to_string(sys::processId());
  out += '-';
  out += std::to_string(++sequence);
  out += kMark;
  out += kind;
  std::lock_guard<std::mutex> lock(heldMutex);
  held().insert(fileNameOf(out));
  return out;
}

void releaseScratch(const std::string& path) {
  std::lock_guard<std::mutex> lock(heldMutex);
  held().erase(fileNameOf(path));
}

void removeTree(const std::string& folder) {
  std::vector<std::string> names;
  listNames(folder, names);
  for (const std::string& n : names) {
    const std::string p = withClosing(folder) + n;
    sys::Info info;
    if (sys::examine(p, info) == 0 && info.kind == sys::Kind::Directory && !info.link)
      removeTree(p);
    else
      doUnlink(p);
  }
  doRemoveDir(folder);
}

void sweepLeftovers(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    Parsed p;
    if (n.empty() || n[0] != '.' || !parse(n, p)) continue;
    if (p.process == sys::processId() ? isHeld(n) : sys::processRuns(p.process)) continue;
    const std::string path = withClosing(folder) + n;
    if (p.kind == "mov" || p.kind == "del") {
      // A file stepping through a hidden name ("mov"), or one that a move was replacing
      // ("del"), when its process ended: back to its name while that is free. A replaced
      // file whose name has its replacement goes; a stepping file never does.
      const std::string home = withClosing(folder) + std::string(p.base);
      const bool whole = p.base.size() < kMaxBase;
      if (whole && !sys::present(home)) {
        doRenameNoReplace(path, home);
        continue;
      }
      if (p.kind == "mov" || !whole) continue;
    }
    sys::Info info;
    if (sys::examine(path, info) != 0) continue;
    if (info.kind == sys::Kind::Directory && !info.link)
      removeTree(path);
    else
      doUnlink(path);
  }
}

void sweepLeftovers(const std::string& folder) {
  std::vector<std::string> names;
  if (listNames(folder.empty() ? std::string(".") : folder, names)) sweepLeftovers(folder, names);
}

}  // namespace vh::fs
