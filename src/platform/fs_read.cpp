// Reading: only regular files, never blocking on a FIFO or a device put in a file's place.
#include "platform/fs_internal.h"

namespace vh::fs {

using sys::kNoHandle;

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

std::string notRegularReason(const std::string& path) {
  sys::Info info;
  if (sys::examine(path, info) != 0) return {};
  if (info.kind == sys::Kind::Missing || info.kind == sys::Kind::Regular) return {};
  return kindReason(info.kind, info.link);
}

namespace {
constexpr std::size_t kReadChunk = 1 << 16;
}  // namespace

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

}  // namespace vh::fs
