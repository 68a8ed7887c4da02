/*
 * Holds the logic of the bulk-edit dialog without its widgets. It keeps one fixed list of the
 * values that can be changed, works out the rows for each choice of units, and builds a preview
 * that checks the typed value before any plan is made. ApplyBulkEdit builds the same preview again
 * and runs the operation carried by the plan over rows taken fresh from BulkRows. It then
 * refreshes the editor and the commands.
 */
#include "app/bulkedit.h"

#include <algorithm>

#include "editing/fieldcontrols.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"

namespace vh {

const std::vector<BulkTargetChoice>& BulkTargetChoices() {
  // Built on the first call and kept for the rest of the run. BulkEditState::target is an index
  // into this list, so its order matters: the field controls come first, in their own order and
  // without the name, then the parameter controls.
  static const std::vector<BulkTargetChoice> choices = [] {
    std::vector<BulkTargetChoice> out;
    for (const FieldControl& fc : fieldControls())
      if (fc.field != static_cast<int>(field::Name))
        out.push_back({std::string(fc.caption) + " (поле " + std::to_string(fc.field) + ")",
                       EditTarget::ofField(fc.field)});
    for (const ParamControl& pc : paramControls())
      out.push_back({std::string("Параметр ") + pc.key + " (" + pc.label + ")", EditTarget::ofParam(pc.key)});
    return out;
  }();
  return choices;
}

std::vector<std::size_t> BulkRows(const MainWindow& mw, BulkUnits units) {
  switch (units) {
    case BulkUnits::Selection: {
      // The chosen rows hold the selected one; when they do not, the list changed since
      // they were chosen and only the selected row counts.
      const int sel = mw.units.selectedIndex();
      if (sel < 0) return {};
      const std::vector<std::size_t>& chosen = mw.listSelection;
      if (std::find(chosen.begin(), chosen.end(), static_cast<std::size_t>(sel)) == chosen.end())
        return {static_cast<std::size_t>(sel)};
      std::vector<std::size_t> rows;
      // Chosen rows that now lie past the end of the list are dropped. For example, chosen {2, 7}
      // in a list of 5 rows gives {2}.
      for (std::size_t r : chosen)
        if (r < mw.units.size()) rows.push_back(r);
      return rows;
    }
    case BulkUnits::Marked: return MatchingRows(mw);
    case BulkUnits::Faction: return FactionRows(mw, mw.factionSelector.index);
  }
  return {};
}

std::string BulkUnitsCaption(const MainWindow& mw, BulkUnits units) {
  // The count comes from the same BulkRows call the edit would use. When no faction is chosen, the
  // faction caption leaves the count out.
  const std::string count = " (" + UnitCountText(BulkRows(mw, units).size()) + ")";
  switch (units) {
    case BulkUnits::Selection: return "Выбранные в списке" + count;
    case BulkUnits::Marked: return "Отмеченные фильтром" + count;
    case BulkUnits::Faction:
      if (mw.factionSelector.index < 0) return "Юниты фракции: фракция не выбрана";
      return "Юниты фракции " + cp1251ToUtf8(mw.factionSelector.text) + count;
  }
  return {};
}

BulkPreview PreviewBulkEdit(const MainWindow& mw, const BulkEditState& state) {
  BulkPreview preview;
  const auto& choices = BulkTargetChoices();
  // An index past the list, including any index when the list is empty, is refused before any
  // other check.
  if (state.target >= choices.size()) {
    preview.problem = "Не выбрано, что менять.";
    return preview;
  }
  BulkOperation op;
  op.target = choices[state.target].target;
  op.op = state.op;
  bool lossless = true;
  // The typed UTF-8 is turned into the game files' code page. If any character has no form there,
  // the preview stops before the operation itself is checked.
  op.operand = utf8ToCp1251(state.operand, &lossless);
  if (!lossless) {
    preview.problem = "В значении есть буквы, которых нет в кодировке файлов игры.";
    return preview;
  }
  // BulkOperationProblem runs before the plan, so an operation it refuses never reaches
  // PlanBulkEdit.
  preview.problem = BulkOperationProblem(op);
  if (!preview.problem.empty()) return preview;
  preview.plan = PlanBulkEdit(mw, BulkRows(mw, state.units), op);
  // A plan with no lines means the chosen unit set is empty. A plan with lines but zero changes is
  // refused as well, so OK never makes an empty step.
  if (preview.plan.lines.empty())
    preview.problem = "Нет юнитов для изменения.";
  else if (preview.plan.changes == 0)
    preview.problem = "Ни один юнит не изменится.";
  return preview;
}

std::size_t ApplyBulkEdit(MainWindow& mw, const BulkEditState& state) {
  BulkPreview preview = PreviewBulkEdit(mw, state);
  // The whole preview is repeated here, so Apply refuses exactly what the dialog would show as a
  // problem. The rows are taken again from the current window.
  if (!preview.problem.empty()) return 0;
  const std::size_t changed = RunBulkEdit(mw, BulkRows(mw, state.units), preview.plan.operation);
  FillEditor(mw);  // the selected unit may be among them
  UpdateCommands(mw);
  return changed;
}

}  // namespace vh
