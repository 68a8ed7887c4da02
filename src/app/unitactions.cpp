#include "app/unitactions.h"

#include "catalogue/columns.h"
#include "unitops/unitops.h"

namespace vh {

void CopyUnitBtnClick(MainWindow& mw) {
  const int added = DuplicateUnit(mw);
  if (added < 0) return;
  SelectUnit(mw, added);
  UpdateUnitColumns(mw);
  ApplyFilters(mw);
  UpdateCommands(mw);
}

void DeleteUnitBtnClick(MainWindow& mw) {
  if (DeleteUnit(mw)) ClearEditor(mw);
  UpdateCommands(mw);
}

void RenameUnitBtnClick(MainWindow& mw) {
  if (RenameUnit(mw)) FillEditor(mw);
  UpdateCommands(mw);
}

void FindUnitBtnClick(MainWindow& mw) {
  const int found = FindUnit(mw);
  if (found >= 0) SelectUnit(mw, found);
}

}  // namespace vh
