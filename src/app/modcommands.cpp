#include "app/modcommands.h"

#include "app/editor.h"
#include "catalogue/columns.h"
#include "unitops/unitops.h"
#include "mods/mods.h"
#include "platform/fs.h"

namespace vh {

void ImportMod(MainWindow& mw) {
  if (ImportModUnits(mw) > 0) {
    mw.caption += ", loaded mod\": [" + fs::native(mw.ModFileName) + "]";
    UpdateUnitColumns(mw);
    ApplyFilters(mw);
    SaveUnits(mw);
  }
  UpdateCommands(mw);
}

void ExportMod(MainWindow& mw) {
  if (ExportModUnits(mw)) UpdateCommands(mw);
}

void RemoveModUnits(MainWindow& mw) {
  if (!mw.dialogs.confirmDestructive("Удалить все не стандартные юниты игры ?")) return;
  // Every row present now is considered once, in order, whatever goes on the way: the
  // records are remembered, since the rows move up as earlier ones go, and only the
  // offered row can go.
  std::vector<const TVRHUnit*> present;
  present.reserve(mw.units.size());
  for (const UnitRow& row : mw.units.rows()) present.push_back(row.unit.get());
  StockNames stock(mw.settings.stockUnits);
  std::size_t at = 0;
  for (const TVRHUnit* unit : present) {
    while (at < mw.units.size() && mw.units.row(at).unit.get() != unit) ++at;
    if (at == mw.units.size()) break;
    if (!IsModUnit(stock, mw.units.row(at))) continue;
    SelectUnit(mw, static_cast<int>(at));
    if (DeleteUnit(mw)) ClearEditor(mw);
  }
  mw.dialogs.inform("Все не стандартные юниты игры были удалены!");
  SaveUnits(mw);
  UpdateCommands(mw);
}

}  // namespace vh
