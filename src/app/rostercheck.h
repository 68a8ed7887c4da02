#pragma once
// "Проверка" in the window: the roster check run on the loaded roster, its findings kept
// for the panel that lists them, and where a finding leads when the user opens it.
#include <string>

#include "app/window.h"
#include "checks/checks.h"

namespace vh {

// Which levels the findings panel shows.
enum class LevelFilter { All, Errors, Warnings };
bool Shows(LevelFilter filter, FindingLevel level);

// Runs the check on the loaded roster into mw.findings and leaves a notice with the counts.
void RunRosterCheck(MainWindow& mw);

// The tab of the main window that shows a finding's place.
enum class FindingTab { None, Properties, Additional, Files };

struct FindingTarget {
  int row = -1;  // the unit's row now; -1 for a file's finding or a unit no longer listed
  FindingTab tab = FindingTab::None;
  // The object name of the control that shows the place ("Edit1", "DeadPageMemo", ...);
  // "" when no control shows it (a field without one, the field count).
  std::string control;
};

// Where a finding points, with the row its unit bears now (rows come and go between a
// check and the click).
FindingTarget TargetOf(const MainWindow& mw, const Finding& finding);

// Opening a finding: its unit's row gains the selection (SelectUnit) and the target is
// returned for the window to show the tab and put the focus. A unit no longer in the list,
// or a finding of a file, selects nothing and leaves a notice that says so.
FindingTarget OpenFinding(MainWindow& mw, const Finding& finding);

}  // namespace vh
