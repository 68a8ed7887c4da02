#pragma once
// The copy of one file's bytes, shared by the unit operations, the file list action
// and the mods.
#include <string>

#include "platform/fs.h"

namespace vh {

// Copies the bytes of the file at from (a regular file) to the file at to, replacing
// it, through the platform's safe write: the bytes go to a temporary file beside the
// target, which is synced and renamed into place, so a failed copy (a full disk, a
// failed close, a read error) leaves the target as it was and returns false. Shows no
// message of its own.
//
// With a batch the copy is only prepared: the target changes when the batch commits,
// with one sync for all its files (a unit's whole file set, a mod). failure, when given,
// tells why a copy failed.
bool CopyFileContents(const std::string& from, const std::string& to, fs::WriteBatch* batch = nullptr,
                      fs::WriteFailure* failure = nullptr);

}  // namespace vh
