// "Проверка" in the main window: the findings panel docked below the tabs, the check run
// on request, and a finding opened at its unit's field.
#include <QDockWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "app/rostercheck.h"
#include "gui/checkpanel.h"
#include "gui/mainwindow.h"
#include "gui/unitmodel.h"

namespace vh {

void TVRHueMain::buildCheckPanel() {
  checkDock_ = new QDockWidget(QString::fromUtf8("Проверка"), this);
  checkDock_->setObjectName("CheckDock");
  checkDock_->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  checkPanel_ = new CheckPanel(ws_, checkDock_);
  checkDock_->setWidget(checkPanel_);
  addDockWidget(Qt::BottomDockWidgetArea, checkDock_);
  checkDock_->hide();
  connect(checkPanel_, &CheckPanel::rerunRequested, this, &TVRHueMain::checkRoster);
  connect(checkPanel_, &CheckPanel::findingOpened, this, &TVRHueMain::openFinding);
}

void TVRHueMain::checkRoster() {
  if (!checkBtn_->isEnabled()) return;
  RunRosterCheck(ws_);
  checkPanel_->reload();
  checkDock_->show();
  checkDock_->raise();
  applyCommands();  // the notice with the counts
}

void TVRHueMain::afterLoad() {
  if (checkDock_->isVisible() && ws_.commands.check) {
    RunRosterCheck(ws_);
  } else {
    ws_.findings.clear();
    ws_.checked = false;
  }
  checkPanel_->reload();
}

void TVRHueMain::openFinding(int finding) {
  if (finding < 0 || static_cast<std::size_t>(finding) >= ws_.findings.size()) return;
  const Finding f = ws_.findings[static_cast<std::size_t>(finding)];  // the selection may reload the panel
  const FindingTarget target = OpenFinding(ws_, f);
  showCoreState();
  if (target.row < 0) return;  // the notice says why (applyCommands showed it)
  int tab = -1;
  switch (target.tab) {
    case FindingTab::Properties: tab = 0; break;
    case FindingTab::Additional: tab = 1; break;
    case FindingTab::Files: tab = 2; break;
    case FindingTab::None: break;
  }
  if (tab >= 0) tabs_->setCurrentIndex(tab);
  QWidget* control = target.control.empty() ? nullptr : findChild<QWidget*>(QString::fromLatin1(target.control));
  if (!control) {
    unitsView_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (auto* scroll = qobject_cast<QScrollArea*>(tabs_->currentWidget())) scroll->ensureWidgetVisible(control);
  activateWindow();  // a floating panel had the focus
  control->setFocus(Qt::OtherFocusReason);
}

}  // namespace vh
