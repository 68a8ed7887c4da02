#include "unitops/copyfile.h"

namespace vh {

bool CopyFileContents(const std::string& from, const std::string& to, fs::WriteBatch* batch) {
  fs::WriteOptions options;
  // A hidden temporary name: one left behind by a crash never looks like a unit's file
  // to the file set search (which "NAME_w.bif.tmp" would).
  options.temporary = fs::folderOf(to) + "." + fs::fileNameOf(to) + ".tmp";
  return fs::copyFile(from, to, options, nullptr, batch);
}

}  // namespace vh
