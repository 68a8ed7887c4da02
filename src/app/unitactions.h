#pragma once
// The unit operations as the window's buttons run them: the operation of the unit file
// set subsystem, then the selection and the refreshes that belong to the window.
#include <vector>

#include "app/window.h"
#include "unitops/unitops.h"

namespace vh {

// "Дублировать": the new row selected, columns, both filters, commands.
bool CopyUnitBtnClick(MainWindow& mw);
// "Удалить": no row selected afterwards, the editor emptied, commands.
void DeleteUnitBtnClick(MainWindow& mw);
// "Переименовать": the editor shows the new name and paths, commands.
RenameResult RenameUnitBtnClick(MainWindow& mw);
// The find button (Ctrl+F): the find dialog, preset to the last search; the first row
// that holds the text is selected. order: the rows as the list view shows them (empty:
// the list's order). A search that matches nothing leaves the selection and says so in
// the status notice, without a box.
void FindUnitBtnClick(MainWindow& mw, const std::vector<std::size_t>& order = {});
// Find again (F3): the next row after the selected one that holds the last search,
// wrapping round; without an earlier search, the find button.
void FindNextUnit(MainWindow& mw, const std::vector<std::size_t>& order = {});

}  // namespace vh
