#pragma once
// Shows the core's unit list in the list view: caption, the six value columns, the
// state mark and the faction shield of each row. The model holds no data of its own.
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>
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
  QPointer<QWidget> view_;
  mutable QHash<qint64, QPixmap> decorations_;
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
