#include "gui/unitmodel.h"

#include <QPainter>

#include "gui/icons.h"
#include "gui/qttext.h"

namespace vh {

const int UnitModel::kColumnWidths[7] = {140, 48, 44, 52, 40, 44, 100};

UnitModel::UnitModel(Workspace& ws, QObject* parent) : QAbstractTableModel(parent), ws_(ws) {}

int UnitModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ws_.units.size());
}

int UnitModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant UnitModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(ws_.units.size())) return {};
  const UnitRow& row = ws_.units.row(static_cast<std::size_t>(index.row()));
  if (role == Qt::DisplayRole) {
    if (index.column() == 0) return fromBytes(row.caption);
    std::size_t c = static_cast<std::size_t>(index.column() - 1);
    return c < row.columns.size() ? fromBytes(row.columns[c]) : QString();
  }
  if (role == Qt::DecorationRole && index.column() == 0) return decoration(row.mark, row.shield);
  return {};
}

QVariant UnitModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[7] = {"Название юнита", "Charge", "Attack", "Defense",
                                          "Armor",          "Honor",  "Эффективность"};
  return section >= 0 && section < 7 ? QString::fromUtf8(captions[section]) : QVariant();
}

void UnitModel::reload() {
  beginResetModel();
  endResetModel();
}

void UnitModel::refresh() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 6));
}

void UnitModel::refreshRow(int row) {
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, 6));
}

// The state mark and the shield side by side, built once per pair.
QPixmap UnitModel::decoration(int mark, int shield) const {
  int key = mark * 100 + (shield + 1);
  auto it = decorations_.find(key);
  if (it != decorations_.end()) return *it;
  QPixmap pm(16 + 2 + 18, 20);
  pm.fill(Qt::transparent);
  QPainter g(&pm);
  QPixmap m = icons::stateMark(mark);
  if (!m.isNull()) g.drawPixmap(0, 2, m);
  QPixmap s = icons::smallShield(shield);
  if (!s.isNull()) g.drawPixmap(18, 0, s);
  g.end();
  decorations_.insert(key, pm);
  return pm;
}

}  // namespace vh
