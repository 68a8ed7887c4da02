#pragma once
// A generated install for the benchmarks that load a large game folder, kept under the
// system's temporary folder between runs: writing tens of thousands of files takes a
// while. It is written afresh only when no complete one of that name is there.
#include <filesystem>
#include <fstream>
#include <string>

#include "synthetic.h"

namespace vh::bench {

// The install's folder (its unit production file is crusaders_unit_prod11.txt there).
inline std::string generatedInstall(const std::string& name, const synthetic::InstallPlan& plan) {
  const std::string root = (std::filesystem::temp_directory_path() / name).string();
  const std::string done = root + "/.complete";
  if (!std::filesystem::exists(done)) {
    std::filesystem::remove_all(root);
    synthetic::writeInstall(root, plan);
    std::ofstream(done) << "ok\n";
  }
  return root;
}

}  // namespace vh::bench
