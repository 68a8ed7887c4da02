#pragma once
#include <filesystem>
#include <string>

#include "support/tempdir.h"

namespace vh::test {

// The bundled sample install for tests that load it in a window: a private copy, made once per
// test process. A window holds the lock of the roster it loaded, so tests running side by side
// must not load the same files (and no lock file may land in the source tree).
inline const std::string& SampleInstall() {
  static const TempDir dir;
  static const std::string root = [] {
    std::string game = dir.path() + "/game";
    std::filesystem::copy(VH_SAMPLE_DIR, game, std::filesystem::copy_options::recursive);
    return game;
  }();
  return root;
}

}  // namespace vh::test
