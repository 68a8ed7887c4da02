#pragma once
// What the fs_*.cpp files share and no caller needs: the counted system calls under the
// fault seam, path text helpers, reasons for refusals.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs.h"
#include "platform/fs_sys.h"

namespace vh::fs {

// ---- The counted calls (fs_fault.cpp) ---------------------------------------------
// Each counts as its kind for the fault seam and fails there when armed; the calls that
// change the disk also count towards a crash point.
int doOpenRead(const std::string& path, sys::Handle& h, sys::Kind& kind);
int doCreate(const std::string& path, unsigned permissions, sys::Handle& h);
int doRead(sys::Handle h, char* buffer, std::size_t size, std::size_t& got);
int doWrite(sys::Handle h, const std::string_view* pieces, std::size_t count, std::size_t& put);
int doSync(sys::Handle h);
int doSyncFileSystem(sys::Handle h);
int doClose(sys::Handle h);
int doRename(const std::string& from, const std::string& to);
int doUnlink(const std::string& path);
int doLink(const std::string& from, const std::string& to);
// Making a folder counts as an open (a creation), removing one as an unlink.
int doMakeDir(const std::string& path);
int doRemoveDir(const std::string& path);
int doRenameNoReplace(const std::string& from, const std::string& to);
// Writes every byte of the pieces, going on from wherever the system stopped.
int writePieces(sys::Handle h, std::vector<std::string_view> pieces);

// ---- Path text ----------------------------------------------------------------------
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif
inline bool isSeparator(char c) { return c == '/' || c == '\\'; }
// The path without closing separators, a root ("/", "C:\\") left whole.
std::string withoutClosing(std::string p);
std::string withClosing(std::string p);
inline bool below(const std::string& path, const std::string& folderWithSeparator) {
  return path.compare(0, folderWithSeparator.size(), folderWithSeparator) == 0;
}
// A name in folder matched case-blind (through the active FolderListingCache when there
// is one); "" when none matches. Windows finds names case-blind itself: always "".
std::string findCaseBlind(const std::string& folder, const std::string& name);

// ---- Reasons ------------------------------------------------------------------------
inline WriteFailure failureOf(WriteFailure::Step step, const std::string& path, std::string reason) {
  WriteFailure f;
  f.step = step;
  f.path = path;
  f.reason = std::move(reason);
  return f;
}
// Why something that is not a regular file is refused ("это канал (FIFO), а не обычный файл").
std::string kindReason(sys::Kind kind, bool link);
// Why a path cannot be read or replaced as a regular file; "" when it can (or is missing).
std::string notRegularReason(const std::string& path);

// A copy of a file's bytes to a new file that must not exist, synced (the backup step where
// the file system has no links). 0 or an errno.
int copyBytes(const std::string& from, const std::string& to, unsigned permissions);

// Steps 3 and 4 of the safe write for a finished, synced and closed temporary file: the
// backup made without taking the target away, then the temporary renamed onto the target.
bool putInPlace(const std::string& target, const std::string& temporary, const std::string& backup,
                unsigned permissions, WriteFailure& failure);

// A name of scratchName() that this process no longer uses (put in place, or removed, or
// its removal failed): from now on a sweep may take it.
void releaseScratch(const std::string& path);

// Removes a folder with everything in it; links are removed, never followed.
void removeTree(const std::string& folder);

}  // namespace vh::fs
