#pragma once
// The window's four mod buttons: the work of the mods subsystem, then what belongs to
// the window (caption, columns, filters, the save, the commands).
#include "app/window.h"

namespace vh {

// "Добавить мод": after at least one unit was added, the caption gains
// ', loaded mod": [MODFILE]' (once per import), the columns and both filters are
// refreshed and the Save action runs.
void ImportMod(MainWindow& mw);
// "Экспорт мода": the commands are refreshed after a finished export.
void ExportMod(MainWindow& mw);
// "Удалить моды": every row present at the start that holds a mod unit is selected and
// offered to the delete action once, in order; then the message, whatever the answers,
// the Save action and the commands.
void RemoveModUnits(MainWindow& mw);

}  // namespace vh
