/*
 * Chooses the settings file to read, copying the installed template into the user's configuration
 * folder on a first start, and builds the about text naming that file.
 */
#include "app/startup.h"

#include "app/editor.h"
#include "app/version.h"
#include "platform/fs.h"
#include "platform/places.h"

namespace vh {

SettingsPlaces InstalledSettingsPlaces(const std::string& executableFolder) {
  SettingsPlaces p;
  p.executableFolder = executableFolder;
  p.configFolder = places::userConfigFolder();
  if (!executableFolder.empty()) p.templateFile = executableFolder + kSettingsTemplateFromExecutable;
  return p;
}

std::string LocateSettings(const SettingsPlaces& places) {
  std::string beside = places.executableFolder + kSettingsFileName;
  // With no configuration folder the file beside the executable is returned even when it is
  // missing.
  if (fs::isFile(beside) || places.configFolder.empty()) return beside;
  std::string own = places.configFolder + kSettingsFileName;
  if (fs::exists(own)) return own;
  if (places.templateFile.empty() || !fs::isFile(places.templateFile)) return own;
  std::string bytes;
  // A template that cannot be read, or a copy that cannot be written, leaves the template itself
  // as the file to read.
  if (!fs::readAll(places.templateFile, bytes)) return places.templateFile;
  if (!fs::createDirs(places.configFolder) || !fs::writeAll(own, bytes)) return places.templateFile;
  return own;
}

std::string AboutText(const std::string& settingsPath) {
  std::string text = std::string(kProductName) + ", версия " + kVersion + "\r\n";
  text += fs::isFile(settingsPath) ? "Файл настроек: " : "Файл настроек не найден: ";
  return text + fs::native(settingsPath);
}

}  // namespace vh
