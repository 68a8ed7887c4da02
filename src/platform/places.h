#pragma once
// Where the running program and the user's own files are, as UTF-8 paths.
#include <string>

namespace vh::places {

// The folder of the running executable, with its closing separator ("" when unknown).
std::string executableFolder();

// The folder where this user's configuration of the editor belongs, with its closing
// separator: $XDG_CONFIG_HOME/varnholt-units-editor/ (or ~/.config/...) on Linux,
// %APPDATA%\varnholt-units-editor\ on Windows; "" when the system names none.
std::string userConfigFolder();

}  // namespace vh::places
