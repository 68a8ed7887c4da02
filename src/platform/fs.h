#pragma once
// The file system as the game files see it. Paths are UTF-8 text and may use either
// separator; game files name them the Windows way ("Loc\Eng\names.txt"). A game folder
// copied from Windows keeps mixed letter case ("loc/eng/Names.TXT"), so when an exact
// path does not exist each part is looked up without regard to ASCII letter case.
#include <cstdint>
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

bool exists(std::string_view path);
// True when the path itself is a symbolic link (whatever it points to).
bool isLink(std::string_view path);
bool isFile(std::string_view path);
bool isDir(std::string_view path);

struct Entry {
  std::string name;
  bool directory = false;
  bool readOnly = false;  // the owner may not write
  bool hidden = false;    // the name begins with "."
  bool system = false;    // never set on this system
  bool archive = false;   // never set on this system
};
// The entries of one folder ("." and ".." left out), in no particular order.
// Returns false when the folder cannot be listed.
bool list(std::string_view folder, std::vector<Entry>& out);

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

// Whole-file reading and writing as raw bytes. On failure error gets a reason.
bool readAll(std::string_view path, std::string& out, std::string* error = nullptr);
// Writes to a new or truncated file; flushes and checks every byte reached the disk.
bool writeAll(std::string_view path, std::string_view bytes, std::string* error = nullptr);

// The same for text given in pieces, written in order without joining them first.
bool writeAllPieces(std::string_view path, const std::vector<std::string_view>& pieces, std::string* error = nullptr);

// The folder part of a path with its closing separator ("" when there is none):
// everything up to and including the last '\' or '/'.
std::string folderOf(std::string_view path);
// The last part of a path.
std::string fileNameOf(std::string_view path);

}  // namespace fs
}  // namespace vh
