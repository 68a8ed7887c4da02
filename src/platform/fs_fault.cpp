// The fault seam: every system call of the reading and writing paths is counted here, and
// a test can make one fail or stop the process at one.
#include <cstdlib>

#include "platform/fs_internal.h"

namespace vh::fs {

namespace fault {
namespace {
long counts[kOpCount] = {};
int armedOp = -1;
long armedAt = 0;
int armedErr = 0;
long changeCount = 0;
long crashPoint = 0;

// Counts a call of op; true (with the errno value to report) when it is the one to fail.
bool hit(Op op, int& err) {
  const int i = static_cast<int>(op);
  if (++counts[i] == armedAt && i == armedOp) {
    err = armedErr;
    return true;
  }
  return false;
}

// Counts a call that changes the disk; at the crash point the process ends on the spot.
void change() {
  if (++changeCount == crashPoint) std::_Exit(kCrashStatus);
}
}  // namespace

const char* name(Op op) {
  static const char* const names[kOpCount] = {"open", "read", "write", "sync", "close", "rename", "unlink", "link"};
  return names[static_cast<int>(op)];
}

void failNth(Op op, long n, int err) {
  reset();
  armedOp = static_cast<int>(op);
  armedAt = n;
  armedErr = err;
}

void crashAt(long n) {
  reset();
  crashPoint = n;
}

long changes() { return changeCount; }

void reset() {
  for (long& c : counts) c = 0;
  armedOp = -1;
  armedAt = 0;
  changeCount = 0;
  crashPoint = 0;
}

long calls(Op op) { return counts[static_cast<int>(op)]; }
}  // namespace fault

using fault::Op;

int doOpenRead(const std::string& path, sys::Handle& h, sys::Kind& kind) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  return sys::openRead(path, h, kind);
}
int doCreate(const std::string& path, unsigned permissions, sys::Handle& h) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  fault::change();
  return sys::createExclusive(path, permissions, h);
}
int doRead(sys::Handle h, char* buffer, std::size_t size, std::size_t& got) {
  int err;
  if (fault::hit(Op::Read, err)) return err;
  return sys::read(h, buffer, size, got);
}
int doWrite(sys::Handle h, const std::string_view* pieces, std::size_t count, std::size_t& put) {
  int err;
  if (fault::hit(Op::Write, err)) return err;
  fault::change();
  return sys::writeSome(h, pieces, count, put);
}
int doSync(sys::Handle h) {
  int err;
  if (fault::hit(Op::Sync, err)) return err;
  fault::change();
  return sys::sync(h);
}
int doSyncFileSystem(sys::Handle h) {
  int err;
  if (fault::hit(Op::Sync, err)) return err;
  fault::change();
  return sys::syncFileSystem(h);
}
int doClose(sys::Handle h) {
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
  fault::change();
  return sys::rename(from, to);
}
int doUnlink(const std::string& path) {
  int err;
  if (fault::hit(Op::Unlink, err)) return err;
  fault::change();
  return sys::unlink(path);
}
int doLink(const std::string& from, const std::string& to) {
  int err;
  if (fault::hit(Op::Link, err)) return err;
  fault::change();
  return sys::link(from, to);
}
int doMakeDir(const std::string& path) {
  int err;
  if (fault::hit(Op::Open, err)) return err;
  fault::change();
  return sys::makeDir(path);
}
int doRemoveDir(const std::string& path) {
  int err;
  if (fault::hit(Op::Unlink, err)) return err;
  fault::change();
  return sys::removeDir(path);
}
int doRenameNoReplace(const std::string& from, const std::string& to) {
  int err;
  if (fault::hit(Op::Rename, err)) return err;
  fault::change();
  return sys::renameNoReplace(from, to);
}

int writePieces(sys::Handle h, std::vector<std::string_view> pieces) {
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

}  // namespace vh::fs
