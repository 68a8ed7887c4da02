/*
 * Finds the running program's folder and the user's configuration folder, with separate Windows
 * and POSIX versions. Every path returned ends with a separator, or is "" when the system gives
 * nothing usable.
 */
#include "platform/places.h"

#include <cstdlib>

#include "platform/fs.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/wide.h"
#else
#include <unistd.h>
#endif

namespace vh::places {
namespace {

constexpr const char* kConfigName = "varnholt-units-editor";

std::string withSeparator(std::string folder, char separator) {
  // An empty folder stays empty, and a separator is added only when none ends it.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += separator;
  return folder;
}

}  // namespace

#ifdef _WIN32

std::string executableFolder() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    // A full buffer means the name was cut short, so the buffer is doubled (260, 520, ...) and the
    // call is made again.
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // Zero means the call failed.
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return fs::folderOf(fromWide(buf));
}

std::string userConfigFolder() {
  const wchar_t* appData = ::_wgetenv(L"APPDATA");
  // An unset or empty APPDATA gives no folder.
  if (!appData || !*appData) return {};
  return withSeparator(fromWide(appData), '\\') + kConfigName + "\\";
}

#else

std::string executableFolder() {
  std::string buf(4096, '\0');
  // readlink writes no closing NUL, so the length comes from n.
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  return fs::folderOf(buf);
}

std::string userConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return withSeparator(xdg, '/') + kConfigName + "/";
  const char* home = std::getenv("HOME");
  // A HOME that is missing or relative gives no folder.
  if (!home || home[0] != '/') return {};
  return withSeparator(home, '/') + ".config/" + kConfigName + "/";
}

#endif

}  // namespace vh::places
