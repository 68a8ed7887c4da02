#pragma once
// Safe writing. Every file the program writes goes through one path. For each file, in
// this order:
//  1. The temporary file is created beside the target under a hidden name of its own
//     (see scratchName), exclusively and without following a link, so a planted link or
//     hard link is never written through and no other process's temporary file is touched.
//  2. The bytes are written, flushed and synced to the disk (WriteBatch: see below).
//  3. With a backup name, the old file is linked (or, where the file system has no links,
//     copied and synced) to a hidden name, which is then renamed onto the backup name:
//     the target itself is never taken away, and an older backup is replaced in one step.
//  4. The temporary file is renamed onto the target in one step.
// A process killed at any point leaves the target with its old or its new content, and the
// backup with its old or its new one; what it leaves under hidden names is removed by the
// next write into that folder. A failure at any step leaves the target as it was and removes
// the temporary file. The target must be a regular file (or a link to one, which is
// replaced, not written through) or not exist yet; a read-only target is refused. The new
// file keeps the permissions of the file it replaces. The folders it lies in are checked
// against the active WriteArea (see fs.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vh::fs {

struct WriteOptions {
  // Where the previous file goes; empty: no backup is kept. Must differ from the target.
  std::string backup;
};

struct WriteFailure {
  enum class Step {
    None,       // no failure
    Target,     // the target (or the backup name, or a folder on the way) may not be written
    Temporary,  // creating, writing, syncing or closing the temporary file
    Backup,     // making the backup of the old file
    Replace,    // renaming the temporary file onto the target
    Source,     // reading the file a copy is made from
  };
  Step step = Step::None;
  std::string path;       // the file the failed step was about (a temporary, target or backup)
  std::string reason;     // a short reason for the user
  std::string temporary;  // the temporary file the new content was written to ("" before one was made)
};

class WriteBatch;
// A folder's file names, by their upper-cased form.
using FolderNames = std::unordered_map<std::string, std::string>;

// Folder listings by folder: each folder listed once, then looked up by name case-blind.
// The one cache of listings: the case-blind path look-up (FolderListingCache) and the
// write batch each keep one.
class Listings {
 public:
  // The names of the folder ("" for the current one), listed on first use; fresh tells
  // whether this call listed it. A folder that cannot be listed has no names.
  FolderNames& of(const std::string& folder, bool* fresh = nullptr);
  // The name in the folder's listing that matches name case-blind, or nullptr.
  static const std::string* lookup(const FolderNames& names, std::string_view name);
  // A folder known to hold nothing (just made), so that it is never listed.
  void assumeEmpty(const std::string& folder) { folders_.try_emplace(folder); }
  void clear() { folders_.clear(); }

 private:
  std::unordered_map<std::string, FolderNames> folders_;
};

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

  // Step 1. False when the target cannot be written (see failure()).
  bool open(std::string_view target, const WriteOptions& options = {});
  bool write(std::string_view bytes);
  bool write(const std::vector<std::string_view>& pieces);
  // Steps 2 to 4 (2 only, without a batch's sync, when the writer belongs to a batch).
  bool commit();
  // Removes the temporary file; the target stays as it was.
  void discard();
  const WriteFailure& failure() const { return failure_; }

 private:
  bool fail(WriteFailure::Step step, const std::string& path, int err);
  bool refuse(WriteFailure::Step step, const std::string& path, std::string reason);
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
  // folder cannot be made, something that is not a folder has its name, or it is a link.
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
    unsigned permissions = 0;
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
  // A folder that files are written to: as the file system has it now, its listing (one per
  // folder for the batch, with the names used since), and whether the batch made it. The
  // folder of the last file is kept at hand, since files mostly come folder by folder.
  struct Place {
    std::string given, real;
    FolderNames* names = nullptr;
    std::size_t made = kNotMade;  // the outermost made folder it lies in
    std::string problem;          // why nothing may be written there ("" when it may)
  };
  const Place& placeOf(const std::string& folder);
  // The folder's listing, with the leftovers of dead processes swept when it is listed.
  FolderNames& namesOf(const std::string& folder);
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
  Listings listings_;
  Place last_;
  std::string lastSynced_;  // the folder of the last file whose file system has a sync handle
  std::unordered_map<std::string, std::string> resolvedFolders_;
  std::unordered_map<std::string, std::string> problems_;  // folder -> why it may not be written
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

}  // namespace vh::fs
