/*
 * Builds the three status bar texts. The mod count tests every row against the stock names from
 * the settings, and the settings line notes a file that is missing.
 */
#include "app/status.h"

#include "mods/mods.h"
#include "platform/fs.h"

namespace vh {

StatusLine Status(const MainWindow& mw) {
  StatusLine s;
  const StockNames stock(mw.settings.stockUnits);
  std::size_t mods = 0;
  for (const UnitRow& row : mw.units.rows())
    if (IsModUnit(stock, row)) ++mods;
  s.units = "Юнитов: " + std::to_string(mw.units.size()) + ", не стандартных: " + std::to_string(mods);
  s.changed = "Изменено после сохранения: " + std::to_string(mw.units.unsavedUnits());
  if (mw.settingsFile.empty())
    s.settings = "Файл настроек не задан";
  else
    s.settings = "Настройки: " + fs::native(mw.settingsFile) + (fs::isFile(mw.settingsFile) ? "" : " (файла нет)");
  return s;
}

}  // namespace vh
