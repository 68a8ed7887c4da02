#pragma once
// The file system as the game files see it. Paths are UTF-8 text and may use either
// separator; game files name them the Windows way ("Loc\Eng\names.txt"). A game folder
// copied from Windows keeps mixed letter case ("loc/eng/Names.TXT"), so when an exact
// path does not exist each part is looked up without regard to ASCII letter case.
//
// The writing side (the safe write and the write batch) is in safewrite.h, included
// at the end of this header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// A short Russian reason for an errno value, for messages to the user.
std::string ioReason(int err);

namespace fs {

// Both separators turned into '/'.
std::string native(std::string_view path);
// The path as it exists on disk: the exact path when it exists, otherwise each part
// matched case-blind; parts that match nothing are kept as given.
std::string resolve(std::string_view path);

// While one lives on this thread, the case-blind look-up of a name that does not exist
// exactly lists each folder once and reuses that listing. For operations that create
// many files and folders in a few folders: each new name would otherwise cost a pass
// over its folder. A name that appears meanwhile in other letter case is not seen;
// names that exist exactly are found as always.
class FolderListingCache {
 public:
  FolderListingCache();
  ~FolderListingCache();
  FolderListingCache(const FolderListingCache&) = delete;
  FolderListingCache& operator=(const FolderListingCache&) = delete;

 private:
  FolderListingCache* outer_;
};

bool exists(std::string_view path);
// True when the path itself is a symbolic link or another reparse point (whatever it points to).
bool isLink(std::string_view path);
bool isFile(std::string_view path);
bool isDir(std::string_view path);

struct Entry {
  std::string name;
  bool directory = false;
  bool regular = false;   // a regular file (or a link to one)
  bool link = false;      // the entry itself is a link (directory and regular tell what it leads to)
  bool readOnly = false;  // the owner may not write
  bool unreadable = false;  // this process may not read it (by its permission bits; never set on Windows)
  bool hidden = false;    // the name begins with "."
  bool system = false;    // never set on this system
  bool archive = false;   // never set on this system
};
// The entries of one folder ("." and ".." left out), in no particular order. The
// program's own temporary and staging names (see isScratchName) are left out too.
// Returns false when the folder cannot be listed.
bool list(std::string_view folder, std::vector<Entry>& out);
// Only the names of a folder's entries: one pass over the folder, nothing looked up per
// entry. Everything is listed, the program's own temporary names included.
bool listNames(std::string_view folder, std::vector<std::string>& out);

// ---- Folders, deletions and moves -------------------------------------------------
// Each refuses (false, error gets the reason) a path that a WriteArea forbids: see below.

bool createDir(std::string_view path, std::string* error = nullptr);   // one level; the parent must exist
bool createDirs(std::string_view path, std::string* error = nullptr);  // with every missing parent
bool removeEmptyDir(std::string_view path, std::string* error = nullptr);
// Removes a file or a link (never what a link leads to); never a folder.
bool removeFile(std::string_view path, std::string* error = nullptr);
// Renames a file only while nothing has the target's name.
bool renameFile(std::string_view from, std::string_view to);

// True when both paths exist and name the same file or folder on disk (through the
// case-blind resolution, a link or a letter-case-blind file system).
bool sameFile(std::string_view a, std::string_view b);
// The path with its folder part resolved and its own name kept as given: where a file
// of exactly that name goes (resolve() would land on an existing file whose name
// differs only in letter case).
std::string literalTarget(std::string_view path);
// Whether anything (a dangling link too) has exactly that name, folder part resolved, as
// the file system itself answers: on one that ignores letter case a name differing only
// in case is the same name. The question before a move or a new file takes a name, which
// exists() would answer with a different file of a similar name.
bool occupied(std::string_view path);
// Moves a file or folder to exactly the name given (folder part resolved), replacing
// an existing file there. A name that differs from the source only in letter case is
// reached through a temporary name, so that the source is never mistaken for the
// target. On failure error gets a reason.
bool moveTo(std::string_view from, std::string_view to, std::string* error = nullptr);

// Moves that are undone together: an operation that moves many files (a unit's rename)
// either completes or puts everything back. A file that a move replaces is kept aside under
// a hidden name until commit() (it is back in place after rollback()); folders made are
// removed and folders removed are made again by rollback(). The destructor rolls back what
// was not committed.
class MoveJournal {
 public:
  MoveJournal() = default;
  ~MoveJournal();
  MoveJournal(const MoveJournal&) = delete;
  MoveJournal& operator=(const MoveJournal&) = delete;

  // As moveTo; replaces an existing file at `to` only with replace set (else refused).
  bool move(std::string_view from, std::string_view to, bool replace, std::string* error = nullptr);
  bool makeDir(std::string_view path, std::string* error = nullptr);
  bool removeDir(std::string_view path, std::string* error = nullptr);
  // Deletes the files kept aside; the moves stay.
  void commit();
  // Undoes every step in reverse order; false when something could not be put back
  // (what is listed in notRestored()).
  bool rollback();
  const std::vector<std::string>& notRestored() const { return notRestored_; }

 private:
  struct Step {
    enum Kind { Move, MadeDir, RemovedDir } kind;
    std::string from, to, aside;  // a Move's source and target, and the replaced file kept aside
  };
  std::vector<Step> steps_;
  std::vector<std::string> notRestored_;
  std::vector<std::string> swept_;  // folders moved into, their crash leftovers removed
};

// ---- Where writes may go ----------------------------------------------------------
// While a WriteArea lives on this thread, every write, move, deletion and new folder
// must lie below one of its folders (the game folder, a mod folder), and no folder it
// passes through below that folder may be a link: a linked or missing part, a ".." or a
// path outside every area folder is refused with a reason that names the part. The area
// folders themselves may be links. Areas nest; without one nothing is checked (the file
// a user chose in a dialog).
class WriteArea {
 public:
  explicit WriteArea(std::string_view folder);
  WriteArea(std::string_view folder, std::string_view second);
  ~WriteArea();
  WriteArea(const WriteArea&) = delete;
  WriteArea& operator=(const WriteArea&) = delete;

 private:
  friend struct AreaAccess;
  std::vector<std::string> roots_;  // resolved, with a closing '/'
  std::vector<std::string> checked_;  // folders found link-free, with a closing '/'
  WriteArea* outer_;
};
// Why a write, move or deletion of path is refused under the active areas: "" when it
// is allowed (or no area is active). A path whose own last part is a link is allowed:
// the link itself is replaced or removed, never followed.
std::string areaProblem(std::string_view path);
// The first part of path below folder that is a link (a folder or a file), or "" when
// there is none. For copies that must not read through links (a mod's files).
std::string linkBelow(std::string_view folder, std::string_view path);

// ---- The program's own temporary names ----------------------------------------------
// Temporary files, backups in the making, staging folders and files moved aside are
// hidden (they begin with ".") and carry the id of the process that made them, so that
// two processes never take each other's. A name of a process that no longer runs is a
// leftover (of a crash): the next write into its folder removes it.
bool isScratchName(std::string_view name);
// A fresh name of ours in folder for a file named name, of a kind ("tmp", "bak", "new",
// "mov", "del"), unique in this process.
std::string scratchName(std::string_view folder, std::string_view name, std::string_view kind);
// Removes the leftovers of dead processes among names (the entries of folder); a moved-
// aside file ("mov") goes back to its own name when that is free.
void sweepLeftovers(const std::string& folder, const std::vector<std::string>& names);
void sweepLeftovers(const std::string& folder);

// ---- An advisory lock --------------------------------------------------------------
// A lock file that one process at a time holds (released by the system when the process
// ends, however it ends). The holder writes its name into the file.
class FileLock {
 public:
  enum class Result { Taken, Busy, Unavailable };
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Busy: another holds it (holder() tells its name when it wrote one). Unavailable: the
  // lock file cannot be made (a read-only folder), reason() says why.
  Result take(const std::string& path, const std::string& holderName);
  void release();
  bool held() const { return handle_ != -1; }
  const std::string& holder() const { return holder_; }
  const std::string& reason() const { return reason_; }

 private:
  std::intptr_t handle_ = -1;
  std::string path_, holder_, reason_;
};
// Who this process is, for a lock's holder name: user, machine and process id.
std::string processDescription();

// ---- Reading ----------------------------------------------------------------------
// Only regular files are read (a link to one is fine). A folder, FIFO, device or socket,
// or a link to one, is refused with a reason that names what it is; it is never opened in
// a way that could block or read without end.

// The whole file as raw bytes. On failure error gets a reason.
bool readAll(std::string_view path, std::string& out, std::string* error = nullptr);

// A regular file read in chunks.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool open(std::string_view path, std::string* error = nullptr);
  // The same for a path that a folder listing has just shown as a regular file: opened
  // without a look at the name first (the kind is still checked on the open file).
  bool openListed(std::string_view path, std::string* error = nullptr);
  // Up to size bytes; 0 at the end; -1 on a read error (error gets the reason).
  long long read(char* buffer, std::size_t size, std::string* error = nullptr);
  // False (error gets the reason) when the system reports a failure at the close.
  bool close(std::string* error = nullptr);
  bool isOpen() const;

 private:
  std::intptr_t handle_ = -1;
};

// ---- Fault injection ----------------------------------------------------------------
// Tests make one file operation fail to show that no single failure loses data, or stop
// the process at one to show that no crash does. Every open, read, write, sync, close,
// rename, unlink and link of the reading and writing paths is counted; an armed fault
// makes the nth call of one kind fail (without doing it) with the given errno value.
namespace fault {
enum class Op { Open, Read, Write, Sync, Close, Rename, Unlink, Link };
inline constexpr int kOpCount = 8;
const char* name(Op op);
// Arms a fault for the nth call of op (1: the next one) and restarts every count.
void failNth(Op op, long n, int err = 5 /* EIO */);
// The process ends at once (exit status kCrashStatus, nothing cleaned up, no destructor
// run) instead of making the nth call that changes the disk: a creation, write, sync,
// rename, unlink, link, or a folder made or removed. Restarts every count.
inline constexpr int kCrashStatus = 86;
void crashAt(long n);
// Calls that changed the disk since the last reset, failNth or crashAt.
long changes();
// Disarms any fault and restarts every count.
void reset();
// Calls of op since the last reset or failNth.
long calls(Op op);
}  // namespace fault

// The folder part of a path with its closing separator ("" when there is none):
// everything up to and including the last '\' or '/'.
std::string folderOf(std::string_view path);
// The last part of a path.
std::string fileNameOf(std::string_view path);

}  // namespace fs
}  // namespace vh

#include "platform/safewrite.h"
