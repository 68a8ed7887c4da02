#pragma once
// Where both programs find their settings file, and the about text that names it.
#include <string>

namespace vh {

inline constexpr const char* kProductName = "Varnholt units editor";

struct SettingsPlaces {
  std::string executableFolder;  // with its closing separator
  std::string configFolder;      // the user's configuration folder; "" when there is none
  std::string templateFile;      // the installed settings template; "" when there is none
};

// The places of an installed program started from executableFolder.
SettingsPlaces InstalledSettingsPlaces(const std::string& executableFolder);

// The settings file to read: RUDad.INI beside the executable when it is there (a
// portable copy or a game's own); otherwise the one in the user's configuration
// folder, which the first start copies from the template. When that copy cannot be
// made the template itself is read, so the first start still gets its content. The
// result may name a missing file: the settings lists then stay empty.
std::string LocateSettings(const SettingsPlaces& places);

// "Varnholt units editor, версия X.Y.Z" and the settings file in use, CR LF between lines.
std::string AboutText(const std::string& settingsPath);

}  // namespace vh
