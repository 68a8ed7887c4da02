#pragma once
// What the main window keeps from one run to the next: how its width is shared between
// the unit list and the tabs. A small text file of the user's configuration folder,
// "key=value" lines; a missing or unreadable file gives the defaults.
#include <string>

namespace vh {

inline constexpr const char* kWindowMemoryFile = "window.ini";

struct WindowMemory {
  double listShare = 0;  // the list's share of the body's width, 0 < share < 1; 0: none kept
  bool operator==(const WindowMemory&) const = default;
};

WindowMemory ReadWindowMemory(const std::string& path);
// Through the safe write, making the folder when it is missing; false when that failed
// (nothing else is lost, so the window says nothing).
bool WriteWindowMemory(const std::string& path, const WindowMemory& memory);

}  // namespace vh
