// The write batch: many files synced at once, new folders staged under hidden names and
// put in place whole.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/cp1251.h"
#include "platform/fs_internal.h"

namespace vh::fs {

using sys::Handle;
using sys::kNoHandle;

const std::string& WriteBatch::resolvedFolder(const std::string& folder) {
  auto [it, fresh] = resolvedFolders_.try_emplace(folder);
  if (fresh) it->second = located(folder);
  return it->second;
}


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
  // Never into or through a folder link, never outside the folders being written.
  if (!madeHere(base))
    if (std::string problem = areaProblem(base + "."); !problem.empty()) {
      failure_ = failureOf(WriteFailure::Step::Target, withoutClosing(base), problem);
      return false;
    }
  if (missing.empty()) return true;
  if (!withParents && missing.size() > 1) return failed(base + missing.back(), ENOENT);

  std::size_t root = madeIn(base);
  auto remember = [&](const std::string& made) {
    madeFolders_.emplace(asciiUpper(withClosing(made)), std::make_pair(withClosing(made), root));
    listings_.assumeEmpty(withClosing(made));  // known to hold nothing yet
  };
  std::string made;
  if (root != kNotMade) {
    made = withoutClosing(base);
  } else {
    // The outermost new folder has a hidden name of its own until the commit.
    const std::string& leaf = missing.back();
    const std::string place = base + leaf;
    namesOf(base);  // what crashed writers left beside it goes first
    int err = EEXIST;
    for (int n = 1; n <= 10 && err == EEXIST; ++n) {
      made = scratchName(base, leaf, "new");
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


void WriteBatch::dropMade(std::size_t i) {
  removeTree(made_[i].temporary);
  releaseScratch(made_[i].temporary);
}

const WriteBatch::Place& WriteBatch::placeOf(const std::string& folder) {
  if (last_.names && folder == last_.given) return last_;
  last_.given = folder;
  last_.real = resolvedFolder(folder);
  last_.names = &namesOf(last_.real);
  last_.made = madeIn(last_.real);
  if (last_.made != kNotMade) {
    last_.problem.clear();  // only the batch writes below a folder it made
  } else {
    auto [it, fresh] = problems_.try_emplace(last_.real);
    if (fresh) it->second = areaProblem(last_.real + ".");
    last_.problem = it->second;
  }
  return last_;
}

FolderNames& WriteBatch::namesOf(const std::string& folder) {
  bool fresh = false;
  FolderNames& names = listings_.of(folder, &fresh);
  if (fresh) {
    std::vector<std::string> ours;
    for (const auto& [upper, name] : names)
      if (name[0] == '.' && isScratchName(name)) ours.push_back(name);
    if (!ours.empty()) {
      sweepLeftovers(folder, ours);
      for (const std::string& n : ours) names.erase(asciiUpper(n));
    }
  }
  return names;
}

bool WriteBatch::holds(std::string_view path) {
  const std::string given = native(path);
  const std::string name = fileNameOf(given);
  if (name.empty()) return false;
  const Place& place = placeOf(given.substr(0, given.size() - name.size()));
  return place.names->count(asciiUpper(name)) != 0;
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
  for (const File& f : files_) {
    doUnlink(f.temporary);
    releaseScratch(f.temporary);
  }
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
  problems_.clear();
  listings_.clear();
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
    if (!putInPlace(f.target, f.temporary, f.backup, f.permissions, failure_)) {
      for (std::size_t j = i + 1; j < files_.size(); ++j) {
        doUnlink(files_[j].temporary);
        releaseScratch(files_[j].temporary);
      }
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
    releaseScratch(m.temporary);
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

}  // namespace vh::fs
