#pragma once
// The findings of "Проверка" in a panel of the main window: level (with its icon), unit,
// field by its editor label and the sentence; filtered by level, sorted by any column
// (a third click on a header gives the check's own order back), re-run on request. A
// double click opens the finding: the window selects the unit and focuses the field.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>

#include "app/rostercheck.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace vh {

// The findings of the last check (mw.findings), one row each, in the check's order.
class FindingModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Level, Unit, Field, Text, ColumnCount };
  static constexpr int SortRole = Qt::UserRole;

  FindingModel(const MainWindow& ws, QObject* parent = nullptr);
  // After a check ran: every row again.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const MainWindow& ws_;
};

// The rows of the chosen levels, sorted by the clicked column.
class FindingFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  FindingFilterModel(const MainWindow& ws, QObject* parent = nullptr);
  void setLevels(LevelFilter levels);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  const MainWindow& ws_;
  LevelFilter levels_ = LevelFilter::All;
};

class CheckPanel : public QWidget {
  Q_OBJECT
 public:
  CheckPanel(const MainWindow& ws, QWidget* parent = nullptr);

  // Shows the findings of the last check.
  void reload();
  QTreeView* view() const { return view_; }
  QComboBox* levelSelector() const { return levels_; }
  QPushButton* rerunButton() const { return rerun_; }
  FindingModel* model() const { return model_; }
  // The finding of a row of the view, or -1.
  int findingAt(const QModelIndex& viewIndex) const;

 signals:
  void rerunRequested();
  void findingOpened(int finding);

 private:
  void onHeaderClicked(int column);
  void showCounts();

  const MainWindow& ws_;
  FindingModel* model_ = nullptr;
  FindingFilterModel* filter_ = nullptr;
  QTreeView* view_ = nullptr;
  QComboBox* levels_ = nullptr;
  QPushButton* rerun_ = nullptr;
  QLabel* counts_ = nullptr;
};

}  // namespace vh
