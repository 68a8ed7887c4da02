#pragma once
// Shows the core's unit list in the list view: caption, the six value columns, the
// state mark and the faction shield of each row. The model holds no data of its own.
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>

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

 private:
  QPixmap decoration(int mark, int shield) const;

  Workspace& ws_;
  mutable QHash<int, QPixmap> decorations_;
};

}  // namespace vh
