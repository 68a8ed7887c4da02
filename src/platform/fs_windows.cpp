// The file calls on Windows: the system calls of fs_sys.h under the safe read and write
// paths, and the folder calls of fs.h. File names go to the wide API as UTF-16, so any
// name a game folder holds can be opened; Windows looks names up case-blind by itself.
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs.h"
#include "platform/fs_sys.h"
#include "platform/wide.h"

namespace vh::fs {
namespace {

// Windows error codes as the errno values ioReason explains.
int errnoOf(DWORD code = ::GetLastError()) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

DWORD attributes(const std::string& path) { return ::GetFileAttributesW(toWide(path).c_str()); }

// The length of the part of a path that is never looked up: "C:\", "\\server\share\", "\".
std::size_t rootLength(const std::string& p) {
  if (p.size() >= 2 && p[1] == ':') return p.size() >= 3 && p[2] == '\\' ? 3 : 2;
  if (p.rfind("\\\\", 0) == 0) {
    std::size_t server = p.find('\\', 2);
    if (server == std::string::npos) return p.size();
    std::size_t share = p.find('\\', server + 1);
    return share == std::string::npos ? p.size() : share + 1;
  }
  return !p.empty() && p[0] == '\\' ? 1 : 0;
}

}  // namespace

std::string native(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// Windows finds names without regard to case by itself; the parts are still replaced
// by their names on disk, so paths shown and compared read the same as the files.
std::string resolve(std::string_view path) {
  std::string p = native(path);
  std::size_t pos = rootLength(p);
  std::string done = p.substr(0, pos);
  while (pos < p.size()) {
    std::size_t sep = p.find('\\', pos);
    std::string part = p.substr(pos, sep == std::string::npos ? std::string::npos : sep - pos);
    std::string name = part;
    if (!part.empty() && part != "." && part != ".." && part.find_first_of("*?") == std::string::npos) {
      WIN32_FIND_DATAW found;
      HANDLE h = ::FindFirstFileW(toWide(done + part).c_str(), &found);
      if (h != INVALID_HANDLE_VALUE) {
        name = fromWide(found.cFileName);
        ::FindClose(h);
      }
    }
    done += name;
    if (sep == std::string::npos) break;
    done += '\\';
    pos = sep + 1;
  }
  return done;
}

bool exists(std::string_view path) { return attributes(native(path)) != INVALID_FILE_ATTRIBUTES; }

bool isLink(std::string_view path) {
  DWORD a = attributes(native(path));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool isFile(std::string_view path) {
  DWORD a = attributes(native(path));
  return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool isDir(std::string_view path) {
  DWORD a = attributes(native(path));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {
// Calls take(name, attributes) for each entry of the folder but "." and ".."; false when the
// folder cannot be listed (an empty folder can).
template <typename Take>
bool eachEntry(std::string_view folder, Take take) {
  std::string dir = native(folder);
  if (dir.empty()) dir = ".";
  if (dir.back() != '\\') dir += '\\';
  WIN32_FIND_DATAW found;
  HANDLE h = ::FindFirstFileW(toWide(dir + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND && isDir(dir);
  do {
    std::string name = fromWide(found.cFileName);
    if (name != "." && name != "..") take(std::move(name), found.dwFileAttributes);
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
  return true;
}
}  // namespace

bool list(std::string_view folder, std::vector<Entry>& out) {
  return eachEntry(folder, [&](std::string name, DWORD a) {
    if (isScratchName(name)) return;
    Entry e;
    e.name = std::move(name);
    e.link = (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    e.directory = (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.regular = !e.directory && (a & FILE_ATTRIBUTE_DEVICE) == 0;
    e.readOnly = (a & FILE_ATTRIBUTE_READONLY) != 0;
    e.hidden = (a & FILE_ATTRIBUTE_HIDDEN) != 0;
    e.system = (a & FILE_ATTRIBUTE_SYSTEM) != 0;
    e.archive = (a & FILE_ATTRIBUTE_ARCHIVE) != 0;
    out.push_back(std::move(e));
  });
}

bool listNames(std::string_view folder, std::vector<std::string>& out) {
  return eachEntry(folder, [&](std::string name, DWORD) { out.push_back(std::move(name)); });
}

// The volume and file index of what a path leads to, the Windows counterpart of a
// device and inode number.
static bool identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h = ::CreateFileW(toWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  return ok;
}

bool sameFile(std::string_view a, std::string_view b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!identity(resolve(a), ia) || !identity(resolve(b), ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

std::string literalTarget(std::string_view path) {
  std::string name = fileNameOf(path);
  std::string folder = folderOf(path);
  if (folder.empty()) return name;
  std::string done = resolve(folder);
  if (done.empty() || (done.back() != '\\' && done.back() != '/')) done += '\\';
  return done + name;
}

}  // namespace vh::fs

// ---- The system calls under the safe read and write paths --------------------------

namespace vh::fs::sys {
namespace {

HANDLE win(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle own(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

Kind kindOfOpen(HANDLE h, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Directory;
  switch (::GetFileType(h)) {
    case FILE_TYPE_DISK: return Kind::Regular;
    case FILE_TYPE_CHAR: return Kind::Device;
    case FILE_TYPE_PIPE: return Kind::Fifo;
    default: return Kind::Other;
  }
}

}  // namespace

int examine(const std::string& path, Info& info) {
  info = Info{};
  std::wstring w = toWide(path);
  DWORD named = ::GetFileAttributesW(w.c_str());
  if (named == INVALID_FILE_ATTRIBUTES) {
    DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? 0 : errnoOf(code);
  }
  info.link = (named & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // Opened without access rights, following a link: what the name leads to, and its volume.
  HANDLE h = ::CreateFileW(w.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    if (info.link && (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)) return 0;  // dangling
    // Something that cannot be opened at all (a device name, a file in use): judged by its name.
    info.kind = named & FILE_ATTRIBUTE_DIRECTORY ? Kind::Directory : Kind::Regular;
    info.readOnly = (named & FILE_ATTRIBUTE_READONLY) != 0;
    info.permissions = info.readOnly ? 0444 : 0666;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION data;
  DWORD attributes = named;
  if (::GetFileInformationByHandle(h, &data)) {
    attributes = data.dwFileAttributes;
    info.device = data.dwVolumeSerialNumber;
  }
  info.kind = kindOfOpen(h, attributes);
  info.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  info.permissions = info.readOnly ? 0444 : 0666;
  ::CloseHandle(h);
  return 0;
}

bool present(const std::string& path) { return ::GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

int openRead(const std::string& path, Handle& handle, Kind& kind) {
  handle = kNoHandle;
  kind = Kind::Missing;
  std::wstring w = toWide(path);
  DWORD attributes = ::GetFileAttributesW(w.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    kind = Kind::Directory;
    return kNotRegular;
  }
  HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return errnoOf();
  // The kind of the open file itself, so nothing swapped in after the look at the name is read.
  kind = kindOfOpen(h, 0);
  if (kind != Kind::Regular) {
    ::CloseHandle(h);
    return kNotRegular;
  }
  handle = own(h);
  return 0;
}

// CREATE_NEW fails on any existing name, a link included, so nothing is written through one.
int createExclusive(const std::string& path, unsigned, Handle& handle) {
  handle = kNoHandle;
  HANDLE h = ::CreateFileW(toWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return errnoOf();
  handle = own(h);
  return 0;
}

int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  DWORD n = 0;
  DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::ReadFile(win(handle), buffer, ask, &n, nullptr)) {
    DWORD code = ::GetLastError();
    return code == ERROR_HANDLE_EOF || code == ERROR_BROKEN_PIPE ? 0 : errnoOf(code);
  }
  got = n;
  return 0;
}

int write(Handle handle, const char* data, std::size_t size, std::size_t& put) {
  put = 0;
  DWORD n = 0;
  DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::WriteFile(win(handle), data, ask, &n, nullptr)) return errnoOf();
  if (n == 0 && size > 0) return EIO;
  put = n;
  return 0;
}

// Windows has no gathering write for ordinary files: one call writes the first piece.
int writeSome(Handle handle, const std::string_view* pieces, std::size_t count, std::size_t& put) {
  put = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (!pieces[i].empty()) return write(handle, pieces[i].data(), pieces[i].size(), put);
  return 0;
}

int sync(Handle handle) { return ::FlushFileBuffers(win(handle)) ? 0 : errnoOf(); }

// An ordinary user cannot flush a whole volume on Windows (kSyncsFileSystem is false), so a
// batch syncs each of its files before closing it.
int syncFileSystem(Handle handle) { return sync(handle); }

int duplicate(Handle handle, Handle& copy) {
  HANDLE out = nullptr;
  HANDLE self = ::GetCurrentProcess();
  if (!::DuplicateHandle(self, win(handle), self, &out, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    copy = kNoHandle;
    return errnoOf();
  }
  copy = own(out);
  return 0;
}

int close(Handle handle) { return ::CloseHandle(win(handle)) ? 0 : errnoOf(); }

// MoveFileEx replaces an existing target in one step, and returns only once the rename
// is on the disk.
int rename(const std::string& from, const std::string& to) {
  return ::MoveFileExW(toWide(from).c_str(), toWide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : errnoOf();
}

// Removes the name only: a link is removed, never what it points to.
int unlink(const std::string& path) {
  std::wstring w = toWide(path);
  DWORD attributes = ::GetFileAttributesW(w.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return ::RemoveDirectoryW(w.c_str()) ? 0 : errnoOf();
  return ::DeleteFileW(w.c_str()) ? 0 : errnoOf();
}

int makeDir(const std::string& path) { return ::CreateDirectoryW(toWide(path).c_str(), nullptr) ? 0 : errnoOf(); }

int removeDir(const std::string& path) { return ::RemoveDirectoryW(toWide(path).c_str()) ? 0 : errnoOf(); }

// Without MOVEFILE_REPLACE_EXISTING, MoveFileEx refuses a name that is taken.
int renameNoReplace(const std::string& from, const std::string& to) {
  return ::MoveFileExW(toWide(from).c_str(), toWide(to).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : errnoOf();
}

int link(const std::string& from, const std::string& to) {
  if (::CreateHardLinkW(toWide(to).c_str(), toWide(from).c_str(), nullptr)) return 0;
  const DWORD code = ::GetLastError();
  // FAT volumes and many network shares have no hard links: the caller copies instead.
  if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SAME_DEVICE ||
      code == ERROR_TOO_MANY_LINKS)
    return ENOTSUP;
  return errnoOf(code);
}

namespace {
// The volume and file index of the entry itself (a reparse point is not followed).
bool entryIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  HANDLE h = ::CreateFileW(toWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  return ok;
}
}  // namespace

bool sameEntry(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  return entryIdentity(a, ia) && entryIdentity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

unsigned long processId() { return ::GetCurrentProcessId(); }

bool processRuns(unsigned long id) {
  HANDLE h = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (!h) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  const bool runs = ::WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  ::CloseHandle(h);
  return runs;
}

std::string userName() {
  wchar_t name[256];
  DWORD size = 256;
  return ::GetUserNameW(name, &size) ? fromWide(name) : std::string();
}

std::string machineName() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return ::GetComputerNameW(name, &size) ? fromWide(name) : std::string();
}

// The lock is the open file itself: opened without sharing its writing, so a second
// opening for writing fails while this one lives, and removed when it is closed (also when
// the process ends).
int lockTake(const std::string& path, Handle& handle) {
  handle = kNoHandle;
  HANDLE h = ::CreateFileW(toWide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ? EBUSY : errnoOf(code);
  }
  handle = own(h);
  return 0;
}

int lockWrite(Handle handle, const std::string& text) {
  HANDLE h = win(handle);
  ::SetFilePointer(h, 0, nullptr, FILE_BEGIN);
  ::SetEndOfFile(h);
  std::size_t put = 0;
  return write(handle, text.data(), text.size(), put);
}

int lockRead(const std::string& path, std::string& text) {
  text.clear();
  HANDLE h = ::CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return errnoOf();
  char buffer[512];
  DWORD n = 0;
  BOOL ok = ::ReadFile(h, buffer, sizeof buffer, &n, nullptr);
  ::CloseHandle(h);
  if (!ok) return errnoOf();
  text.assign(buffer, n);
  return 0;
}

void lockRelease(Handle handle, const std::string&) { ::CloseHandle(win(handle)); }

}  // namespace vh::fs::sys
