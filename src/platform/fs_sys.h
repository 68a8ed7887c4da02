#pragma once
// The operating system's file calls that the safe read and write paths stand on. Only
// this header's implementation (fs_posix.cpp here) knows the system; the rules built on
// top of it (temporary file, backup, putting things back, fault injection) live in the
// other fs_*.cpp files.
// Every call returns 0 or an errno value (never sets errno for the caller to read).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vh::fs::sys {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

enum class Kind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

struct Info {
  Kind kind = Kind::Missing;
  bool link = false;        // the path itself is a symbolic link (kind is its target's)
  bool readOnly = false;    // the owner may not write (the Windows read-only attribute)
  unsigned permissions = 0;
  std::uint64_t device = 0;
};

// What is at path, following links (info.link tells whether the path was one). A dangling
// link gives Kind::Missing with link set. Returns 0, or an errno when the path cannot be examined.
int examine(const std::string& path, Info& info);
// Whether anything at all (a dangling link included) has this name.
bool present(const std::string& path);

// Opens a regular file for reading without blocking on a FIFO or device that was put in its
// place: anything but a regular file gives kNotRegular (and kind tells what it was).
inline constexpr int kNotRegular = -1;
int openRead(const std::string& path, Handle& handle, Kind& kind);
// Creates a new file that must not exist yet, never following a link at the last part.
int createExclusive(const std::string& path, unsigned permissions, Handle& handle);
int read(Handle handle, char* buffer, std::size_t size, std::size_t& got);
// Writes at most size bytes; put tells how many went (may be fewer, never zero on success).
int write(Handle handle, const char* data, std::size_t size, std::size_t& put);
// Writes from the pieces in order, as much as one call of the system takes; put tells how many
// bytes went (never zero on success).
int writeSome(Handle handle, const std::string_view* pieces, std::size_t count, std::size_t& put);
int sync(Handle handle);
// Syncs everything written to the file system the handle lies on. Where the system has no
// such call (kSyncsFileSystem false) it syncs the handle's own file only.
int syncFileSystem(Handle handle);
#ifdef __linux__
inline constexpr bool kSyncsFileSystem = true;
#else
inline constexpr bool kSyncsFileSystem = false;
#endif
// A second handle on the same open file, for a later syncFileSystem.
int duplicate(Handle handle, Handle& copy);
int close(Handle handle);
// Renames from to to, replacing a file at to in one step.
int rename(const std::string& from, const std::string& to);
// Removes a file or a link (never what a link points to).
int unlink(const std::string& path);
// Makes a folder; EEXIST when anything has the name already.
int makeDir(const std::string& path);
// Removes an empty folder.
int removeDir(const std::string& path);
// Renames from to to only while nothing has the name to (EEXIST otherwise): a folder put
// in place must never take the place of one that appeared meanwhile.
int renameNoReplace(const std::string& from, const std::string& to);
// A second name for the file at from (a link there is linked itself, never followed);
// EEXIST when to is taken. Errors such as EPERM or ENOTSUP tell that the file system has
// no such links.
int link(const std::string& from, const std::string& to);
// Whether both names lead to the same file or folder, a link at either not followed.
bool sameEntry(const std::string& a, const std::string& b);
// A name that differs from an existing one only in letter case can be given in one rename.
#ifdef _WIN32
inline constexpr bool kRenamesCaseInOneStep = true;
#else
inline constexpr bool kRenamesCaseInOneStep = false;
#endif

// This process's id, and whether a process of that id runs (an id that cannot be checked
// counts as running).
unsigned long processId();
bool processRuns(unsigned long id);
// The user's and the machine's names ("" when unknown).
std::string userName();
std::string machineName();

// An advisory lock file: created when missing, held by this process until lockRelease or its
// end (the system lets go of it however the process ends). Returns 0 when taken, EBUSY when
// another holds it, or another errno when the file cannot be made. A lock file that was removed
// between its opening and the lock is opened again.
int lockTake(const std::string& path, Handle& handle);
// Replaces the lock file's content (the holder's name).
int lockWrite(Handle handle, const std::string& text);
// The content of a lock file that another process may hold.
int lockRead(const std::string& path, std::string& text);
// Lets go of the lock and removes the lock file.
void lockRelease(Handle handle, const std::string& path);

}  // namespace vh::fs::sys
