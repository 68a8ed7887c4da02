#pragma once
// The operations of the main window that belong to no single subsystem: start-up,
// the command rule, loading and the closing rule.
#include <string>

#include "app/window.h"

namespace vh {

inline constexpr const char* kSettingsFileName = "RUDad.INI";

// The seven lists of the settings file; a missing file or section gives empty lists.
SettingsLists ReadSettingsLists(const std::string& settingsPath);

// Fills the settings lists from the settings file (a missing file or section gives
// empty lists, silently), fills both filter selectors and selects their first items
// without applying them, then UpdateCommands.
void FormCreate(MainWindow& mw, const std::string& settingsPath);

// "Загрузить": asks before dropping unsaved work (modified units, changes of the list),
// asks for the file, then loads it. Cancelling either question leaves everything as it
// was.
void LoadUnits(MainWindow& mw);
// Loads a chosen file: the unit list and extra lines replaced (the editor emptied),
// the caption set, then every refresh.
void LoadUnitsFrom(MainWindow& mw, const std::string& path);

// "Сохранить": the unit production file (after the overwrite question) with its
// backup, then the companion files.
void SaveUnits(MainWindow& mw);

// What changed in the list, for a question: "добавлено юнитов: 1, удалено юнитов: 2";
// "" when nothing did.
std::string ListChangesText(const ListChanges& changes);

// True when the window may close. With unsaved work it asks once, naming the first
// modified unit and what else changed, with "Сохранить" (then closes only when the save
// left nothing unsaved), "Не сохранять" and "Отмена" (the default).
bool CloseQuery(MainWindow& mw);

}  // namespace vh
