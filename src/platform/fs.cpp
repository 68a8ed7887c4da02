#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/cp1251.h"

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
namespace {

bool statPath(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

bool existsExact(const std::string& p) {
  struct stat st;
  return statPath(p, st);
}

// Finds a name in a folder case-blind (ASCII); returns "" when none matches.
std::string findCaseBlind(const std::string& folder, const std::string& name) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return {};
  std::string want = asciiUpper(name);
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (asciiUpper(e->d_name) == want) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string native(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string resolve(std::string_view path) {
  std::string p = native(path);
  if (p.empty() || existsExact(p)) return p;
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

bool createDir(std::string_view path) {
  std::string p = resolve(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return ::mkdir(p.c_str(), 0777) == 0;
}

bool createDirs(std::string_view path) {
  std::string p = resolve(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  if (isDir(p)) return true;
  std::size_t slash = p.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (!createDirs(p.substr(0, slash))) return false;
  }
  return ::mkdir(p.c_str(), 0777) == 0 || isDir(p);
}

bool removeEmptyDir(std::string_view path) { return ::rmdir(resolve(path).c_str()) == 0; }

bool removeFile(std::string_view path) {
  std::string p = resolve(path);
  if (isDir(p)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
  std::string src = resolve(from);
  std::string dst = resolve(to);
  if (!existsExact(src)) return false;
  // Windows refuses to rename onto an existing file; the backup rules rely on that.
  if (existsExact(dst) && dst != src) return false;
  return ::rename(src.c_str(), dst.c_str()) == 0;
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
    if (::rename(src.c_str(), step.c_str()) != 0) {
      if (error) *error = ioReason(errno);
      return false;
    }
    if (::rename(step.c_str(), dst.c_str()) != 0) {
      int err = errno;
      ::rename(step.c_str(), src.c_str());  // put it back under its old name
      if (error) *error = ioReason(err);
      return false;
    }
    return true;
  }
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    if (error) *error = ioReason(errno);
    return false;
  }
  return true;
}

bool readAll(std::string_view path, std::string& out, std::string* error) {
  out.clear();
  std::string p = resolve(path);
  if (isDir(p)) {
    if (error) *error = ioReason(EISDIR);
    return false;
  }
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) {
    if (error) *error = ioReason(errno);
    return false;
  }
  char chunk[1 << 16];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
  bool ok = !std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (!ok && error) *error = ioReason(err ? err : EIO);
  return ok;
}

bool writeAll(std::string_view path, std::string_view bytes, std::string* error) {
  std::string p = resolve(path);
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) {
    if (error) *error = ioReason(errno);
    return false;
  }
  std::size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  int err = errno;
  bool ok = n == bytes.size();
  if (std::fflush(f) != 0) {
    ok = false;
    err = errno;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok && error) *error = ioReason(err ? err : EIO);
  return ok;
}

bool writeAllPieces(std::string_view path, const std::vector<std::string_view>& pieces, std::string* error) {
  std::string p = resolve(path);
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) *error = ioReason(errno);
    return false;
  }
  // writev takes at most IOV_MAX pieces and may write less than asked: go on from
  // wherever it stopped.
  std::vector<iovec> iov;
  iov.reserve(pieces.size());
  for (std::string_view piece : pieces)
    if (!piece.empty()) iov.push_back({const_cast<char*>(piece.data()), piece.size()});
  std::size_t next = 0;
  int err = 0;
  while (next < iov.size()) {
    int count = static_cast<int>(std::min<std::size_t>(iov.size() - next, IOV_MAX));
    ssize_t n = ::writev(fd, iov.data() + next, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) {
      err = EIO;
      break;
    }
    std::size_t done = static_cast<std::size_t>(n);
    while (next < iov.size() && done >= iov[next].iov_len) done -= iov[next++].iov_len;
    if (done > 0) {
      iov[next].iov_base = static_cast<char*>(iov[next].iov_base) + done;
      iov[next].iov_len -= done;
    }
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0 && error) *error = ioReason(err);
  return err == 0;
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

}  // namespace fs
}  // namespace vh
