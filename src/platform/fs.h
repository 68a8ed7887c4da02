#pragma once
// The file system as the game files see it. Paths are UTF-8 text and may use either
// separator; game files name them the Windows way ("Loc\Eng\names.txt"). A game folder
// copied from Windows keeps mixed letter case ("loc/eng/Names.TXT"), so when an exact
// path does not exist each part is looked up without regard to ASCII letter case.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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
// True when the path itself is a symbolic link (whatever it points to).
bool isLink(std::string_view path);
bool isFile(std::string_view path);
bool isDir(std::string_view path);

struct Entry {
  std::string name;
  bool directory = false;
  bool regular = false;   // a regular file (or a link to one)
  bool readOnly = false;  // the owner may not write
  bool hidden = false;    // the name begins with "."
  bool system = false;    // never set on this system
  bool archive = false;   // never set on this system
};
// The entries of one folder ("." and ".." left out), in no particular order.
// Returns false when the folder cannot be listed.
bool list(std::string_view folder, std::vector<Entry>& out);
// Only the names of a folder's entries: one pass over the folder, nothing looked up per entry.
bool listNames(std::string_view folder, std::vector<std::string>& out);

bool createDir(std::string_view path);      // one level; the parent must exist
bool createDirs(std::string_view path);     // with every missing parent
bool removeEmptyDir(std::string_view path);
bool removeFile(std::string_view path);
bool renameFile(std::string_view from, std::string_view to);

// True when both paths exist and name the same file or folder on disk (through the
// case-blind resolution, a link or a letter-case-blind file system).
bool sameFile(std::string_view a, std::string_view b);
// The path with its folder part resolved and its own name kept as given: where a file
// of exactly that name goes (resolve() would land on an existing file whose name
// differs only in letter case).
std::string literalTarget(std::string_view path);
// Moves a file or folder to exactly the name given (folder part resolved), replacing
// an existing file there. A name that differs from the source only in letter case is
// reached through a temporary name, so that the source is never mistaken for the
// target. On failure error gets a reason.
bool moveTo(std::string_view from, std::string_view to, std::string* error = nullptr);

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

// ---- Safe writing -------------------------------------------------------------------
// Every file the program writes goes through one path. For each file, in this order:
//  1. A stale temporary file left by an earlier failure is removed (never followed if a link).
//  2. The temporary file is created beside the target, exclusively and without following a
//     link, so a planted link or hard link is never written through.
//  3. The bytes are written, flushed and synced to the disk (WriteBatch: see below).
//  4. With a backup name, an existing target is renamed to the backup (replacing an older
//     backup in one step). Without one the target is replaced directly. The old file is never
//     deleted unless its backup holds it.
//  5. The temporary file is renamed onto the target.
// A failure at any step leaves the target as it was and removes the temporary file; a failed
// final rename puts the backup back under the target's name. The target must be a regular file
// (or a link to one, which is replaced, not written through) or not exist yet; a read-only
// target is refused. The new file keeps the permissions of the file it replaces.

struct WriteOptions {
  // Where the previous file goes; empty: no backup is kept. Must differ from the target.
  std::string backup;
  // The temporary file; empty: the target's path followed by ".tmp".
  std::string temporary;
};

struct WriteFailure {
  enum class Step {
    None,       // no failure
    Target,     // the target (or the backup name) is not a writable regular file
    Temporary,  // creating, writing, syncing or closing the temporary file
    Backup,     // renaming the old file to its backup name
    Replace,    // renaming the temporary file onto the target
    Source,     // reading the file a copy is made from
  };
  Step step = Step::None;
  std::string path;    // the file the failed step was about (a temporary, target or backup)
  std::string reason;  // a short reason for the user
  // After a failed Replace whose backup could not be put back: the target is missing and
  // its previous content is in the backup.
  bool onlyInBackup = false;
};

class WriteBatch;
// A folder's file names, by their upper-cased form.
using FolderNames = std::unordered_map<std::string, std::string>;

// A file written in chunks (for copies of any size) with the contract above.
// Nothing is visible under the target's name before commit(); the destructor discards.
class SafeWriter {
 public:
  SafeWriter() = default;
  // With a batch, commit() closes the finished temporary file and hands it to the batch,
  // whose own commit syncs and renames it with the others.
  explicit SafeWriter(WriteBatch* batch) : batch_(batch) {}
  ~SafeWriter();
  SafeWriter(const SafeWriter&) = delete;
  SafeWriter& operator=(const SafeWriter&) = delete;

  // Steps 1 and 2. False when the target cannot be written (see failure()).
  bool open(std::string_view target, const WriteOptions& options = {});
  bool write(std::string_view bytes);
  bool write(const std::vector<std::string_view>& pieces);
  // Steps 3 to 5 (3 only, without a batch's sync, when the writer belongs to a batch).
  bool commit();
  // Removes the temporary file; the target stays as it was.
  void discard();
  const WriteFailure& failure() const { return failure_; }

 private:
  bool fail(WriteFailure::Step step, const std::string& path, int err);
  bool flushBuffer();
  // The target's name as the file system has it; present tells whether something has that name.
  // With a batch, madeRoot tells the batch's outermost made folder that the target's folder
  // lies in, if any, and names the batch's names of that folder.
  std::string resolveName(std::string_view path, bool& present, std::size_t* madeRoot = nullptr,
                          FolderNames** names = nullptr) const;

  WriteBatch* batch_ = nullptr;
  std::intptr_t handle_ = -1;
  std::string target_, temporary_, backup_;
  bool inFolderMade_ = false;  // the batch made the target's folder: no temporary name needed
  std::size_t madeRoot_ = 0;   // then the batch's outermost made folder it lies in
  FolderNames* batchNames_ = nullptr;  // the batch's names of the target's folder, told of the file at commit
  unsigned permissions_ = 0;
  bool failed_ = false;
  std::string buffer_;
  std::size_t written_ = 0;  // bytes handed to the system so far
  WriteFailure failure_;
};

// Many files written with one sync: each file is still written to its own temporary file,
// synced before its rename and renamed into place with its own backup step, but the sync is
// one sync of each file system involved instead of one per file (a copy of thousands of small
// files would otherwise spend most of its time waiting for the disk). Files whose writer
// committed into the batch are put in place by commit(), in the order they were committed.
// A folder the batch makes (makeFolder) is itself the temporary: it is made under a hidden
// name beside its place, files go into it under their own names, and the commit renames the
// whole folder into place after the sync (one rename instead of one per file; nothing of it
// is visible before). The destructor discards whatever was not put in place.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // One sync, then the backup step and the rename of each file. On a failure the files
  // already in place stay (each is complete), the failing file's target is put back as it
  // was and the remaining temporary files are removed.
  bool commit();
  void discard();
  // Files and new folders waiting to be put in place (an empty new folder counts too).
  std::size_t pending() const { return files_.size() + madeFiles_ + made_.size(); }
  // How many files the last commit put in place.
  std::size_t placed() const { return placed_; }
  const WriteFailure& failure() const { return failure_; }

  // Makes the folder for files of this batch, with its missing parents when withParents.
  // A folder already there is used as it is. False (with the reason in failure()) when the
  // folder cannot be made, or something that is not a folder has its name.
  bool makeFolder(std::string_view folder, bool withParents = true);
  // Whether the folder is there, or made by this batch.
  bool hasFolder(std::string_view folder);
  // Whether a file of the path's name (letter case ignored) is in its folder: as the
  // batch's one listing of the folder showed it, or written by the batch since.
  bool holds(std::string_view path);

 private:
  friend class SafeWriter;
  // A file to put in place. New files in folders the batch made need no record: they are
  // in place once their folder is (see Made).
  struct File {
    std::string target, temporary, backup;
  };
  // An outermost folder the batch made: where it goes, the hidden name it has until the
  // commit, and how many new files were written into it and below.
  struct Made {
    std::string place, temporary;
    std::size_t files = 0;
  };
  static constexpr std::size_t kNotMade = static_cast<std::size_t>(-1);
  class Flusher;
  // Called by a committed writer: enough written since the last sync starts one in the
  // background (see Flusher).
  void wrote(std::uint64_t bytes);
  // Ends the background sync; the first error it reported (0: none).
  int stopFlusher();
  bool holdsDevice(std::uint64_t device) const;
  using Names = FolderNames;
  // A folder that files are written to: as the file system has it now, its listing (one per
  // folder for the batch, with the names used since), and whether the batch made it. The
  // folder of the last file is kept at hand, since files mostly come folder by folder.
  struct Place {
    std::string given, real;
    Names* names = nullptr;
    std::size_t made = kNotMade;  // the outermost made folder it lies in
  };
  const Place& placeOf(const std::string& folder);
  // The real name of name in a folder's names (case-blind), or name itself when it is not
  // there (found tells which).
  static const std::string& nameIn(const Names& names, const std::string& name, bool& found);
  // False only when the batch's listing of the folder shows that nothing of this name (letter
  // case ignored) was there and the batch has not used the name since.
  bool mayHold(const std::string& folder, const std::string& name);
  // The folder part of a target as the file system has it, looked up once per batch.
  const std::string& resolvedFolder(const std::string& folder);
  // Where a path is now: below a folder the batch made, under its hidden name.
  std::string current(const std::string& path) const;
  // The path as the file system has it now (current() of its resolved form).
  std::string located(std::string_view path) const;
  // Whether the folder (as located() gives it) was made by the batch.
  bool madeHere(const std::string& folder) const { return madeIn(folder) != kNotMade; }
  // The outermost made folder that a folder the batch made lies in (kNotMade: none).
  std::size_t madeIn(const std::string& folder) const;
  // Removes made folder i with everything in it: only the batch has written there.
  void dropMade(std::size_t i);
  void forgetMade();
  void closeSyncHandles();

  std::vector<File> files_;
  std::vector<std::pair<std::uint64_t, std::intptr_t>> syncHandles_;  // one per file system
  std::unordered_map<std::string, Names> folders_;
  Place last_;
  std::string lastSynced_;  // the folder of the last file whose file system has a sync handle
  std::unordered_map<std::string, std::string> resolvedFolders_;
  std::unordered_set<std::string> syncedFolders_;  // folders whose file system has a sync handle
  std::vector<Made> made_;  // the outermost folders made, in the order they were made
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Upper-cased place -> index in made_, looked up by the parts of a path without copies.
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> madeByPlace_;
  // Every folder made, as current() gives it with a closing separator, by its upper-cased
  // name, with the index in made_ of the outermost one it lies in.
  std::unordered_map<std::string, std::pair<std::string, std::size_t>> madeFolders_;
  std::size_t madeFiles_ = 0;  // files written into made folders
  std::size_t placed_ = 0;
  WriteFailure failure_;
  std::unique_ptr<Flusher> flusher_;
  std::uint64_t unflushed_ = 0;  // bytes (and files' weight) since the last sync was asked for
};

// The whole file at once, through SafeWriter.
bool writeFile(std::string_view target, std::string_view bytes, const WriteOptions& options = {},
               WriteFailure* failure = nullptr);
bool writeFile(std::string_view target, const std::vector<std::string_view>& pieces,
               const WriteOptions& options = {}, WriteFailure* failure = nullptr);
// Copies a regular file through SafeWriter (into the batch when one is given); the target stays
// as it was on failure.
// sourceListed: the source was just listed as a regular file (see FileReader::openListed).
bool copyFile(std::string_view source, std::string_view target, const WriteOptions& options = {},
              WriteFailure* failure = nullptr, WriteBatch* batch = nullptr, bool sourceListed = false);

// The same without a backup, for callers that only need the reason.
bool writeAll(std::string_view path, std::string_view bytes, std::string* error = nullptr);
bool writeAllPieces(std::string_view path, const std::vector<std::string_view>& pieces, std::string* error = nullptr);

// ---- Fault injection ----------------------------------------------------------------
// Tests make one file operation fail to show that no single failure loses data. Every
// open, read, write, sync, close, rename and unlink of the reading and writing paths above
// is counted; an armed fault makes the nth call of one kind fail (without doing it) with
// the given errno value.
namespace fault {
enum class Op { Open, Read, Write, Sync, Close, Rename, Unlink };
inline constexpr int kOpCount = 7;
const char* name(Op op);
// Arms a fault for the nth call of op (1: the next one) and restarts every count.
void failNth(Op op, long n, int err = 5 /* EIO */);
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
