// Writes a synthetic game install for tests, benchmarks and manual checks.
#include <cstdlib>
#include <iostream>
#include <string>

#include "synthetic.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: vh-geninstall FOLDER UNITS [SEARCH_FOLDERS [FILES_PER_FOLDER [SEED]]]\n";
    return 2;
  }
  // Values not given on the command line keep the InstallPlan defaults.
  vh::synthetic::InstallPlan plan;
  // atoi yields 0 for non-numeric text, and no error is reported.
  plan.units = std::atoi(argv[2]);
  if (argc > 3) plan.searchFolders = std::atoi(argv[3]);
  if (argc > 4) plan.filesPerFolder = std::atoi(argv[4]);
  if (argc > 5) plan.seed = static_cast<unsigned>(std::atoi(argv[5]));
  // Prints whatever writeInstall returns.
  std::cout << vh::synthetic::writeInstall(argv[1], plan) << '\n';
  return 0;
}
