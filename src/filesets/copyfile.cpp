#include "filesets/copyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/fs.h"

namespace vh {
namespace {

constexpr std::size_t kBlock = 1 << 20;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; false when closing reported an error (data that never reached the disk).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeFully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a write that stores nothing more is a full disk
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool CopyFileContents(const std::string& from, const std::string& to) {
  // Only a regular file is read: a FIFO or a device could block or never end.
  Fd in(::open(fs::resolve(from).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st;
  if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  ::fcntl(in.get(), F_SETFL, 0);

  const std::string target = fs::resolve(to);
  struct stat ts;
  // Only a regular file (or a link, which the rename replaces) is ever replaced.
  if (::lstat(target.c_str(), &ts) == 0 && !S_ISREG(ts.st_mode) && !S_ISLNK(ts.st_mode)) return false;
  const std::string temp = fs::folderOf(target) + "." + fs::fileNameOf(target) + ".copy~";
  ::unlink(temp.c_str());  // a stale one from an interrupted copy
  Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (out.get() < 0) return false;

  bool ok = true;
  std::unique_ptr<char[]> buffer(new char[kBlock]);
  for (;;) {
    ssize_t n = ::read(in.get(), buffer.get(), kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!writeFully(out.get(), buffer.get(), static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  ok = ok && ::fsync(out.get()) == 0;
  ok = out.close() && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace vh
