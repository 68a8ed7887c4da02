#include "app/editcommands.h"

#include <algorithm>

namespace vh {

void ShowTouchedUnits(MainWindow& mw, const std::vector<UnitId>& touched) {
  const int sel = mw.units.selectedIndex();
  const bool keep = sel >= 0 && std::find(touched.begin(), touched.end(),
                                          mw.units.row(static_cast<std::size_t>(sel)).id) != touched.end();
  int row = -1;
  for (std::size_t i = 0; !keep && row < 0 && i < touched.size(); ++i) row = mw.units.indexOf(touched[i]);
  if (row >= 0 && row != sel) {
    SelectUnit(mw, row);  // shows the unit
  } else {
    FillEditor(mw);  // the same unit, with the values the step put back
  }
  UpdateCommands(mw);
}

bool UndoEdit(MainWindow& mw) {
  std::vector<UnitId> touched;
  if (!mw.history.undo(mw, &touched)) return false;
  ShowTouchedUnits(mw, touched);
  return true;
}

bool RedoEdit(MainWindow& mw) {
  std::vector<UnitId> touched;
  if (!mw.history.redo(mw, &touched)) return false;
  ShowTouchedUnits(mw, touched);
  return true;
}

}  // namespace vh
