#pragma once
// The unit operations as the window's buttons run them: the operation of the unit file
// set subsystem, then the refreshes that belong to the window.
#include "catalogue/workspace.h"

namespace vh {

// "Дублировать": the new row selected, columns, both filters, commands.
void CopyUnitBtnClick(Workspace& ws);
// "Удалить": no row selected afterwards, commands.
void DeleteUnitBtnClick(Workspace& ws);
// "Переименовать": commands.
void RenameUnitBtnClick(Workspace& ws);
// The find button: the found row selected, commands.
void FindUnitBtnClick(Workspace& ws);

}  // namespace vh
