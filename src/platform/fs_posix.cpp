// The file calls of fs_sys.h on a POSIX system.
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/fs_sys.h"

namespace vh::fs::sys {
namespace {

Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return Kind::Regular;
  if (S_ISDIR(mode)) return Kind::Directory;
  if (S_ISFIFO(mode)) return Kind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
  if (S_ISSOCK(mode)) return Kind::Socket;
  return Kind::Other;
}

int fd(Handle handle) { return static_cast<int>(handle); }

}  // namespace

int examine(const std::string& path, Info& info) {
  info = Info{};
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) {
    info.link = true;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  }
  info.kind = kindOf(st.st_mode);
  info.readOnly = (st.st_mode & S_IWUSR) == 0;
  info.permissions = st.st_mode & 07777;
  info.device = static_cast<std::uint64_t>(st.st_dev);
  return 0;
}

bool present(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

int openRead(const std::string& path, Handle& handle, Kind& kind) {
  handle = kNoHandle;
  kind = Kind::Missing;
  // O_NONBLOCK: a FIFO without a writer would otherwise block the open for ever. The
  // kind is checked on the open file itself, so nothing swapped in after a look at the
  // name gets read.
  int f = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (f < 0) return errno;
  struct stat st;
  if (::fstat(f, &st) != 0) {
    int err = errno;
    ::close(f);
    return err;
  }
  kind = kindOf(st.st_mode);
  if (kind != Kind::Regular) {
    ::close(f);
    return kNotRegular;
  }
  // Back to blocking reads. F_SETFL sets only the status flags, and none but O_NONBLOCK was
  // asked for at the open.
  ::fcntl(f, F_SETFL, 0);
  handle = f;
  return 0;
}

int createExclusive(const std::string& path, unsigned permissions, Handle& handle) {
  handle = kNoHandle;
  int f = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                 static_cast<mode_t>(permissions));
  if (f < 0) return errno;
  handle = f;
  return 0;
}

int read(Handle handle, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(fd(handle), buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int write(Handle handle, const char* data, std::size_t size, std::size_t& put) {
  put = 0;
  for (;;) {
    ssize_t n = ::write(fd(handle), data, size);
    if (n > 0) {
      put = static_cast<std::size_t>(n);
      return 0;
    }
    if (n == 0) return EIO;
    if (errno != EINTR) return errno;
  }
}

int writeSome(Handle handle, const std::string_view* pieces, std::size_t count, std::size_t& put) {
  put = 0;
  iovec iov[64];
  int n = 0;
  for (std::size_t i = 0; i < count && n < 64 && n < IOV_MAX; ++i)
    if (!pieces[i].empty()) iov[n++] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
  if (n == 0) return 0;
  for (;;) {
    ssize_t w = ::writev(fd(handle), iov, n);
    if (w > 0) {
      put = static_cast<std::size_t>(w);
      return 0;
    }
    if (w == 0) return EIO;
    if (errno != EINTR) return errno;
  }
}

int sync(Handle handle) { return ::fsync(fd(handle)) == 0 ? 0 : errno; }

int syncFileSystem(Handle handle) {
#ifdef __linux__
  return ::syncfs(fd(handle)) == 0 ? 0 : errno;
#else
  return sync(handle);
#endif
}

int duplicate(Handle handle, Handle& copy) {
  int f = ::fcntl(fd(handle), F_DUPFD_CLOEXEC, 0);
  copy = f < 0 ? kNoHandle : f;
  return f < 0 ? errno : 0;
}

int close(Handle handle) {
  // Linux releases the descriptor even when close reports an error: never retry it.
  return ::close(fd(handle)) == 0 ? 0 : errno;
}

int rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int unlink(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int makeDir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

int removeDir(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }

int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only a file system without the flag gets the look-then-rename below.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int link(const std::string& from, const std::string& to) {
  // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself.
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
}

bool sameEntry(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

bool processRuns(unsigned long id) {
  if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return true;
  // EPERM: it runs, as another user.
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

std::string userName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
  const char* user = std::getenv("USER");
  return user ? user : "";
}

std::string machineName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

int lockTake(const std::string& path, Handle& handle) {
  handle = kNoHandle;
  for (int attempt = 0; attempt < 10; ++attempt) {
    int f = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (f < 0) return errno;
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(f);
      return err == EWOULDBLOCK ? EBUSY : err;
    }
    // The holder before may have removed the file after this open: that lock guards nothing.
    struct stat open, named;
    if (::fstat(f, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
        open.st_ino == named.st_ino) {
      handle = f;
      return 0;
    }
    ::close(f);
  }
  return EBUSY;
}

int lockWrite(Handle handle, const std::string& text) {
  if (::ftruncate(fd(handle), 0) != 0) return errno;
  if (::pwrite(fd(handle), text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return errno ? errno : EIO;
  return 0;
}

int lockRead(const std::string& path, std::string& text) {
  text.clear();
  int f = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (f < 0) return errno;
  char buffer[512];
  ssize_t n = ::read(f, buffer, sizeof buffer);
  ::close(f);
  if (n < 0) return errno;
  text.assign(buffer, static_cast<std::size_t>(n));
  return 0;
}

void lockRelease(Handle handle, const std::string& path) {
  // Removed while still held, so that no one takes a lock on a file that is going away.
  ::unlink(path.c_str());
  ::close(fd(handle));
}

}  // namespace vh::fs::sys
