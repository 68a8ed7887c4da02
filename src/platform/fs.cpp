#include "platform/fs.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/cp1251.h"
#include "platform/fs_sys.h"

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
#ifndef _WIN32  // on Windows these are in fs_windows.cpp
namespace {

bool statPath(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

bool existsExact(const std::string& p) {
  struct stat st;
  return statPath(p, st);
}

// The folders listed while a FolderListingCache lives: upper-cased name -> the first
// name on disk that matches it.
using Listings = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;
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

// Finds a name in a folder case-blind (ASCII); returns "" when none matches.
std::string findCaseBlind(const std::string& folder, const std::string& name) {
  const std::string want = asciiUpper(name);
  if (cachedListings) {
    auto [it, fresh] = cachedListings->try_emplace(folder);
    auto& names = it->second;
    if (fresh)
      eachName(folder, [&names](const char* n) {
        names.try_emplace(asciiUpper(n), n);
        return true;
      });
    auto hit = names.find(want);
    return hit == names.end() ? std::string() : hit->second;
  }
  std::string found;
  eachName(folder, [&](const char* n) {
    if (asciiUpper(n) != want) return true;
    found = n;
    return false;
  });
  return found;
}

}  // namespace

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
    struct stat st;
    std::string full = base + entry.name;
    if (statPath(full, st)) {
      entry.directory = S_ISDIR(st.st_mode);
      entry.regular = S_ISREG(st.st_mode);
      entry.readOnly = (st.st_mode & S_IWUSR) == 0;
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

bool createDir(std::string_view path) {
  std::string p = resolve(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return ::mkdir(p.c_str(), 0777) == 0;
}

namespace {
bool isDirExact(const std::string& p) {
  struct stat st;
  return statPath(p, st) && S_ISDIR(st.st_mode);
}

// Makes the folder, and its parents only when the system says one is missing: a copy into
// a new folder below existing ones then costs one call.
bool makeDirs(const std::string& p) {
  if (::mkdir(p.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return isDirExact(p);
  if (errno != ENOENT) return false;
  std::size_t slash = p.find_last_of('/');
  if (slash == std::string::npos || slash == 0 || !makeDirs(p.substr(0, slash))) return false;
  return ::mkdir(p.c_str(), 0777) == 0 || (errno == EEXIST && isDirExact(p));
}
}  // namespace

bool createDirs(std::string_view path) {
  std::string p = resolve(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  return makeDirs(p);
}

bool removeEmptyDir(std::string_view path) { return ::rmdir(resolve(path).c_str()) == 0; }

#else
namespace {
bool existsExact(const std::string& p) { return sys::present(p); }
// Windows itself finds a name without regard to letter case.
std::string findCaseBlind(const std::string&, const std::string&) { return {}; }
}  // namespace

// Nothing to cache: Windows finds names case-blind without listing folders.
FolderListingCache::FolderListingCache() : outer_(nullptr) {}
FolderListingCache::~FolderListingCache() = default;
#endif

// ---- Fault injection and the counted calls -------------------------------------------

namespace fault {
namespace {
long counts[kOpCount] = {};
int armedOp = -1;
long armedAt = 0;
int armedErr = 0;

// Counts a call of op; true (with the errno value to report) when it is the one to fail.
bool hit(Op op, int& err) {
  const int i = static_cast<int>(op);
  if (++counts[i] == armedAt && i == armedOp) {
    err = armedErr;
    return true;
  }
  return false;
}
}  // namespace

const char* name(Op op) {
  static const char* const names[kOpCount] = {"open", "read", "write", "sync", "close", "rename", "unlink"};
  return names[static_cast<int>(op)];
}

void failNth(Op op, long n, int err) {
  reset();
  armedOp = static_cast<int>(op);
  armedAt = n;
  armedErr = err;
}

void reset() {
  for (long& c : counts) c = 0;
  armedOp = -1;
  armedAt = 0;
}

long calls(Op op) { return counts[static_cast<int>(op)]; }
}  // namespace fault

namespace {

using fault::Op;
using sys::Handle;
using sys::kNoHandle;

int doOpenRead(const std::string& path, Handle& h, sys::Kind& kind) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  return sys::openRead(path, h, kind);
}
int doCreate(const std::string& path, unsigned permissions, Handle& h) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  return sys::createExclusive(path, permissions, h);
}
int doRead(Handle h, char* buffer, std::size_t size, std::size_t& got) {
  int err;
  if (fault::hit(Op::Read, err)) return err;
  return sys::read(h, buffer, size, got);
}
int doWrite(Handle h, const std::string_view* pieces, std::size_t count, std::size_t& put) {
  int err;
  if (fault::hit(Op::Write, err)) return err;
  return sys::writeSome(h, pieces, count, put);
}
int doSync(Handle h) {
  int err;
  if (fault::hit(Op::Sync, err)) return err;
  return sys::sync(h);
}
int doSyncFileSystem(Handle h) {
  int err;
  if (fault::hit(Op::Sync, err)) return err;
  return sys::syncFileSystem(h);
}
int doClose(Handle h) {
  int err;
  if (fault::hit(Op::Close, err)) {
    sys::close(h);  // the handle is gone either way, as with a real failing close
    return err;
  }
  return sys::close(h);
}
int doRename(const std::string& from, const std::string& to) {
  int err;
  if (fault::hit(Op::Rename, err)) return err;
  return sys::rename(from, to);
}
int doUnlink(const std::string& path) {
  int err;
  if (fault::hit(Op::Unlink, err)) return err;
  return sys::unlink(path);
}
// Making a folder counts as an open (a creation), removing one as an unlink.
int doMakeDir(const std::string& path) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  return sys::makeDir(path);
}
int doRemoveDir(const std::string& path) {
  int err;
  if (fault::hit(Op::Unlink, err)) return err;
  return sys::removeDir(path);
}
int doRenameNoReplace(const std::string& from, const std::string& to) {
  int err;
  if (fault::hit(Op::Rename, err)) return err;
  return sys::renameNoReplace(from, to);
}

// Writes every byte of the pieces, going on from wherever the system stopped.
int writePieces(Handle h, std::vector<std::string_view> pieces) {
  std::size_t next = 0;
  while (next < pieces.size()) {
    if (pieces[next].empty()) {
      ++next;
      continue;
    }
    std::size_t put = 0;
    if (int err = doWrite(h, pieces.data() + next, pieces.size() - next, put)) return err;
    while (next < pieces.size() && put >= pieces[next].size()) put -= pieces[next++].size();
    if (put > 0) pieces[next].remove_prefix(put);
  }
  return 0;
}

std::string kindReason(sys::Kind kind, bool link) {
  // What it is, and the same after "ссылка на".
  const char* what = "особый файл";
  const char* whatLinked = "особый файл";
  switch (kind) {
    case sys::Kind::Directory:
      if (!link) return ioReason(EISDIR);
      what = "папка", whatLinked = "папку";
      break;
    case sys::Kind::Fifo: what = whatLinked = "канал (FIFO)"; break;
    case sys::Kind::Device: what = whatLinked = "устройство"; break;
    case sys::Kind::Socket: what = whatLinked = "сокет"; break;
    default: break;
  }
  return link ? std::string("это ссылка на ") + whatLinked + ", а не на обычный файл"
              : std::string("это ") + what + ", а не обычный файл";
}

// Why a path cannot be read or replaced as a regular file; "" when it can (or is missing).
std::string notRegularReason(const std::string& path) {
  sys::Info info;
  if (sys::examine(path, info) != 0) return {};
  if (info.kind == sys::Kind::Missing || info.kind == sys::Kind::Regular) return {};
  return kindReason(info.kind, info.link);
}

constexpr std::size_t kReadChunk = 1 << 16;
constexpr std::size_t kCopyChunk = 1 << 18;
// Small writes are gathered up to this size before they go to the system.
constexpr std::size_t kWriteBuffer = 1 << 16;

}  // namespace

// ---- Reading -------------------------------------------------------------------------

FileReader::~FileReader() { close(); }

bool FileReader::isOpen() const { return handle_ != kNoHandle; }

bool FileReader::close(std::string* error) {
  int err = handle_ != kNoHandle ? doClose(handle_) : 0;
  handle_ = kNoHandle;
  if (err && error) *error = ioReason(err);
  return err == 0;
}

bool FileReader::open(std::string_view path, std::string* error) {
  close();
  // A path that names a plain file exactly (the usual case) needs no case-blind look-up.
  std::string p = native(path);
  sys::Info info;
  int examined = sys::examine(p, info);
  if (examined != 0 || (info.kind == sys::Kind::Missing && !info.link)) {
    p = resolve(p);
    examined = sys::examine(p, info);
  }
  // Refused before any open: opening some devices has effects of its own.
  std::string refused;
  if (examined == 0 && info.kind != sys::Kind::Missing && info.kind != sys::Kind::Regular)
    refused = kindReason(info.kind, info.link);
  if (refused.empty()) {
    sys::Kind kind;
    int err = doOpenRead(p, handle_, kind);
    if (err == sys::kNotRegular) refused = kindReason(kind, false);
    else if (err != 0) refused = ioReason(err);
  }
  if (refused.empty()) return true;
  handle_ = kNoHandle;
  if (error) *error = refused;
  return false;
}

bool FileReader::openListed(std::string_view path, std::string* error) {
  close();
  sys::Kind kind;
  int err = doOpenRead(native(path), handle_, kind);
  if (err == 0) return true;
  handle_ = kNoHandle;
  if (err == sys::kNotRegular) {
    if (error) *error = kindReason(kind, false);
    return false;
  }
  // Gone or renamed since the listing: looked up the careful way.
  return open(path, error);
}

long long FileReader::read(char* buffer, std::size_t size, std::string* error) {
  if (handle_ == kNoHandle) {
    if (error) *error = ioReason(EBADF);
    return -1;
  }
  std::size_t got = 0;
  if (int err = doRead(handle_, buffer, size, got)) {
    if (error) *error = ioReason(err);
    return -1;
  }
  return static_cast<long long>(got);
}

bool readAll(std::string_view path, std::string& out, std::string* error) {
  out.clear();
  FileReader in;
  if (!in.open(path, error)) return false;
  for (;;) {
    std::size_t old = out.size();
    out.resize(old + kReadChunk);
    long long n = in.read(out.data() + old, kReadChunk, error);
    if (n <= 0) {
      out.resize(old);
      if (n < 0) return false;
      break;
    }
    out.resize(old + static_cast<std::size_t>(n));
  }
  // A file system that reports an error only at the close may not have delivered every byte.
  return in.close(error);
}

// ---- Safe writing --------------------------------------------------------------------

namespace {

WriteFailure failureOf(WriteFailure::Step step, const std::string& path, std::string reason) {
  WriteFailure f;
  f.step = step;
  f.path = path;
  f.reason = std::move(reason);
  return f;
}

// Steps 4 and 5 of the contract for a finished, synced and closed temporary file.
bool putInPlace(const std::string& target, const std::string& temporary, const std::string& backup,
                WriteFailure& failure) {
  bool backedUp = false;
  if (!backup.empty() && sys::present(target)) {
    if (int err = doRename(target, backup)) {
      doUnlink(temporary);
      failure = failureOf(WriteFailure::Step::Backup, target, ioReason(err));
      return false;
    }
    backedUp = true;
  }
  if (int err = doRename(temporary, target)) {
    failure = failureOf(WriteFailure::Step::Replace, target, ioReason(err));
    if (backedUp && doRename(backup, target) != 0) failure.onlyInBackup = true;
    doUnlink(temporary);
    return false;
  }
  return true;
}

}  // namespace

SafeWriter::~SafeWriter() { discard(); }

bool SafeWriter::fail(WriteFailure::Step step, const std::string& path, int err) {
  discard();
  failed_ = true;
  failure_ = failureOf(step, path, ioReason(err));
  return false;
}

void SafeWriter::discard() {
  if (handle_ != kNoHandle) doClose(handle_);
  handle_ = kNoHandle;
  if (!temporary_.empty()) doUnlink(temporary_);
  temporary_.clear();
  buffer_.clear();
}

bool SafeWriter::open(std::string_view target, const WriteOptions& options) {
  discard();
  failed_ = false;
  failure_ = {};
  bool targetPresent = false;
  madeRoot_ = WriteBatch::kNotMade;
  batchNames_ = nullptr;
  target_ = resolveName(target, targetPresent, &madeRoot_, &batchNames_);
  // A new file in a folder that the batch made is written under its own name: the folder
  // is hidden until the commit, and no one else's file can be in it.
  inFolderMade_ = madeRoot_ != WriteBatch::kNotMade && !targetPresent;
  // The backup only matters when there is an old file to keep; a name not found as given
  // is looked up case-blind only then.
  bool backupPresent = false;
  backup_ = options.backup.empty() ? std::string()
            : targetPresent        ? resolveName(options.backup, backupPresent)
                                   : native(options.backup);
  // The temporary name is used exactly as given: a case-blind match would be someone else's file.
  std::string temporary = inFolderMade_             ? target_
                          : options.temporary.empty() ? target_ + ".tmp"
                                                      : native(options.temporary);
  auto refuse = [&](const std::string& path, std::string reason) {
    failed_ = true;
    failure_ = failureOf(WriteFailure::Step::Target, path, std::move(reason));
    return false;
  };
  if (target_.empty() || target_.back() == '/' || target_.back() == '\\') return refuse(target_, ioReason(EISDIR));
  if (backup_ == target_ || (temporary == target_ && !inFolderMade_) || temporary == backup_)
    return refuse(target_, "имя резервного или временного файла совпадает с именем самого файла");

  sys::Info info;
  if (targetPresent)
    if (int err = sys::examine(target_, info)) return refuse(target_, ioReason(err));
  if (info.kind != sys::Kind::Missing && info.kind != sys::Kind::Regular)
    return refuse(target_, kindReason(info.kind, info.link));
  // A read-only file is one the user asked to keep as it is, whatever the folder allows.
  if (info.kind == sys::Kind::Regular && info.readOnly) return refuse(target_, ioReason(EACCES));
  permissions_ = info.kind == sys::Kind::Regular ? info.permissions : 0666;
  if (!backup_.empty()) {
    std::string refused = notRegularReason(backup_);
    if (!refused.empty()) return refuse(backup_, refused);
  }

  // A temporary file left by an earlier failure, or planted as a link: removed, never used.
  // A batch knows from its listing of the folder when no such name can be there.
  bool temporaryPossible = !inFolderMade_;
  if (batch_ && temporaryPossible) temporaryPossible = batch_->mayHold(folderOf(temporary), fileNameOf(temporary));
  if (temporaryPossible && sys::present(temporary)) {
    if (int err = doUnlink(temporary)) {
      failed_ = true;
      failure_ = failureOf(WriteFailure::Step::Temporary, temporary, ioReason(err));
      return false;
    }
  }
  if (int err = doCreate(temporary, permissions_, handle_)) {
    handle_ = kNoHandle;
    failed_ = true;
    failure_ = failureOf(WriteFailure::Step::Temporary, temporary, ioReason(err));
    return false;
  }
  temporary_ = temporary;
  written_ = 0;
  return true;
}

std::string SafeWriter::resolveName(std::string_view path, bool& present, std::size_t* madeRoot,
                                    FolderNames** names) const {
  const std::string given = native(path);
  const std::string name = fileNameOf(given);
  if (batch_ && !name.empty()) {
    // A batch of many new files in a few folders looks each folder up once and lists it once,
    // instead of looking up every name (and listing the folder for every new one).
    const WriteBatch::Place& place = batch_->placeOf(given.substr(0, given.size() - name.size()));
    bool found = false;
    std::string real = place.real + WriteBatch::nameIn(*place.names, name, found);
    if (madeRoot) *madeRoot = place.made;
    if (names) *names = place.names;
    // A name in the listing is looked at again: it may be gone, or be a link.
    present = found && sys::present(real);
    return real;
  }
  const std::string folder = resolve(folderOf(given));
  std::string exact = folder + name;
  present = !name.empty() && sys::present(exact);
  if (name.empty() || present) return exact;
  std::string hit = findCaseBlind(folder.empty() ? std::string(".") : folder, name);
  if (hit.empty()) return exact;
  present = true;
  return folder + hit;
}

const std::string& WriteBatch::resolvedFolder(const std::string& folder) {
  auto [it, fresh] = resolvedFolders_.try_emplace(folder);
  if (fresh) it->second = located(folder);
  return it->second;
}

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The path without closing separators, a root ("/", "C:\\") left whole.
std::string withoutClosing(std::string p) {
  while (p.size() > 1 && isSeparator(p.back()) && !(p.size() == 3 && p[1] == ':')) p.pop_back();
  return p;
}

std::string withClosing(std::string p) {
  if (!p.empty() && !isSeparator(p.back())) p += kSeparator;
  return p;
}

bool below(const std::string& path, const std::string& folderWithSeparator) {
  return path.compare(0, folderWithSeparator.size(), folderWithSeparator) == 0;
}
}  // namespace

std::string WriteBatch::current(const std::string& path) const {
  if (made_.empty()) return path;
  const std::string p = asciiUpper(withoutClosing(path));
  std::size_t cut = p.size();
  while (cut > 0) {
    auto hit = madeByPlace_.find(std::string_view(p).substr(0, cut));
    if (hit != madeByPlace_.end()) {
      // Below the hidden folder every folder is one the batch made: its names are known.
      const std::string inside = made_[hit->second].temporary + path.substr(cut);
      auto known = madeFolders_.find(asciiUpper(withClosing(inside)));
      if (known == madeFolders_.end()) return inside;
      return isSeparator(path.back()) ? known->second.first : withoutClosing(known->second.first);
    }
    std::size_t sep = p.find_last_of("\\/", cut - 1);
    if (sep == std::string::npos || sep == 0) break;
    cut = sep;
  }
  return path;
}

std::size_t WriteBatch::madeIn(const std::string& folder) const {
  if (madeFolders_.empty()) return kNotMade;
  auto known = madeFolders_.find(asciiUpper(withClosing(folder)));
  return known == madeFolders_.end() ? kNotMade : known->second.second;
}

std::string WriteBatch::located(std::string_view path) const {
  const std::string given = native(path);
  std::string here = current(given);
  // Spelt as given, a path below a folder the batch made needs no look-up on the disk.
  if (here != given) return here;
  return current(resolve(given));
}

bool WriteBatch::hasFolder(std::string_view folder) {
  const std::string here = located(folder);
  if (madeHere(here)) return true;
  sys::Info info;
  return sys::examine(withoutClosing(here), info) == 0 && info.kind == sys::Kind::Directory;
}

bool WriteBatch::makeFolder(std::string_view folder, bool withParents) {
  failure_ = {};
  auto failed = [&](const std::string& path, int err) {
    failure_ = failureOf(WriteFailure::Step::Target, path, ioReason(err));
    return false;
  };
  // The path as given and as the file system has it, cut back together part by part to
  // the innermost folder that is there; missing collects the names to make, innermost first.
  std::string there = withoutClosing(native(folder));
  if (there.empty()) return failed(std::string(folder), ENOENT);
  std::vector<std::string> missing;
  std::string base;  // where the first missing name goes, with a closing separator
  for (;;) {
    const std::string here = withoutClosing(located(there));
    if (madeHere(here)) {
      base = withClosing(here);
      break;
    }
    sys::Info info;
    if (int err = sys::examine(here, info)) return failed(here, err);
    if (info.kind == sys::Kind::Directory) {
      base = withClosing(here);
      break;
    }
    // A file, or a link leading nowhere, is never replaced by a folder.
    if (info.kind != sys::Kind::Missing || info.link) return failed(here, ENOTDIR);
    std::size_t sep = there.find_last_of("\\/");
    if (sep == std::string::npos) {  // below the current folder
      missing.push_back(there);
      break;
    }
    missing.push_back(there.substr(sep + 1));
    there = withoutClosing(there.substr(0, sep + 1));
  }
  if (missing.empty()) return true;
  if (!withParents && missing.size() > 1) return failed(base + missing.back(), ENOENT);

  std::size_t root = madeIn(base);
  auto remember = [&](const std::string& made) {
    madeFolders_.emplace(asciiUpper(withClosing(made)), std::make_pair(withClosing(made), root));
    folders_.try_emplace(withClosing(made));  // known to hold nothing yet
  };
  std::string made;
  if (root != kNotMade) {
    made = withoutClosing(base);
  } else {
    // The outermost new folder has a hidden name of its own until the commit.
    const std::string& leaf = missing.back();
    const std::string place = base + leaf;
    int err = EEXIST;
    for (int n = 1; n <= 100 && err == EEXIST; ++n) {
      made = base + "." + leaf + ".new" + (n == 1 ? std::string() : std::to_string(n)) + "~";
      err = doMakeDir(made);
    }
    if (err) return failed(place, err);
    root = made_.size();
    madeByPlace_[asciiUpper(place)] = root;
    made_.push_back({place, made});
    remember(made);
    missing.pop_back();
    resolvedFolders_.clear();  // paths below the place now lead into the hidden folder
    last_ = {};
  }
  while (!missing.empty()) {
    made = withClosing(made) + missing.back();
    missing.pop_back();
    if (int err = doMakeDir(made)) return failed(made, err);
    remember(made);
  }
  return true;
}

namespace {
// A folder with everything in it; links are removed, never followed.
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
}  // namespace

void WriteBatch::dropMade(std::size_t i) { removeTree(made_[i].temporary); }

const WriteBatch::Place& WriteBatch::placeOf(const std::string& folder) {
  if (last_.names && folder == last_.given) return last_;
  last_.given = folder;
  last_.real = resolvedFolder(folder);
  auto [it, fresh] = folders_.try_emplace(last_.real);
  if (fresh) {
    std::vector<std::string> listed;
    listNames(last_.real.empty() ? std::string(".") : last_.real, listed);
    for (std::string& n : listed) it->second.emplace(asciiUpper(n), std::move(n));
  }
  last_.names = &it->second;
  last_.made = madeIn(last_.real);
  return last_;
}

const std::string& WriteBatch::nameIn(const Names& names, const std::string& name, bool& found) {
  auto hit = names.find(asciiUpper(name));
  found = hit != names.end();
  return found ? hit->second : name;
}

bool WriteBatch::holds(std::string_view path) {
  const std::string given = native(path);
  const std::string name = fileNameOf(given);
  if (name.empty()) return false;
  const Place& place = placeOf(given.substr(0, given.size() - name.size()));
  return place.names->count(asciiUpper(name)) != 0;
}

bool WriteBatch::mayHold(const std::string& folder, const std::string& name) {
  auto known = folders_.find(folder);
  return known == folders_.end() || known->second.count(asciiUpper(name)) != 0;
}

bool SafeWriter::flushBuffer() {
  if (buffer_.empty()) return true;
  int err = writePieces(handle_, {buffer_});
  written_ += buffer_.size();
  buffer_.clear();
  return err == 0 || fail(WriteFailure::Step::Temporary, temporary_, err);
}

bool SafeWriter::write(std::string_view bytes) {
  if (failed_ || handle_ == kNoHandle) return false;
  if (buffer_.size() + bytes.size() <= kWriteBuffer) {
    buffer_.append(bytes);
    return true;
  }
  if (!flushBuffer()) return false;
  if (bytes.size() < kWriteBuffer) {
    buffer_.append(bytes);
    return true;
  }
  int err = writePieces(handle_, {bytes});
  written_ += bytes.size();
  return err == 0 || fail(WriteFailure::Step::Temporary, temporary_, err);
}

bool SafeWriter::write(const std::vector<std::string_view>& pieces) {
  if (failed_ || handle_ == kNoHandle) return false;
  if (!flushBuffer()) return false;
  int err = writePieces(handle_, pieces);
  for (std::string_view piece : pieces) written_ += piece.size();
  return err == 0 || fail(WriteFailure::Step::Temporary, temporary_, err);
}

bool SafeWriter::commit() {
  if (failed_ || handle_ == kNoHandle) return false;
  if (!flushBuffer()) return false;
  Handle h = handle_;
  if (batch_ && !sys::kSyncsFileSystem) {
    // No sync of a whole file system here: each file of the batch is synced on its own.
    if (int err = doSync(h)) return fail(WriteFailure::Step::Temporary, temporary_, err);
  } else if (batch_) {
    const std::string folder = folderOf(temporary_);
    if (folder != batch_->lastSynced_ && !batch_->syncedFolders_.count(folder)) {
      sys::Info info;
      std::uint64_t device = sys::examine(temporary_, info) == 0 ? info.device : 0;
      if (!batch_->holdsDevice(device)) {
        Handle copy = kNoHandle;
        if (int err = sys::duplicate(h, copy)) return fail(WriteFailure::Step::Temporary, temporary_, err);
        batch_->syncHandles_.push_back({device, copy});
      }
      batch_->syncedFolders_.insert(folder);
    }
    batch_->lastSynced_ = folder;
  } else if (int err = doSync(h)) {
    return fail(WriteFailure::Step::Temporary, temporary_, err);
  }
  handle_ = kNoHandle;
  if (int err = doClose(h)) return fail(WriteFailure::Step::Temporary, temporary_, err);
  if (batch_) {
    // The folder's names now hold this one, for later look-ups of the batch.
    if (batchNames_) {
      const std::string name = fileNameOf(target_);
      batchNames_->try_emplace(asciiUpper(name), name);
    }
    if (inFolderMade_) {
      // Written under its own name: in place once its folder is.
      if (madeRoot_ < batch_->made_.size()) ++batch_->made_[madeRoot_].files;
      ++batch_->madeFiles_;
    } else {
      batch_->files_.push_back({std::move(target_), std::move(temporary_), std::move(backup_)});
    }
    temporary_.clear();
    batch_->wrote(written_);
    return true;
  }
  std::string temporary = std::move(temporary_);
  temporary_.clear();
  if (!putInPlace(target_, temporary, backup_, failure_)) {
    failed_ = true;
    return false;
  }
  return true;
}

// Syncs the batch's file systems on a thread of its own while the batch goes on writing, so
// that the disk works while the next files are copied and the commit's own sync finds little
// left to do. Only a head start: the commit still syncs everything itself, and an error that a
// sync here took from the file system is reported by the commit.
class WriteBatch::Flusher {
 public:
  Flusher() : thread_([this] { run(); }) {}
  ~Flusher() { stop(); }

  // One more sync of these file systems, after the one under way if any.
  void request(std::vector<Handle> handles) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      handles_ = std::move(handles);
      requested_ = true;
    }
    wake_.notify_one();
  }

  // Waits for a sync under way and ends the thread; the first error any sync reported.
  int stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return error_;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      if (stopping_) return;
      requested_ = false;
      const std::vector<Handle> handles = handles_;
      lock.unlock();
      int err = 0;
      for (Handle h : handles)
        if (int e = sys::syncFileSystem(h); e && !err) err = e;
      lock.lock();
      if (err && !error_) error_ = err;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Handle> handles_;
  bool requested_ = false;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;  // last: started once everything it uses exists
};

namespace {
// After about this much written the flusher is asked for a sync; each file counts its
// metadata as a few kilobytes besides its bytes.
constexpr std::uint64_t kFlushEvery = 8u << 20;
constexpr std::uint64_t kFileWeight = 4u << 10;
}  // namespace

void WriteBatch::wrote(std::uint64_t bytes) {
  if (!sys::kSyncsFileSystem || syncHandles_.empty()) return;
  unflushed_ += bytes + kFileWeight;
  if (unflushed_ < kFlushEvery) return;
  unflushed_ = 0;
  if (!flusher_) flusher_ = std::make_unique<Flusher>();
  std::vector<Handle> handles;
  for (const auto& held : syncHandles_) handles.push_back(held.second);
  flusher_->request(std::move(handles));
}

int WriteBatch::stopFlusher() {
  unflushed_ = 0;
  if (!flusher_) return 0;
  int err = flusher_->stop();
  flusher_.reset();
  return err;
}

WriteBatch::WriteBatch() = default;
WriteBatch::~WriteBatch() { discard(); }

bool WriteBatch::holdsDevice(std::uint64_t device) const {
  for (const auto& held : syncHandles_)
    if (held.first == device) return true;
  return false;
}

void WriteBatch::closeSyncHandles() {
  stopFlusher();  // it may be using them
  for (const auto& held : syncHandles_) doClose(held.second);
  syncHandles_.clear();
  // Files written after this need handles of their own again.
  syncedFolders_.clear();
  lastSynced_.clear();
}

void WriteBatch::discard() {
  closeSyncHandles();
  for (const File& f : files_) doUnlink(f.temporary);
  for (std::size_t i = made_.size(); i-- > 0;) dropMade(i);
  files_.clear();
  forgetMade();
}

void WriteBatch::forgetMade() {
  if (made_.empty()) return;
  last_ = {};
  lastSynced_.clear();
  made_.clear();
  madeByPlace_.clear();
  madeFolders_.clear();
  madeFiles_ = 0;
  // What was learnt about folders named by their hidden names is out of date.
  resolvedFolders_.clear();
  folders_.clear();
}

bool WriteBatch::commit() {
  placed_ = 0;
  failure_ = {};
  const int earlier = stopFlusher();
  for (const auto& held : syncHandles_) {
    int err = doSyncFileSystem(held.second);
    if (!err) err = earlier;
    if (err) {
      const std::string first = !files_.empty() ? files_.front().temporary
                                : !made_.empty() ? made_.front().place
                                                 : std::string();
      failure_ = failureOf(WriteFailure::Step::Temporary, first, ioReason(err));
      discard();
      return false;
    }
  }
  closeSyncHandles();
  // A record in a made folder (a file written there twice) is in place once its folder is.
  auto inMade = [&](const File& f) {
    for (std::size_t k = 0; k < made_.size(); ++k)
      if (below(f.target, withClosing(made_[k].temporary))) return k;
    return made_.size();
  };
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const File& f = files_[i];
    if (!putInPlace(f.target, f.temporary, f.backup, failure_)) {
      for (std::size_t j = i + 1; j < files_.size(); ++j) doUnlink(files_[j].temporary);
      for (std::size_t k = made_.size(); k-- > 0;) dropMade(k);
      for (std::size_t j = 0; j < i; ++j)
        if (inMade(files_[j]) == made_.size()) ++placed_;
      files_.clear();
      forgetMade();
      return false;
    }
  }
  std::size_t madeInPlace = 0;
  for (; madeInPlace < made_.size(); ++madeInPlace) {
    const Made& m = made_[madeInPlace];
    if (int err = doRenameNoReplace(m.temporary, m.place)) {
      failure_ = failureOf(WriteFailure::Step::Replace, m.place, ioReason(err));
      break;
    }
  }
  const bool ok = madeInPlace == made_.size();
  if (ok) {
    placed_ = files_.size() + madeFiles_;
  } else {
    for (const File& f : files_)
      if (std::size_t k = inMade(f); k < madeInPlace || k == made_.size()) ++placed_;
    for (std::size_t k = 0; k < madeInPlace; ++k) placed_ += made_[k].files;
  }
  for (std::size_t k = made_.size(); k-- > madeInPlace;) dropMade(k);
  files_.clear();
  forgetMade();
  return ok;
}

bool writeFile(std::string_view target, std::string_view bytes, const WriteOptions& options, WriteFailure* failure) {
  return writeFile(target, std::vector<std::string_view>{bytes}, options, failure);
}

bool writeFile(std::string_view target, const std::vector<std::string_view>& pieces, const WriteOptions& options,
               WriteFailure* failure) {
  SafeWriter out;
  bool ok = out.open(target, options) && out.write(pieces) && out.commit();
  if (!ok && failure) *failure = out.failure();
  return ok;
}

bool copyFile(std::string_view source, std::string_view target, const WriteOptions& options, WriteFailure* failure,
              WriteBatch* batch, bool sourceListed) {
  FileReader in;
  std::string reason;
  auto sourceFailed = [&] {
    if (failure) *failure = failureOf(WriteFailure::Step::Source, resolve(source), reason);
    return false;
  };
  if (!(sourceListed ? in.openListed(source, &reason) : in.open(source, &reason))) return sourceFailed();
  SafeWriter w(batch);
  auto writeFailed = [&] {
    if (failure) *failure = w.failure();
    return false;
  };
  if (!w.open(target, options)) return writeFailed();
  // One buffer for every copy of the thread: clearing a fresh one per file would cost more
  // than copying a small file.
  thread_local std::unique_ptr<char[]> chunk(new char[kCopyChunk]);
  for (;;) {
    long long n = in.read(chunk.get(), kCopyChunk, &reason);
    if (n < 0) {
      w.discard();
      return sourceFailed();
    }
    if (n == 0) break;
    if (!w.write(std::string_view(chunk.get(), static_cast<std::size_t>(n)))) return writeFailed();
  }
  return w.commit() || writeFailed();
}

bool writeAll(std::string_view path, std::string_view bytes, std::string* error) {
  WriteFailure failure;
  if (writeFile(path, bytes, {}, &failure)) return true;
  if (error) *error = failure.reason;
  return false;
}

bool writeAllPieces(std::string_view path, const std::vector<std::string_view>& pieces, std::string* error) {
  WriteFailure failure;
  if (writeFile(path, pieces, {}, &failure)) return true;
  if (error) *error = failure.reason;
  return false;
}

bool removeFile(std::string_view path) {
  std::string p = resolve(path);
  if (isDir(p)) return false;
  return doUnlink(p) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
  std::string src = resolve(from);
  std::string dst = resolve(to);
  if (!existsExact(src)) return false;
  // Windows refuses to rename onto an existing file; the backup rules rely on that.
  if (existsExact(dst) && dst != src) return false;
  return doRename(src, dst) == 0;
}

#ifndef _WIN32  // on Windows these are in fs_windows.cpp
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

bool moveTo(std::string_view from, std::string_view to, std::string* error) {
  std::string src = resolve(from);
  std::string dst = literalTarget(to);
  struct stat ss;
  if (::lstat(src.c_str(), &ss) != 0) {
    if (error) *error = ioReason(errno);
    return false;
  }
  if (src == dst) return true;
  struct stat ds;
  bool sameObject = ::lstat(dst.c_str(), &ds) == 0 && ds.st_dev == ss.st_dev && ds.st_ino == ss.st_ino;
  if (sameObject) {
    // Only the letter case changes, on a file system that ignores it: step aside
    // through a temporary name so the rename really happens.
    std::string step = folderOf(dst) + "." + fileNameOf(dst) + ".rename~";
    if (int err = doRename(src, step)) {
      if (error) *error = ioReason(err);
      return false;
    }
    if (int err = doRename(step, dst)) {
      doRename(step, src);  // put it back under its old name
      if (error) *error = ioReason(err);
      return false;
    }
    return true;
  }
  if (int err = doRename(src, dst)) {
    if (error) *error = ioReason(err);
    return false;
  }
  return true;
}

#endif

std::string folderOf(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return {};
  return std::string(path.substr(0, cut + 1));
}

std::string fileNameOf(std::string_view path) {
  std::size_t cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace fs
}  // namespace vh
