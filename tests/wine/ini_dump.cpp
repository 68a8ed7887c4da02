// Our INI reader's view of INI files, in the lines profile_dump.exe prints from the
// platform's profile functions (see there):
//   ini_dump N SECTION... FILE...
// Each section's keys as IniFile::keys() lists them, each with IniFile::value(), as the
// settings lists read them.
#include <cstdlib>
#include <iostream>

#include "platform/ini.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int sections = std::atoi(argv[1]);
  if (sections < 1 || argc < 2 + sections) return 2;
  for (int f = 2 + sections; f < argc; ++f) {
    std::cout << "== " << argv[f] << '\n';
    const vh::IniFile ini = vh::IniFile::load(argv[f]);
    for (int s = 2; s < 2 + sections; ++s) {
      std::cout << '[' << argv[s] << "]\n";
      for (const std::string& key : ini.keys(argv[s])) std::cout << key << '=' << ini.value(argv[s], key) << '\n';
    }
  }
  return 0;
}
