/*
 * Table, sort and view classes for the unit list. UnitModel reads every value straight from
 * ws_.units on each request and keeps only shownRows_, the row count last announced to the view,
 * so a caller can tell from rowsChanged() whether a reset is needed. It also caches the
 * decorations, keyed by device pixel ratio, mark and shield. UnitSortModel orders the rows of that
 * model with the core's CompareRows, and UnitsListView adds a tooltip built from the model's
 * display and tooltip data.
 */
#include "gui/unitmodel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "catalogue/columns.h"
#include "gui/icons.h"
#include "gui/qttext.h"

namespace vh {

// One width for each of the seven columns: the caption and the six values.
const int UnitModel::kColumnWidths[7] = {140, 48, 44, 52, 40, 44, 100};

// shownRows_ starts at the list's current size, so a new model reports no row change.
UnitModel::UnitModel(Workspace& ws, QObject* parent) : QAbstractTableModel(parent), ws_(ws), shownRows_(ws.units.size()) {}

// Parent indexes yield no rows, so the model stays a flat table.
int UnitModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ws_.units.size());
}

int UnitModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

QVariant UnitModel::data(const QModelIndex& index, int role) const {
  // A row past the end of the list gives an empty value, which covers a list that shrank before
  // reload() ran.
  if (!index.isValid() || index.row() >= static_cast<int>(ws_.units.size())) return {};
  const UnitRow& row = ws_.units.row(static_cast<std::size_t>(index.row()));
  if (role == Qt::DisplayRole) {
    if (index.column() == 0) return fromBytes(row.caption);
    // View columns 1 to 6 read RowColumns entries 0 to 5; an entry that is missing shows as an
    // empty text.
    std::size_t c = static_cast<std::size_t>(index.column() - 1);
    const std::vector<std::string>& columns =
        RowColumns(ws_.units.row(static_cast<std::size_t>(index.row())), ws_.decimalSeparator);
    return c < columns.size() ? fromBytes(columns[c]) : QString();
  }
  if (role == Qt::DecorationRole && index.column() == 0) return decoration(row.mark, row.shield);
  // A row with no unit behind it never counts as modified, so it gets neither the italic font nor
  // the tooltip.
  const bool modified = row.unit && row.unit->Modified;
  if (role == Qt::FontRole && modified) {
    QFont font;
    font.setItalic(true);
    return font;
  }
  if (role == Qt::ToolTipRole && modified) return QString::fromUtf8(kModifiedHint);
  return {};
}

QVariant UnitModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[7] = {"Название юнита", "Charge", "Attack", "Defense",
                                          "Armor",          "Honor",  "Эффективность"};
  // Sections outside 0 to 6 get an empty QVariant.
  return section >= 0 && section < 7 ? QString::fromUtf8(captions[section]) : QVariant();
}

// shownRows_ is updated between begin and end, so rowsChanged() is false once the views have
// reset.
void UnitModel::reload() {
  beginResetModel();
  shownRows_ = ws_.units.size();
  endResetModel();
}

void UnitModel::refresh() {
  // An empty list emits nothing, since index(-1, 6) would not be valid.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 6));
}

void UnitModel::refreshRow(int row) {
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, 6));
}

// The state mark and the shield side by side, built once per pair.
// Drawn at the view's device pixel ratio, so the pictures stay sharp on scaled screens.
QPixmap UnitModel::decoration(int mark, int shield) const {
  // Example: dpr 1.5, mark 3 and shield -1 give (150*1000+3)*100+0 = 15000300. Keys stay distinct
  // only while mark is below 1000 and shield+1 lies between 0 and 99.
  const qreal dpr = view_ ? view_->devicePixelRatioF() : 1.0;
  const qint64 key = (qint64(qRound(dpr * 100)) * 1000 + mark) * 100 + (shield + 1);
  auto it = decorations_.find(key);
  if (it != decorations_.end()) return *it;
  // The logical size is 36 by 20, and the device pixels are that times dpr (72 by 40 at dpr 2).
  // The mark sits at the left, 2 down, and the shield starts at x=18.
  QPixmap pm(qRound((16 + 2 + 18) * dpr), qRound(20 * dpr));
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter g(&pm);
  QPixmap m = icons::stateMark(mark, dpr);
  // A null picture is skipped, which leaves that part of the pixmap transparent.
  if (!m.isNull()) g.drawPixmap(QPointF(0, 2), m);
  QPixmap s = icons::smallShield(shield, dpr);
  if (!s.isNull()) g.drawPixmap(QPointF(18, 0), s);
  g.end();
  decorations_.insert(key, pm);
  return pm;
}

UnitSortModel::UnitSortModel(Workspace& ws, UnitModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), ws_(ws) {
  setSourceModel(source);
  // A row whose values change while the view is sorted moves to its new place.
  setDynamicSortFilter(true);
}

bool UnitSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const auto n = static_cast<int>(ws_.units.size());
  // Rows the list no longer holds keep their index order instead of reaching CompareRows.
  if (left.row() >= n || right.row() >= n) return left.row() < right.row();
  UnitRow& a = ws_.units.row(static_cast<std::size_t>(left.row()));
  UnitRow& b = ws_.units.row(static_cast<std::size_t>(right.row()));
  // A negative result from CompareRows puts left first.
  return CompareRows(a, b, left.column(), ws_.decimalSeparator) < 0;
}

// The style option is built the way an item is painted: with the row's font, its text and its
// decoration. Because of that, subElementRect leaves room for the picture before the text widths
// are compared.
bool UnitsListView::nameElided(int row) const {
  const QModelIndex index = model()->index(row, 0);
  const QRect cell = visualRect(index);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = cell;
  const QVariant font = index.data(Qt::FontRole);
  if (font.isValid()) option.font = qvariant_cast<QFont>(font);
  option.text = index.data(Qt::DisplayRole).toString();
  option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
  option.decorationSize = iconSize();
  option.icon = QIcon(qvariant_cast<QPixmap>(index.data(Qt::DecorationRole)));
  const QRect textRect = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
  return QFontMetrics(option.font).horizontalAdvance(option.text) > textRect.width();
}

// Hovering any column shows the full name when column 0's text is cut short, together with the
// row's modified hint, one per line.
bool UnitsListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QStringList tip;
    if (index.isValid() && index.column() == 0 && nameElided(index.row()))
      tip << index.data(Qt::DisplayRole).toString();
    if (index.isValid()) {
      const QString modified = model()->index(index.row(), 0).data(Qt::ToolTipRole).toString();
      if (!modified.isEmpty()) tip << modified;
    }
    // With nothing to say, any tip still shown is hidden instead of lingering.
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip.join(QLatin1Char('\n')), viewport(), visualRect(index));
    // The event is consumed so the base view does not show its own tooltip as well.
    return true;
  }
  return QTreeView::viewportEvent(event);
}

}  // namespace vh
