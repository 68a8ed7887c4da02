#pragma once
// Shows the core's unit list in the list view: caption, the six value columns, the
// state mark and the faction shield of each row. The model holds no data of its own.
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "catalogue/workspace.h"

namespace vh {

class UnitModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit UnitModel(Workspace& ws, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // After rows were added or removed.
  void reload();
  // Whether the list has another number of rows than the model last showed: an undo or a
  // redo that took rows out or put them back needs reload() rather than refresh().
  bool rowsChanged() const { return shownRows_ != ws_.units.size(); }
  // After captions, columns, marks or shields changed.
  void refresh();
  void refreshRow(int row);

  static const int kColumnWidths[7];
  // The tooltip of a modified row.
  static constexpr const char* kModifiedHint = "Юнит изменён и ещё не сохранён";

  // The widget whose screen decides the pictures' device pixel ratio.
  void setView(QWidget* view) { view_ = view; }

 private:
  QPixmap decoration(int mark, int shield) const;

  Workspace& ws_;
  std::size_t shownRows_ = 0;
  QPointer<QWidget> view_;
  mutable QHash<qint64, QPixmap> decorations_;
};

// The view's order of the rows: the list's own order, or sorted by a column as the core
// compares rows (CompareRows). Sorting never moves a row of the list itself, so saving
// writes the file's order.
class UnitSortModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  UnitSortModel(Workspace& ws, UnitModel* source, QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  Workspace& ws_;
};

// The unit list view: a name cut short by its column shows whole as a tooltip.
class UnitsListView : public QTreeView {
  Q_OBJECT
 public:
  using QTreeView::QTreeView;
  // True when the name of row does not fit its column.
  bool nameElided(int row) const;

 protected:
  bool viewportEvent(QEvent* event) override;
};

}  // namespace vh
