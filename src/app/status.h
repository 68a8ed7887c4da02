#pragma once
// The texts of the main window's status bar.
#include <string>

#include "app/window.h"

namespace vh {

struct StatusLine {
  std::string units;     // "Юнитов: 42, не стандартных: 17"
  std::string changed;   // "Изменено после сохранения: 3"
  std::string settings;  // "Настройки: PATH", with a note when the file is missing
  bool operator==(const StatusLine&) const = default;
};

// Units and mod units of the list, the units a save would write differently (modified,
// added, removed, renamed, dead-page lines edited) and the settings file in use.
StatusLine Status(const MainWindow& mw);

}  // namespace vh
