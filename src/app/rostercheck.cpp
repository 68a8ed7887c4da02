/*
 * Runs the roster check into the window's findings and turns a finding into a place to show.
 * RunRosterCheck fills mw.findings and mw.checked and writes the counts to mw.notice. TargetOf
 * maps a finding's place to a tab and control name and looks up its unit's row now. OpenFinding
 * selects that row only for a unit's finding whose unit is still listed.
 */
#include "app/rostercheck.h"

#include "editing/fieldcontrols.h"
#include "platform/cp1251.h"

namespace vh {

// Errors and Warnings each pass only their own level; All passes every finding.
bool Shows(LevelFilter filter, FindingLevel level) {
  switch (filter) {
    case LevelFilter::Errors: return level == FindingLevel::Error;
    case LevelFilter::Warnings: return level == FindingLevel::Warning;
    case LevelFilter::All: break;
  }
  return true;
}

void RunRosterCheck(MainWindow& mw) {
  // Without a loaded unit file nothing is checked: the findings are emptied and checked stays
  // false.
  mw.findings = mw.UnitFileName.empty() ? std::vector<Finding>{} : CheckRoster(mw);
  mw.checked = !mw.UnitFileName.empty();
  const std::size_t errors = CountErrors(mw.findings);
  // Warnings are all findings minus errors, e.g. 7 findings with 2 errors give 5 warnings.
  mw.notice = mw.findings.empty() ? std::string("Проверка: ничего не найдено")
                                  : "Проверка: ошибок " + std::to_string(errors) + ", предупреждений " +
                                        std::to_string(mw.findings.size() - errors);
}

namespace {

// The control's tab decides: Additional when it sits there, Properties otherwise. The row is left
// at -1 for TargetOf to fill.
FindingTarget controlOf(int field) {
  if (const FieldControl* c = FindFieldControl(field))
    return {-1, c->tab == EditorTab::Additional ? FindingTab::Additional : FindingTab::Properties, c->name};
  return {-1, FindingTab::Properties, {}};  // a field without a control: its unit's tab all the same
}

}  // namespace

FindingTarget TargetOf(const MainWindow& mw, const Finding& f) {
  FindingTarget t;
  switch (f.place) {
    case FindingPlace::Field: t = controlOf(f.field); break;
    case FindingPlace::Param: t = controlOf(static_cast<int>(field::Params)); break;
    case FindingPlace::Description: t = {-1, FindingTab::Files, "LongDescEdit"}; break;
    case FindingPlace::ScreenName: t = {-1, FindingTab::Files, "ShortDescEdit"}; break;
    case FindingPlace::GroupName: t = {-1, FindingTab::Files, "ShortDescsEdit"}; break;
    case FindingPlace::DeadPage: t = {-1, FindingTab::Additional, "DeadPageMemo"}; break;
    case FindingPlace::Files: t = {-1, FindingTab::Files, "UnitFilesListView"}; break;
    case FindingPlace::None: t = {-1, f.ofUnit ? FindingTab::Properties : FindingTab::None, {}}; break;
  }
  // The row is looked up anew from the unit and its row at check time, since rows may have moved;
  // a file's finding keeps -1.
  if (f.ofUnit) t.row = mw.units.indexOf(f.unit, static_cast<int>(f.row));
  return t;
}

FindingTarget OpenFinding(MainWindow& mw, const Finding& f) {
  FindingTarget t = TargetOf(mw, f);
  // A file's finding is refused first, since its row is always -1 and would otherwise read as a
  // vanished unit.
  if (!f.ofUnit) {
    mw.notice = "Эта находка в файле, а не у юнита: удалите запись из файла или верните юнит";
    return {};
  }
  if (t.row < 0) {
    mw.notice = "Юнита \"" + ShownText(f.caption) + "\" больше нет в списке: нажмите \"Проверка\" ещё раз";
    return {};
  }
  SelectUnit(mw, t.row);
  return t;
}

}  // namespace vh
