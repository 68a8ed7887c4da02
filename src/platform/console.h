#pragma once
// The standard streams and arguments of a command-line program, the same on every system.
#include <string>
#include <vector>

namespace vh::console {

// Makes stdout and stderr pass bytes unchanged (no "\n" to "\r\n" on Windows), so the
// output is the same everywhere; UTF-8 text shows as such in a Windows console.
void useBinaryStreams();

// A windowed Windows program has no console: when its standard output leads nowhere, it
// writes to the console of the program that started it, if there is one. Elsewhere nothing
// to do.
void attachParentConsole();

// The program's arguments as UTF-8 (Windows hands them over in its own code page).
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace vh::console
