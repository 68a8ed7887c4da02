/*
 * Each handler runs the unit operation, then does the window's part: selecting the row and
 * refreshing columns, filters and the enabled commands.
 */
#include "app/unitactions.h"

#include "catalogue/columns.h"
#include "platform/cp1251.h"
#include "unitops/unitops.h"

namespace vh {

bool CopyUnitBtnClick(MainWindow& mw) {
  const int added = DuplicateUnit(mw);
  // A negative result means no copy was made: nothing is refreshed and false is returned.
  if (added < 0) return false;
  SelectUnit(mw, added);
  UpdateUnitColumns(mw);
  ApplyFilters(mw);
  UpdateCommands(mw);
  return true;
}

void DeleteUnitBtnClick(MainWindow& mw) {
  if (DeleteUnit(mw)) {
    ClearEditor(mw);
    mw.listSelection.clear();  // the rows after the deleted one moved up
  }
  UpdateCommands(mw);
}

RenameResult RenameUnitBtnClick(MainWindow& mw) {
  const RenameResult result = RenameUnit(mw);
  if (result == RenameResult::Renamed) FillEditor(mw);
  UpdateCommands(mw);
  return result;
}

namespace {

void showFound(MainWindow& mw, int found) {
  if (found >= 0)
    SelectUnit(mw, found);
  else if (!mw.findText.empty())
    mw.notice = "Юнит не найден: \"" + cp1251ToUtf8(mw.findText) + "\"";
}

}  // namespace

void FindUnitBtnClick(MainWindow& mw, const std::vector<std::size_t>& order) {
  std::optional<std::string> entered = mw.dialogs.askFindText(cp1251ToUtf8(mw.findText));
  if (!entered) return;
  bool lossless = true;
  // lossless turns false when a character has no place in the code page; the search then counts as
  // finding nothing.
  mw.findText = utf8ToCp1251(*entered, &lossless);
  // A letter the game's code page has not is in no name; its stand-in must not match.
  showFound(mw, lossless ? FindUnitRow(mw, mw.findText, -1, order) : -1);
}

void FindNextUnit(MainWindow& mw, const std::vector<std::size_t>& order) {
  if (mw.findText.empty()) return FindUnitBtnClick(mw, order);
  // Searching from the selected row's index makes the match the next one after it.
  showFound(mw, FindUnitRow(mw, mw.findText, mw.units.selectedIndex(), order));
}

}  // namespace vh
