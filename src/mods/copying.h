#pragma once
// What the export and the import share while they copy: where paths are cut from and
// put below, what the target folders already hold, and the progress shown while many
// files are copied.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/workspace.h"
#include "platform/fs.h"

namespace vh {

std::string quoted(const std::string& path);

class ModCopier {
 public:
  // from and to: the folders that paths are cut from and put below. fromName names
  // the `from` folder in messages ("папки мода").
  // skipLinks: nothing of the source that is a link is read (a mod's files); they are
  // collected in links() instead.
  ModCopier(Workspace& ws, const std::string& from, const std::string& to, std::string fromName,
            bool skipLinks = false);

  // The target below `to` of a path below `from`, or nothing (after telling the user)
  // when the path does not lie below `from`.
  std::optional<std::string> target(const std::string& path, bool folder);

  // A mod kept in the game folder itself: the target is the source, already where it
  // belongs. It is skipped without a question: copying onto itself could only harm it.
  bool isItself(const std::string& from, const std::string& to);
  // Whether a file of the target's name (letter case ignored) is in its folder. Each
  // target folder is listed once; the copies made since are known.
  bool exists(const std::string& target);

  // The plain files directly inside a unit folder, listed once for the whole operation.
  const std::vector<std::string>& filesIn(const std::string& dir);

  // Whether the folder is there (or made by this copying); a folder found once is not
  // looked at again.
  bool hasFolder(const std::string& folder);
  // Makes the folder, with its missing parents when withParents, for the copies: a new
  // folder appears, with everything copied into it, when finish() puts the copies in place.
  bool makeFolder(const std::string& folder, bool withParents = true);

  // Copies the plain files directly inside dir into its target folder, which is made
  // first when missing (with its missing parents when withParents). An existing file is
  // overwritten only after "Переписать его из {source}?"; a failed copy or folder asks
  // whether to stop. False when the user stopped or cancelled.
  bool copyFolderFiles(const std::string& dir, bool withParents, const std::string& source);

  // Copies one file (put in place by finish()), after showing the progress. A copy
  // cancelled in the progress dialog is not made and reports no failure. fromListing: the
  // source was just listed as a regular file.
  bool copy(const std::string& from, const std::string& to, bool fromListing = false);
  // Puts the copies in place, all synced at once, and closes the progress. False (after
  // an error box) when a copy could not be put in place. Every failure met on the way (a
  // copy, a folder, a special file) is told once more in an error box with its reason.
  bool finish();
  // The source's links that were left out (skipLinks).
  const std::vector<std::string>& links() const { return links_; }
  // Leaves out the paths of a file set (files, then folders) that are links of the source or
  // lie below one; they are named by links().
  void leaveOutLinks(std::vector<std::string>& files, std::vector<std::string>& folders);
  void failed(const std::string& path, const std::string& reason) { failures_.add(quoted(path), reason); }
  // False once the user cancelled in the progress dialog.
  bool goOn() const { return !cancelled_; }
  // How many files the whole operation copies; more than a handful show the progress.
  void expect(std::size_t files);
  // How many files copying one unit's file set takes: its files, and the plain files
  // directly inside its folders.
  std::size_t fileSetSize(const std::vector<std::string>& files, const std::vector<std::string>& folders);

  Workspace& ws() { return ws_; }

 private:
  // Leaves out a path of the source that is a link or lies below one; true when it was.
  bool leaveOutLink(const std::string& path);
  // The path below from_, or nothing.
  std::optional<std::string> relative(const std::string& path);

  Workspace& ws_;
  fs::FolderListingCache listings_;  // the targets are new names in a few folders
  std::string from_;  // settled, with a closing '/' ("" for the current folder)
  std::string to_;    // as the file system has it, with a closing '/' ("" likewise)
  std::string fromName_;
  bool sameFolder_ = false;  // from and to are one folder
  bool skipLinks_ = false;
  std::vector<std::string> links_;
  FailureList failures_;
  std::unordered_map<std::string, std::vector<std::string>> files_;  // unit folder -> its plain files
  std::unordered_set<std::string> folders_;                          // folders known to be there
  std::string lastFolder_;                                           // the one found last
  std::unordered_map<std::string, std::optional<std::string>> relativeFolders_;  // folder -> its path below from_
  fs::WriteBatch batch_;
  std::optional<ProgressReport> progress_;
  std::size_t total_ = 0;
  std::size_t done_ = 0;
  bool cancelled_ = false;
};

// The folder part of a path without its closing separator, as messages show it.
std::string shownFolder(const std::string& path);

}  // namespace vh
