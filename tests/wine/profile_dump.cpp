// What the platform's own profile functions read from INI files, for the Wine check:
//   profile_dump.exe N SECTION... FILE...
// For each FILE: "== FILE", then for each of the N sections "[SECTION]" and, for every key
// name that GetPrivateProfileStringA(section, NULL, ...) lists, "KEY=VALUE" with the value
// that GetPrivateProfileStringA(section, key, ...) gives. ini_dump prints the same lines
// from our reader, so the two outputs are compared byte for byte.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int sections = std::atoi(argv[1]);
  if (sections < 1 || argc < 2 + sections) return 2;
  _setmode(_fileno(stdout), _O_BINARY);  // LF stays LF
  std::vector<char> keys(1 << 16), value(1 << 16);
  for (int f = 2 + sections; f < argc; ++f) {
    std::printf("== %s\n", argv[f]);
    // A name without a folder would be looked for in the Windows folder.
    char path[MAX_PATH];
    if (!GetFullPathNameA(argv[f], MAX_PATH, path, nullptr)) return 1;
    for (int s = 2; s < 2 + sections; ++s) {
      std::printf("[%s]\n", argv[s]);
      GetPrivateProfileStringA(argv[s], nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), path);
      for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
        GetPrivateProfileStringA(argv[s], key, "", value.data(), static_cast<DWORD>(value.size()), path);
        std::printf("%s=%s\n", key, value.data());
      }
    }
  }
  return 0;
}
