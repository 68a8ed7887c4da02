#pragma once
// The menu "Правка" of the main window: undo and redo of the edits of unit data, as the
// window runs them. The history itself is the workspace's (catalogue/history.h).
#include <vector>

#include "app/window.h"

namespace vh {

// "Отменить" and "Повторить": the step's values swapped back or forth, then the unit it
// touched selected (the selection stays when it is among the step's units; otherwise
// the first of them is selected), the editor showing the values, the commands
// refreshed. False when there was nothing to take back or forth.
bool UndoEdit(MainWindow& mw);
bool RedoEdit(MainWindow& mw);

// After a step over the units touched: the selection as undo leaves it, the editor
// showing the record's values, the commands refreshed.
void ShowTouchedUnits(MainWindow& mw, const std::vector<UnitId>& touched);

}  // namespace vh
