// The safe write of one file: a hidden temporary file of this process, synced, then the
// backup made without taking the target away, then one rename onto the target.
#include <cerrno>
#include <memory>

#include "platform/cp1251.h"
#include "platform/fs_internal.h"

namespace vh::fs {

using sys::Handle;
using sys::kNoHandle;

namespace {

constexpr std::size_t kCopyChunk = 1 << 18;
// Small writes are gathered up to this size before they go to the system.
constexpr std::size_t kWriteBuffer = 1 << 16;


// A file system without hard links (FAT, some network shares) answers a link with one of these.
bool noLinksHere(int err) {
  return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

}  // namespace

int copyBytes(const std::string& from, const std::string& to, unsigned permissions) {
  Handle in = kNoHandle, out = kNoHandle;
  sys::Kind kind;
  if (int err = doOpenRead(from, in, kind)) return err == sys::kNotRegular ? EINVAL : err;
  int err = doCreate(to, permissions, out);
  std::unique_ptr<char[]> chunk(new char[kCopyChunk]);
  while (!err) {
    std::size_t got = 0;
    if ((err = doRead(in, chunk.get(), kCopyChunk, got)) || got == 0) break;
    err = writePieces(out, {std::string_view(chunk.get(), got)});
  }
  if (!err) err = doSync(out);
  if (out != kNoHandle) {
    int closed = doClose(out);
    if (!err) err = closed;
    if (err) doUnlink(to);
  }
  doClose(in);
  return err;
}

// Steps 3 and 4 of the contract for a finished, synced and closed temporary file.
bool putInPlace(const std::string& target, const std::string& temporary, const std::string& backup,
                unsigned permissions, WriteFailure& failure) {
  // A backup that is the target's own second name already (a save that failed after its
  // backup step) holds the old content: a rename of one name of a file onto another does nothing.
  if (!backup.empty() && sys::present(target) && !sys::sameEntry(target, backup)) {
    // The old file gets a second name first; the target keeps its own all along.
    const std::string making = scratchName(folderOf(backup), fileNameOf(backup), "bak");
    int err = doLink(target, making);
    if (err && noLinksHere(err)) err = copyBytes(target, making, permissions);
    if (!err) {
      err = doRename(making, backup);
      if (err) doUnlink(making);
    }
    releaseScratch(making);
    if (err) {
      doUnlink(temporary);
      releaseScratch(temporary);
      failure = failureOf(WriteFailure::Step::Backup, target, ioReason(err));
      failure.temporary = temporary;
      return false;
    }
  }
  int err = doRename(temporary, target);
  if (err) doUnlink(temporary);
  releaseScratch(temporary);
  if (err) {
    failure = failureOf(WriteFailure::Step::Replace, target, ioReason(err));
    failure.temporary = temporary;
    return false;
  }
  return true;
}

SafeWriter::~SafeWriter() { discard(); }

bool SafeWriter::fail(WriteFailure::Step step, const std::string& path, int err) {
  const std::string temporary = temporary_;
  discard();
  failed_ = true;
  failure_ = failureOf(step, path, ioReason(err));
  failure_.temporary = temporary;
  return false;
}

bool SafeWriter::refuse(WriteFailure::Step step, const std::string& path, std::string reason) {
  failed_ = true;
  failure_ = failureOf(step, path, std::move(reason));
  return false;
}

void SafeWriter::discard() {
  if (handle_ != kNoHandle) doClose(handle_);
  handle_ = kNoHandle;
  if (!temporary_.empty()) {
    doUnlink(temporary_);
    releaseScratch(temporary_);
  }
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
  if (target_.empty() || isSeparator(target_.back())) return refuse(WriteFailure::Step::Target, target_, ioReason(EISDIR));
  // Never through a folder link, never outside the folders being written (a batch has
  // looked at the folder once for all its files).
  const std::string folder = folderOf(target_);
  if (batch_) {
    if (!batch_->last_.problem.empty()) return refuse(WriteFailure::Step::Target, target_, batch_->last_.problem);
  } else if (std::string problem = areaProblem(target_); !problem.empty()) {
    return refuse(WriteFailure::Step::Target, target_, problem);
  }
  // A new file in a folder that the batch made is written under its own name: the folder
  // is hidden until the commit, and no one else's file can be in it.
  inFolderMade_ = madeRoot_ != WriteBatch::kNotMade && !targetPresent;
  // The backup only matters when there is an old file to keep; a name not found as given
  // is looked up case-blind only then.
  bool backupPresent = false;
  backup_ = options.backup.empty() ? std::string()
            : targetPresent        ? resolveName(options.backup, backupPresent)
                                   : native(options.backup);
  if (backup_ == target_)
    return refuse(WriteFailure::Step::Target, target_, "имя резервного файла совпадает с именем самого файла");

  sys::Info info;
  if (targetPresent)
    if (int err = sys::examine(target_, info)) return refuse(WriteFailure::Step::Target, target_, ioReason(err));
  if (info.kind != sys::Kind::Missing && info.kind != sys::Kind::Regular)
    return refuse(WriteFailure::Step::Target, target_, kindReason(info.kind, info.link));
  // A read-only file is one the user asked to keep as it is, whatever the folder allows.
  if (info.kind == sys::Kind::Regular && info.readOnly) return refuse(WriteFailure::Step::Target, target_, ioReason(EACCES));
  permissions_ = info.kind == sys::Kind::Regular ? info.permissions : 0666;
  if (!backup_.empty()) {
    std::string refused = notRegularReason(backup_);
    if (refused.empty() && !batch_) refused = areaProblem(backup_);
    if (!refused.empty()) return refuse(WriteFailure::Step::Target, backup_, refused);
  }

  // What crashed writers left in this folder goes first (a batch does it as it lists the folder).
  if (!batch_) sweepLeftovers(folder);
  int err = EEXIST;
  std::string temporary;
  for (int attempt = 0; attempt < 10 && err == EEXIST; ++attempt) {
    temporary = inFolderMade_ ? target_ : scratchName(folder, fileNameOf(target_), "tmp");
    err = doCreate(temporary, permissions_, handle_);
    if (inFolderMade_) break;
  }
  if (err) {
    handle_ = kNoHandle;
    return refuse(WriteFailure::Step::Temporary, temporary, ioReason(err));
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
    const std::string* found = Listings::lookup(*place.names, name);
    std::string real = place.real + (found ? *found : name);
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
      batch_->files_.push_back({std::move(target_), std::move(temporary_), std::move(backup_), permissions_});
    }
    temporary_.clear();
    batch_->wrote(written_);
    return true;
  }
  std::string temporary = std::move(temporary_);
  temporary_.clear();
  if (!putInPlace(target_, temporary, backup_, permissions_, failure_)) {
    failed_ = true;
    return false;
  }
  return true;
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

}  // namespace vh::fs
