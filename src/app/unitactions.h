#pragma once
// The unit operations as the window's buttons run them: the operation of the unit file
// set subsystem, then the selection and the refreshes that belong to the window.
#include "app/window.h"

namespace vh {

// "Дублировать": the new row selected, columns, both filters, commands.
void CopyUnitBtnClick(MainWindow& mw);
// "Удалить": no row selected afterwards, the editor emptied, commands.
void DeleteUnitBtnClick(MainWindow& mw);
// "Переименовать": the editor shows the new name and paths, commands.
void RenameUnitBtnClick(MainWindow& mw);
// The find button: the found row selected (nothing happens when none matches).
void FindUnitBtnClick(MainWindow& mw);

}  // namespace vh
