/*
 * Gives a command-line program the same standard streams and arguments on every system. On Windows
 * the streams become binary with a UTF-8 console code page, a windowed program borrows its
 * parent's console, and the arguments are read again from the wide command line. Elsewhere the
 * first two do nothing and argv passes through unchanged.
 */
#include "platform/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/wide.h"
#endif

namespace vh::console {

#ifdef _WIN32

void useBinaryStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
}

void attachParentConsole() {
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return;  // a file, a pipe or a console
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

std::vector<std::string> arguments(int argc, char** argv) {
  int n = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &n);
  // If the wide command line cannot be split, the arguments are returned in the code page as
  // given, without conversion.
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(fromWide(wide[i]));
  ::LocalFree(wide);
  return out;
}

#else

void useBinaryStreams() {}

void attachParentConsole() {}

std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

#endif

}  // namespace vh::console
