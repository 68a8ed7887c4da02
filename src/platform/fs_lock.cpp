// The advisory lock file and the name its holder writes into it.
#include <cerrno>

#include "platform/fs_internal.h"

namespace vh::fs {

FileLock::~FileLock() { release(); }

FileLock::Result FileLock::take(const std::string& path, const std::string& holderName) {
  // Any lock this object already holds is let go first, so a second take never leaves an earlier
  // handle open.
  release();
  holder_.clear();
  reason_.clear();
  const std::string p = resolve(path);
  sys::Handle h = sys::kNoHandle;
  int err = sys::lockTake(p, h);
  // Another process holds the lock: holder_ gets the name written in the file, with closing line
  // ends trimmed.
  if (err == EBUSY) {
    sys::lockRead(p, holder_);
    while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == '\r')) holder_.pop_back();
    return Result::Busy;
  }
  if (err) {
    reason_ = ioReason(err);
    return Result::Unavailable;
  }
  handle_ = h;
  path_ = p;
  holder_ = holderName;
  // The name goes into the file for a later Busy taker to read; a failed write is not reported and
  // the lock stays taken.
  sys::lockWrite(h, holderName + "\n");
  return Result::Taken;
}

void FileLock::release() {
  if (handle_ == sys::kNoHandle) return;
  sys::lockRelease(handle_, path_);
  handle_ = sys::kNoHandle;
  path_.clear();
}

std::string processDescription() {
  std::string who = sys::userName();
  const std::string machine = sys::machineName();
  // For example "user@host, процесс 42"; the "@" appears only when a user name is known.
  if (!machine.empty()) who += (who.empty() ? "" : "@") + machine;
  if (!who.empty()) who += ", ";
  return who + "процесс " + std::to_string(sys::processId());
}

}  // namespace vh::fs
