// "Проверка" driven as a user drives it, on a private copy of the sample with one planted
// error: the panel, its level filter and sorting, the jump to a field, and the list again
// after the fix.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/editor.h"
#include "gui/checkpanel.h"
#include "gui/mainwindow.h"
#include "gui/qttext.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

struct CheckedWindow {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;

  CheckedWindow() {
    std::filesystem::copy(VH_SAMPLE_DIR, dir.path() + "/game", std::filesystem::copy_options::recursive);
    const std::string units = dir.path() + "/game/crusaders_unit_prod11.txt";
    std::stringstream roster;
    roster << std::ifstream(units, std::ios::binary).rdbuf();
    std::string text = roster.str();
    const std::string cost = "Kestrel_Riders\tCAVALRY\t300\t";
    const std::size_t at = text.find(cost);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, cost.size(), "Kestrel_Riders\tCAVALRY\t3O0\t");  // a letter O typed for a zero
    std::ofstream(units, std::ios::binary | std::ios::trunc) << text;
    FormCreate(ws, dir.path() + "/game/RUDad.INI");
    main = std::make_unique<TVRHueMain>(ws);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->loadFile(QString::fromStdString(units));
  }
  ~CheckedWindow() {
    dialogs.answers = {Answer::Discard};
    main->close();
  }
  QTreeView* view() const { return main->checkPanel()->view(); }
  // The view's rows as "UNIT CODE" in the order shown.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (int r = 0; r < view()->model()->rowCount(); ++r) {
      const Finding& f = ws.findings[static_cast<std::size_t>(main->checkPanel()->findingAt(view()->model()->index(r, 0)))];
      out.push_back(f.caption + " " + f.code());
    }
    return out;
  }
  int rowOf(const std::string& caption, const char* code) const {
    const std::vector<std::string> rows = shown();
    const auto it = std::find(rows.begin(), rows.end(), caption + " " + code);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
  }
  void doubleClick(int row) {
    const QModelIndex index = view()->model()->index(row, 2);
    view()->scrollTo(index);
    QWidget* port = view()->viewport();
    const QPoint at = view()->visualRect(index).center();
    QTest::mouseClick(port, Qt::LeftButton, {}, at);
    QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  std::string selected() const {
    const int row = ws.units.selectedIndex();
    return row < 0 ? std::string() : ws.units.row(static_cast<std::size_t>(row)).caption;
  }
  std::string focused() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
  }
};

TEST(CheckPanel, FindsFiltersSortsAndJumpsToTheField) {
  CheckedWindow w;
  auto* dock = w.main->checkDock();
  EXPECT_FALSE(dock->isVisible());
  w.main->findChild<QPushButton*>("CheckRosterBtn")->click();
  ASSERT_TRUE(dock->isVisible());
  ASSERT_EQ(CountErrors(w.ws.findings), 1u);
  EXPECT_EQ(w.view()->model()->rowCount(), static_cast<int>(w.ws.findings.size()));
  EXPECT_EQ(toUtf8(w.main->statusBar()->currentMessage()),
            "Проверка: ошибок 1, предупреждений " + std::to_string(w.ws.findings.size() - 1));

  // The errors alone, then every level again.
  w.main->checkPanel()->levelSelector()->setCurrentIndex(1);
  EXPECT_EQ(w.shown(), std::vector<std::string>{"Kestrel_Riders not-number"});
  w.main->checkPanel()->levelSelector()->setCurrentIndex(0);
  const std::vector<std::string> checkOrder = w.shown();

  // A click on "Юнит" sorts by the unit, a second descends, a third gives the check's order back.
  QHeaderView* header = w.view()->header();
  auto clickHeader = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  clickHeader(FindingModel::Unit);
  const std::vector<std::string> sorted = w.shown();
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return QString::localeAwareCompare(fromUtf8(a.substr(0, a.find(' '))), fromUtf8(b.substr(0, b.find(' ')))) < 0;
  }));
  EXPECT_EQ(sorted.front().front(), ' ');  // the findings of files, without a unit, first
  clickHeader(FindingModel::Unit);
  EXPECT_EQ(w.shown().front().rfind("Tinker_Slingers", 0), 0u);
  clickHeader(FindingModel::Unit);
  EXPECT_EQ(w.shown(), checkOrder);
  clickHeader(FindingModel::Level);  // the error first
  EXPECT_EQ(w.shown().front(), "Kestrel_Riders not-number");

  // A double click: the unit's row is selected, its cost field has the focus.
  w.main->selectRow(0);
  w.doubleClick(w.rowOf("Kestrel_Riders", "not-number"));
  EXPECT_EQ(w.selected(), "Kestrel_Riders");
  EXPECT_EQ(w.main->unitsView()->currentIndex(), w.main->viewIndex(w.ws.units.selectedIndex()));
  EXPECT_EQ(w.main->findChild<QTabWidget*>("PageControl")->currentIndex(), 0);
  ASSERT_EQ(w.focused(), "Edit2");
  auto* cost = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  EXPECT_EQ(cost->text(), "3O0");

  // A missing description opens the tab of the unit's texts at its field.
  w.doubleClick(w.rowOf("Quarry_Hammers", "no-description"));
  EXPECT_EQ(w.selected(), "Quarry_Hammers");
  EXPECT_EQ(w.main->findChild<QTabWidget*>("PageControl")->currentIndex(), 2);
  EXPECT_EQ(w.focused(), "LongDescEdit");

  // Typed right and checked again: the error is gone, the warnings stay.
  w.doubleClick(w.rowOf("Kestrel_Riders", "not-number"));
  cost = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cost, nullptr);
  cost->selectAll();
  QTest::keyClicks(cost, "300");
  QTest::keyClick(w.main.get(), Qt::Key_R, Qt::ControlModifier);
  QTest::qWait(250);  // the button's key clicks it after a short animation
  EXPECT_EQ(CountErrors(w.ws.findings), 0u);
  EXPECT_EQ(w.rowOf("Kestrel_Riders", "not-number"), -1);
  EXPECT_EQ(w.view()->model()->rowCount(), static_cast<int>(w.ws.findings.size()));

  // A finding whose unit left the list since selects nothing and says so.
  const int row = w.rowOf("Quarry_Hammers", "no-description");
  w.ws.units.remove(static_cast<std::size_t>(w.ws.units.find("Quarry_Hammers")));
  w.main->syncFromCore();
  w.main->selectRow(0);
  const std::string before = w.selected();
  w.doubleClick(row);
  EXPECT_EQ(w.selected(), before);
  EXPECT_EQ(toUtf8(w.main->statusBar()->currentMessage()),
            "Юнита \"Quarry_Hammers\" больше нет в списке: нажмите \"Проверка\" ещё раз");
}

}  // namespace
}  // namespace vh
