/*
 * Keeps the window's state in step with the workspace operations. UpdateCommands rebuilds
 * mw.commands from scratch and ends most operations. SelectUnit is the one place the selection
 * changes; ChooseRows and the button handlers go through it. The editor wrappers call the
 * workspace function of the same name, then rewrite the shown controls from the stored record.
 */
#include "app/window.h"

#include <algorithm>

#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "views/statistics.h"

namespace vh {

std::string captionFor(const std::string& path) { return std::string(kAppTitle) + " : [" + fs::native(path) + "]"; }

void UpdateCommands(MainWindow& mw) {
  Commands c;
  c.load = true;
  // Save needs rows and a file name; the mod commands and compare share this, e.g. an empty list
  // disables them all.
  c.save = !mw.units.empty() && !mw.UnitFileName.empty();
  c.copy = mw.units.selectedUnit() != nullptr;
  c.find = !mw.units.empty();
  c.addMod = c.exportMod = c.clearMods = c.showMod = c.save;
  c.remove = c.rename = c.editorButtons = c.copy;
  c.undo = mw.history.canUndo();
  c.redo = mw.history.canRedo();
  if (c.undo) c.undoText += ": " + mw.history.undoName(mw.units);
  if (c.redo) c.redoText += ": " + mw.history.redoName(mw.units);
  c.historyNote = mw.history.note();
  c.bulkEdit = !mw.units.empty();
  c.compare = c.save;  // comparing only reads: a roster another editor holds may be compared
  c.check = !mw.UnitFileName.empty();
  // Applied last so it overrides the rules above; export, show mod, editor buttons, undo and
  // compare keep their computed state.
  if (mw.readOnly) {
    // Another editor holds the roster: nothing that changes it or its files on disk.
    c.save = c.addMod = c.clearMods = false;
    c.copy = c.remove = c.rename = false;
  }
  mw.commands = c;
}

void SelectUnit(MainWindow& mw, int row) {
  // An out-of-range row folds into -1, e.g. row 10 of a 5-row list clears the selection.
  if (row < 0 || row >= static_cast<int>(mw.units.size())) row = -1;
  if (row == mw.units.selectedIndex()) return;
  mw.history.seal();
  if (mw.units.selectedIndex() >= 0) {  // the old row loses the selection first
    mw.units.select(-1);
    ClearEditor(mw);
    UpdateCommands(mw);
  }
  if (row >= 0) {
    mw.units.select(row);
    FillEditor(mw);
  }
  mw.listSelection.clear();
  if (row >= 0) mw.listSelection.push_back(static_cast<std::size_t>(row));
  UpdateCommands(mw);
}

void ChooseRows(MainWindow& mw, std::vector<std::size_t> chosen, int current) {
  // Sorting lets binary_search find current; rows past the end are dropped, e.g. {4, 1, 9} in a
  // 5-row list becomes {1, 4}.
  std::sort(chosen.begin(), chosen.end());
  std::erase_if(chosen, [&](std::size_t r) { return r >= mw.units.size(); });
  int row = chosen.empty() ? -1 : static_cast<int>(chosen.front());
  if (current >= 0 && std::binary_search(chosen.begin(), chosen.end(), static_cast<std::size_t>(current))) row = current;
  SelectUnit(mw, row);
  // SelectUnit leaves a single-row listSelection, so the full chosen set must be stored after it.
  mw.listSelection = std::move(chosen);
}

void FillEditor(MainWindow& mw) {
  if (!mw.units.selectedUnit()) return;
  FillEditor(mw, mw.editor);
  // Pictures are drawn only with both the bridge and the clipboard; otherwise the boxes are
  // emptied so no earlier unit's picture stays.
  if (mw.pictureBridge && mw.clipboard) {
    ShowUnitPictures(*mw.pictureBridge, *mw.clipboard, mw.pictures, mw.editor.unitFiles);
  } else {
    mw.pictures.PreviewImage.clear();
    mw.pictures.InfoIconImage.clear();
  }
}

void ClearEditor(MainWindow& mw) {
  ClearEditor(mw.editor);
  mw.pictures.PreviewImage.clear();
  mw.pictures.InfoIconImage.clear();
}

bool ChangeEditorFields(MainWindow& mw, int tag, ControlKind kind, const std::string& text, bool checked) {
  Workspace& ws = mw;
  const bool changed = ChangeEditorFields(ws, tag, kind, text, checked);
  // Runs even after a refused change, so the undo text stays current.
  UpdateCommands(mw);  // the step "Отменить" names
  // Refused or not, the control shows what the record holds.
  const TVRHUnit* unit = mw.units.selectedUnit();
  if (!unit) return changed;
  const auto& table = fieldControls();
  // Each control bound to field tag - 1 is rewritten from the record.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].field == tag - 1) mw.editor.controls[i] = ShownValue(table[i], *unit, mw.editor.itemsOf(table[i]));
  return changed;
}

namespace {

ControlValue& nameControl(MainWindow& mw) {
  const FieldControl* name = FindFieldControl(static_cast<int>(field::Name));
  // The control's index is its offset from the table's start; without a name control the first
  // control is used.
  return name ? mw.editor.controls[static_cast<std::size_t>(name - fieldControls().data())] : mw.editor.controls.front();
}

}  // namespace

bool TypeUnitName(MainWindow& mw, const std::string& typed) {
  Workspace& ws = mw;
  bool waiting = false;
  const bool changed = TypeUnitName(ws, typed, waiting);
  const TVRHUnit* unit = mw.units.selectedUnit();
  if (!unit) return changed;
  // A waiting text stays in the field as typed; anything else shows what was stored.
  nameControl(mw).text = waiting ? utf8ToCp1251(typed) : std::string(unit->field(field::Name));
  return changed;
}

bool EndUnitNameTyping(MainWindow& mw) {
  const TVRHUnit* unit = mw.units.selectedUnit();
  if (!unit || unit->Fields.empty()) return false;
  const std::string waiting = nameControl(mw).text;
  // A text equal to the stored name is no change; otherwise it is committed with tag Name + 1.
  if (waiting == unit->field(field::Name)) return false;
  return ChangeEditorFields(mw, static_cast<int>(field::Name) + 1, ControlKind::Edit, waiting, false);
}

void TypeFaction(MainWindow& mw, std::string text) {
  TypeSelectorText(mw.factionSelector, std::move(text));
  ApplyFactionFilter(mw, mw.factionSelector, mw.factionImage);
}

void TypeFilter(MainWindow& mw, std::string text) {
  TypeSelectorText(mw.filterSelector, std::move(text));
  ApplyMarkingFilter(mw, mw.filterSelector);
}

void ApplyFilters(MainWindow& mw) {
  ApplyFactionFilter(mw, mw.factionSelector, mw.factionImage);
  ApplyMarkingFilter(mw, mw.filterSelector);
}

void ShowStatistics(MainWindow& mw) {
  Workspace& ws = mw;
  ShowStatistics(ws);
  UpdateCommands(mw);
}

}  // namespace vh
