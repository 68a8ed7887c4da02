#pragma once
// The copy of one file's bytes, shared by the unit operations, the file list action
// and the mods.
#include <string>

namespace vh {

// Copies the bytes of the file at from (a regular file) to the file at to, replacing
// it. The bytes go to a temporary file beside the target first, which is synced and
// then renamed into place: a failed copy (a full disk, a failed close, a read error)
// leaves the target as it was and returns false. Shows no message of its own.
bool CopyFileContents(const std::string& from, const std::string& to);

}  // namespace vh
