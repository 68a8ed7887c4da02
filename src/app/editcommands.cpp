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
  } else if (sel >= 0) {
    FillEditor(mw);  // the same unit, with the values the step put back
  } else {
    ClearEditor(mw);  // the unit it showed left the list
  }
  UpdateCommands(mw);
}

namespace {

// A step that takes rows out or puts them back moves the rows after them: the rows
// chosen with Ctrl or Shift are the selected one alone again.
void afterRowsMoved(MainWindow& mw) {
  mw.listSelection.clear();
  if (const int sel = mw.units.selectedIndex(); sel >= 0) mw.listSelection.push_back(static_cast<std::size_t>(sel));
}

}  // namespace

bool UndoEdit(MainWindow& mw) {
  const bool rows = mw.history.top() && !mw.history.top()->rows.empty();
  std::vector<UnitId> touched;
  if (!mw.history.undo(mw, &touched)) return false;
  if (rows) afterRowsMoved(mw);
  ShowTouchedUnits(mw, touched);
  return true;
}

bool RedoEdit(MainWindow& mw) {
  const bool rows = mw.history.nextRedo() && !mw.history.nextRedo()->rows.empty();
  std::vector<UnitId> touched;
  if (!mw.history.redo(mw, &touched)) {
    UpdateCommands(mw);  // a redo refused drops the steps to redo, with a note
    return false;
  }
  if (rows) afterRowsMoved(mw);
  ShowTouchedUnits(mw, touched);
  return true;
}

}  // namespace vh
