// Paths and what is at them: the case-blind look-up, the folder listings and their one
// cache, the questions about a path.
#include <cerrno>
#include <cstring>

#include "platform/cp1251.h"
#include "platform/fs_internal.h"

#ifndef _WIN32
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#endif

namespace vh {

std::string ioReason(int err) {
  switch (err) {
    case ENOENT: return "файл или папка не найдены";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case EISDIR: return "это папка, а не файл";
    case ENOTDIR: return "часть пути не является папкой";
    case ENOSPC: return "нет места на диске";
    case EFBIG: return "файл слишком велик";
    case EROFS: return "диск только для чтения";
    case EEXIST: return "такой файл уже есть";
    case ENOTEMPTY: return "папка не пуста";
    case EBUSY: return "файл занят";
    case ENAMETOOLONG: return "слишком длинное имя";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    default: return "ошибка ввода-вывода (" + std::string(std::strerror(err)) + ")";
  }
}

namespace fs {

std::string withoutClosing(std::string p) {
  while (p.size() > 1 && isSeparator(p.back()) && !(p.size() == 3 && p[1] == ':')) p.pop_back();
  return p;
}

std::string withClosing(std::string p) {
  if (!p.empty() && !isSeparator(p.back())) p += kSeparator;
  return p;
}

std::string folderOf(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return {};
  return std::string(path.substr(0, cut + 1));
}

std::string fileNameOf(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

FolderNames& Listings::of(const std::string& folder, bool* fresh) {
  auto [it, made] = folders_.try_emplace(folder);
  if (made) {
    std::vector<std::string> names;
    listNames(folder.empty() ? std::string(".") : folder, names);
    for (std::string& n : names) it->second.try_emplace(asciiUpper(n), std::move(n));
  }
  if (fresh) *fresh = made;
  return it->second;
}

const std::string* Listings::lookup(const FolderNames& names, std::string_view name) {
  auto hit = names.find(asciiUpper(name));
  return hit == names.end() ? nullptr : &hit->second;
}

#ifndef _WIN32  // on Windows these are in fs_windows.cpp
namespace {

bool statPath(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

bool existsExact(const std::string& p) {
  struct stat st;
  return statPath(p, st);
}

// The listings while a FolderListingCache lives on this thread.
thread_local FolderListingCache* activeCache = nullptr;
thread_local Listings* cachedListings = nullptr;

// Calls take(name) for each entry of the folder ("." and ".." included) until it returns
// false; false when the folder cannot be listed.
template <typename Take>
bool eachName(const std::string& folder, Take take) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d))
    if (!take(e->d_name)) break;
  ::closedir(d);
  return true;
}

}  // namespace

std::string findCaseBlind(const std::string& folder, const std::string& name) {
  if (cachedListings) {
    const std::string* hit = Listings::lookup(cachedListings->of(folder), name);
    return hit ? *hit : std::string();
  }
  const std::string want = asciiUpper(name);
  std::string found;
  eachName(folder, [&](const char* n) {
    if (asciiUpper(n) != want) return true;
    found = n;
    return false;
  });
  return found;
}

FolderListingCache::FolderListingCache() : outer_(activeCache) {
  if (!activeCache) cachedListings = new Listings;
  activeCache = this;
}

FolderListingCache::~FolderListingCache() {
  activeCache = outer_;
  if (!activeCache) {
    delete cachedListings;
    cachedListings = nullptr;
  }
}

std::string native(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string resolve(std::string_view path) {
  std::string p = native(path);
  if (p.empty() || existsExact(p)) return p;
  // Mostly only the last part is new or spelled in other letter case while its folder
  // exists as given: one look-up in that folder instead of a walk from the root.
  if (std::size_t slash = p.rfind('/'); slash != std::string::npos && slash + 1 < p.size()) {
    std::string folder = p.substr(0, slash + 1);
    std::string leaf = p.substr(slash + 1);
    struct stat st;
    if (leaf != "." && leaf != ".." && statPath(folder, st) && S_ISDIR(st.st_mode)) {
      std::string hit = findCaseBlind(folder, leaf);
      return folder + (hit.empty() ? leaf : hit);
    }
  }
  std::string done;
  std::size_t pos = 0;
  if (p[0] == '/') {
    done = "/";
    pos = 1;
  }
  bool matching = true;
  while (pos <= p.size()) {
    std::size_t slash = p.find('/', pos);
    std::string part = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!part.empty()) {
      std::string candidate = done + part;
      if (matching && !existsExact(candidate) && part != "." && part != "..") {
        std::string hit = findCaseBlind(done.empty() ? std::string(".") : done, part);
        if (!hit.empty())
          candidate = done + hit;
        else
          matching = false;
      }
      done = candidate;
    }
    if (slash == std::string::npos) break;
    if (!done.empty() && done.back() != '/') done += '/';
    pos = slash + 1;
  }
  return done;
}

bool exists(std::string_view path) { return existsExact(resolve(path)); }

bool isLink(std::string_view path) {
  struct stat st;
  return ::lstat(resolve(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isFile(std::string_view path) {
  struct stat st;
  return statPath(resolve(path), st) && S_ISREG(st.st_mode);
}

bool isDir(std::string_view path) {
  struct stat st;
  return statPath(resolve(path), st) && S_ISDIR(st.st_mode);
}

namespace {

// Whether this process may read what st describes, by the permission bits the system
// applies to it: the owner's when it owns it, else its group's when it is in that group,
// else everyone's. (An access list may say otherwise; the bits are what a listing
// already has at hand.)
bool readableByUs(const struct stat& st) {
  static const uid_t uid = ::geteuid();
  if (uid == 0) return true;
  if (st.st_uid == uid) return (st.st_mode & S_IRUSR) != 0;
  static const std::vector<gid_t> groups = [] {
    std::vector<gid_t> g(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int n = g.empty() ? 0 : ::getgroups(static_cast<int>(g.size()), g.data());
    g.resize(static_cast<std::size_t>(std::max(n, 0)));
    g.push_back(::getegid());
    return g;
  }();
  if (std::find(groups.begin(), groups.end(), st.st_gid) != groups.end()) return (st.st_mode & S_IRGRP) != 0;
  return (st.st_mode & S_IROTH) != 0;
}

}  // namespace

bool list(std::string_view folder, std::vector<Entry>& out) {
  std::string dir = resolve(folder);
  if (dir.empty()) dir = ".";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  std::string base = dir;
  if (base.back() != '/') base += '/';
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    Entry entry;
    entry.name = e->d_name;
    if (entry.name[0] == '.' && isScratchName(entry.name)) continue;
    struct stat st;
    std::string full = base + entry.name;
    entry.link = e->d_type == DT_LNK || (e->d_type == DT_UNKNOWN && ::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    if (statPath(full, st)) {
      entry.directory = S_ISDIR(st.st_mode);
      entry.regular = S_ISREG(st.st_mode);
      entry.readOnly = (st.st_mode & S_IWUSR) == 0;
      entry.unreadable = !readableByUs(st);
    } else {
      entry.directory = e->d_type == DT_DIR;
    }
    entry.hidden = entry.name[0] == '.';
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  return true;
}

bool listNames(std::string_view folder, std::vector<std::string>& out) {
  return eachName(resolve(folder), [&](const char* n) {
    if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0) out.emplace_back(n);
    return true;
  });
}

bool sameFile(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  if (!statPath(resolve(a), sa) || !statPath(resolve(b), sb)) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string literalTarget(std::string_view path) {
  std::string name = fileNameOf(path);
  std::string folder = folderOf(path);
  if (folder.empty()) return name;
  std::string done = resolve(folder);
  if (done.empty() || done.back() != '/') done += '/';
  return done + name;
}

#else
// Windows itself finds a name without regard to letter case.
std::string findCaseBlind(const std::string&, const std::string&) { return {}; }

// Nothing to cache: Windows finds names case-blind without listing folders.
FolderListingCache::FolderListingCache() : outer_(nullptr) {}
FolderListingCache::~FolderListingCache() = default;
#endif

bool occupied(std::string_view path) { return sys::present(literalTarget(path)); }

}  // namespace fs
}  // namespace vh
