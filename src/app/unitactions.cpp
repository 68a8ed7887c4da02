#include "app/unitactions.h"

#include "app/editor.h"
#include "catalogue/columns.h"
#include "filesets/unitops.h"
#include "views/filters.h"

namespace vh {

void CopyUnitBtnClick(Workspace& ws) {
  if (!DuplicateUnit(ws)) return;
  UpdateUnitColumns(ws);
  ApplyFilters(ws);
  UpdateCommands(ws);
}

void DeleteUnitBtnClick(Workspace& ws) {
  DeleteUnit(ws);
  UpdateCommands(ws);
}

void RenameUnitBtnClick(Workspace& ws) {
  RenameUnit(ws);
  UpdateCommands(ws);
}

void FindUnitBtnClick(Workspace& ws) {
  FindUnit(ws);
  UpdateCommands(ws);
}

}  // namespace vh
