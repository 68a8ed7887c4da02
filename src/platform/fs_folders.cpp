// Folders made and removed, files deleted and moved, and moves undone together; each
// checked against the active WriteArea first.
#include <algorithm>
#include <cerrno>

#include "platform/fs_internal.h"

namespace vh::fs {
namespace {

bool refused(const std::string& problem, std::string* error) {
  if (problem.empty()) return false;
  if (error) *error = problem;
  return true;
}

bool failed(int err, std::string* error) {
  if (error) *error = ioReason(err);
  return false;
}

bool isDirectory(const std::string& p) {
  sys::Info info;
  return sys::examine(p, info) == 0 && info.kind == sys::Kind::Directory;
}

// Makes the folder, and its parents only when the system says one is missing: a copy into
// a new folder below existing ones then costs one call.
int makeDirs(const std::string& p) {
  int err = doMakeDir(p);
  if (err == 0) return 0;
  if (err == EEXIST) return isDirectory(p) ? 0 : EEXIST;
  if (err != ENOENT) return err;
  std::size_t sep = p.find_last_of("\\/");
  if (sep == std::string::npos || sep == 0 || (sep == 2 && p[1] == ':')) return err;
  if (int parent = makeDirs(p.substr(0, sep))) return parent;
  err = doMakeDir(p);
  return err == EEXIST && isDirectory(p) ? 0 : err;
}

// A rename onto a name that differs only in letter case, on a file system that ignores
// it: through a hidden name of ours, so that the rename really happens.
int renameCase(const std::string& src, const std::string& dst) {
  const std::string step = scratchName(folderOf(dst), fileNameOf(dst), "mov");
  int err = doRename(src, step);
  if (!err && (err = doRename(step, dst))) doRename(step, src);  // back under its old name
  releaseScratch(step);
  return err;
}

bool sameObject(const std::string& src, const std::string& dst) {
  return !sys::kRenamesCaseInOneStep && src != dst && sys::sameEntry(src, dst);
}

}  // namespace

bool createDir(std::string_view path, std::string* error) {
  const std::string p = withoutClosing(resolve(path));
  if (refused(areaProblem(p), error)) return false;
  int err = doMakeDir(p);
  return err == 0 || failed(err, error);
}

bool createDirs(std::string_view path, std::string* error) {
  const std::string p = withoutClosing(resolve(path));
  if (p.empty()) return failed(ENOENT, error);
  if (refused(areaProblem(withClosing(p) + "."), error)) return false;
  int err = makeDirs(p);
  return err == 0 || failed(err, error);
}

bool removeEmptyDir(std::string_view path, std::string* error) {
  const std::string p = withoutClosing(resolve(path));
  if (refused(areaProblem(p), error)) return false;
  int err = doRemoveDir(p);
  return err == 0 || failed(err, error);
}

bool removeFile(std::string_view path, std::string* error) {
  const std::string p = resolve(path);
  if (refused(areaProblem(p), error)) return false;
  sys::Info info;
  if (sys::examine(p, info) == 0 && info.kind == sys::Kind::Directory && !info.link) return failed(EISDIR, error);
  int err = doUnlink(p);
  return err == 0 || failed(err, error);
}

bool renameFile(std::string_view from, std::string_view to) {
  const std::string src = resolve(from);
  const std::string dst = resolve(to);
  if (!sys::present(src) || !areaProblem(src).empty() || !areaProblem(dst).empty()) return false;
  if (dst == src) return true;
  // Windows refuses to rename onto an existing file; the backup rules rely on that.
  if (sys::present(dst)) return false;
  return doRenameNoReplace(src, dst) == 0;
}

bool moveTo(std::string_view from, std::string_view to, std::string* error) {
  const std::string src = resolve(from);
  const std::string dst = literalTarget(to);
  if (refused(areaProblem(src), error) || refused(areaProblem(dst), error)) return false;
  if (!sys::present(src)) return failed(ENOENT, error);
  if (src == dst) return true;
  int err = sameObject(src, dst) ? renameCase(src, dst) : doRename(src, dst);
  return err == 0 || failed(err, error);
}

// ---- Moves undone together -----------------------------------------------------------

MoveJournal::~MoveJournal() {
  if (!steps_.empty()) rollback();
}

bool MoveJournal::move(std::string_view from, std::string_view to, bool replace, std::string* error) {
  const std::string src = resolve(from);
  const std::string dst = literalTarget(to);
  if (refused(areaProblem(src), error) || refused(areaProblem(dst), error)) return false;
  if (!sys::present(src)) return failed(ENOENT, error);
  if (src == dst) return true;
  // What a crash left where files now go is removed first (once per folder).
  const std::string folder = folderOf(dst);
  if (std::find(swept_.begin(), swept_.end(), folder) == swept_.end()) {
    sweepLeftovers(folder);
    swept_.push_back(folder);
  }
  if (sameObject(src, dst)) {
    if (int err = renameCase(src, dst)) return failed(err, error);
    steps_.push_back({Step::Move, src, dst, {}});
    return true;
  }
  std::string aside;
  if (sys::present(dst)) {
    if (!replace) return failed(EEXIST, error);
    // The file it replaces stays under a hidden name until the journal is committed.
    aside = scratchName(folderOf(dst), fileNameOf(dst), "del");
    if (int err = doRename(dst, aside)) {
      releaseScratch(aside);
      return failed(err, error);
    }
  }
  if (int err = doRenameNoReplace(src, dst)) {
    if (!aside.empty()) {
      doRename(aside, dst);
      releaseScratch(aside);
    }
    return failed(err, error);
  }
  steps_.push_back({Step::Move, src, dst, aside});
  return true;
}

bool MoveJournal::makeDir(std::string_view path, std::string* error) {
  const std::string p = withoutClosing(resolve(path));
  if (refused(areaProblem(p), error)) return false;
  if (int err = doMakeDir(p)) return failed(err, error);
  steps_.push_back({Step::MadeDir, {}, p, {}});
  return true;
}

bool MoveJournal::removeDir(std::string_view path, std::string* error) {
  const std::string p = withoutClosing(resolve(path));
  if (refused(areaProblem(p), error)) return false;
  if (int err = doRemoveDir(p)) return failed(err, error);
  steps_.push_back({Step::RemovedDir, {}, p, {}});
  return true;
}

void MoveJournal::commit() {
  for (const Step& s : steps_)
    if (!s.aside.empty()) {
      doUnlink(s.aside);
      releaseScratch(s.aside);
    }
  steps_.clear();
}

bool MoveJournal::rollback() {
  notRestored_.clear();
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    const Step& s = *it;
    int err = 0;
    switch (s.kind) {
      case Step::Move:
        err = sameObject(s.to, s.from) ? renameCase(s.to, s.from) : doRenameNoReplace(s.to, s.from);
        if (!err && !s.aside.empty()) err = doRenameNoReplace(s.aside, s.to);
        // A replaced file that could not go back stays held: no sweep of this process takes it.
        if (!err && !s.aside.empty()) releaseScratch(s.aside);
        if (err) notRestored_.push_back(s.from);
        break;
      case Step::MadeDir:
        if ((err = doRemoveDir(s.to))) notRestored_.push_back(s.to);
        break;
      case Step::RemovedDir:
        if ((err = doMakeDir(s.to)) && err != EEXIST) notRestored_.push_back(s.to);
        break;
    }
  }
  steps_.clear();
  return notRestored_.empty();
}

}  // namespace vh::fs
