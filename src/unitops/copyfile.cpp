#include "unitops/copyfile.h"

namespace vh {

bool CopyFileContents(const std::string& from, const std::string& to, fs::WriteBatch* batch,
                      fs::WriteFailure* failure) {
  // The temporary name is hidden and the process's own: one left behind by a crash never
  // looks like a unit's file to the file set search.
  return fs::copyFile(from, to, {}, failure, batch);
}

}  // namespace vh
