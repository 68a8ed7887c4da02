/*
 * Presents the workspace's findings in a sortable table filtered by level. FindingModel keeps no
 * copy: it reads ws_.findings through its reference, so reload() must reset it after each check.
 * FindingFilterModel hides rows by level and sorts by SortRole. CheckPanel wires the level combo,
 * the re-run button and row activation to signals the window handles, and keeps the count line in
 * step.
 */
#include "gui/checkpanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/icons.h"
#include "gui/qttext.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

QIcon levelIcon(FindingLevel level) {
  const MessageKind kind = level == FindingLevel::Error ? MessageKind::Error : MessageKind::Warning;
  QIcon icon;
  // The icon holds pixmaps for device pixel ratios 1, 2 and 3, so it stays sharp on scaled
  // screens.
  for (qreal dpr : {1.0, 2.0, 3.0}) icon.addPixmap(icons::messageIcon(kind, 16, dpr));
  return icon;
}

}  // namespace

FindingModel::FindingModel(const MainWindow& ws, QObject* parent) : QAbstractTableModel(parent), ws_(ws) {}

void FindingModel::reload() {
  // An empty reset pair is enough because the model caches nothing; after the reset, views re-read
  // the count and data from ws_.findings.
  beginResetModel();
  endResetModel();
}

int FindingModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ws_.findings.size());
}

int FindingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant FindingModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the current size of findings before indexing.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Finding& f = ws_.findings[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  if (role == Qt::DecorationRole && column == Level) {
    // Both icons are built on first use and shared by every row.
    static const QIcon error = levelIcon(FindingLevel::Error), warning = levelIcon(FindingLevel::Warning);
    return f.level == FindingLevel::Error ? error : warning;
  }
  // Sorting uses its own role. Errors give 0 and warnings 1, so errors come first when ascending.
  // A finding not of a unit sorts by an empty name, even though it still shows its caption.
  if (role == SortRole) {
    switch (column) {
      case Level: return f.level == FindingLevel::Error ? 0 : 1;
      case Unit: return f.ofUnit ? QString::fromUtf8(ShownText(f.caption)) : QString();
      case Field: return fromUtf8(FindingFieldLabel(f));
      case Text: return fromUtf8(f.text);
    }
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    switch (column) {
      case Level: return u(LevelText(f.level));
      case Unit: return QString::fromUtf8(ShownText(f.caption));
      case Field: return fromUtf8(FindingFieldLabel(f));
      case Text: return fromUtf8(f.text);
    }
  }
  return {};
}

QVariant FindingModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[ColumnCount] = {"Уровень", "Юнит", "Поле", "Что не так и как исправить"};
  return section >= 0 && section < ColumnCount ? u(captions[section]) : QVariant();
}

FindingFilterModel::FindingFilterModel(const MainWindow& ws, QObject* parent) : QSortFilterProxyModel(parent), ws_(ws) {
  // The proxy sorts by SortRole values rather than by display text, and compares strings by
  // locale.
  setSortRole(FindingModel::SortRole);
  setSortLocaleAware(true);
}

void FindingFilterModel::setLevels(LevelFilter levels) {
  levels_ = levels;
  // invalidateFilter runs filterAcceptsRow again over every source row.
  invalidateFilter();
}

bool FindingFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  // A source row outside the findings is rejected instead of being read.
  if (sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= ws_.findings.size()) return false;
  return Shows(levels_, ws_.findings[static_cast<std::size_t>(sourceRow)].level);
}

CheckPanel::CheckPanel(const MainWindow& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName("CheckPanel");
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(4, 2, 4, 2);
  auto* row = new QHBoxLayout;
  auto* levelLabel = new QLabel(u("Показать:"), this);
  levels_ = new QComboBox(this);
  levels_->setObjectName("CheckLevels");
  levels_->addItems({u("все находки"), u("только ошибки"), u("только предупреждения")});
  levelLabel->setBuddy(levels_);
  rerun_ = new QPushButton(u("Проверить снова"), this);
  rerun_->setObjectName("CheckAgainBtn");
  rerun_->setToolTip(u("Проверить юниты в их нынешнем виде"));
  counts_ = new QLabel(this);
  counts_->setObjectName("CheckCounts");
  row->addWidget(levelLabel);
  row->addWidget(levels_);
  row->addWidget(rerun_);
  row->addSpacing(8);
  row->addWidget(counts_, 1);
  col->addLayout(row);

  model_ = new FindingModel(ws, this);
  filter_ = new FindingFilterModel(ws, this);
  filter_->setSourceModel(model_);
  view_ = new QTreeView(this);
  view_->setObjectName("CheckFindingsView");
  view_->setModel(filter_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setAllColumnsShowFocus(true);
  view_->setToolTip(u("Двойной щелчок: выбрать юнит и перейти к полю"));
  QHeaderView* header = view_->header();
  header->setStretchLastSection(true);
  header->setSectionsClickable(true);
  // No sort indicator at start: the first view is in the check's own order.
  header->setSortIndicatorShown(false);
  // The level column fits its longer word beside the icon, in any font.
  view_->setColumnWidth(FindingModel::Level, view_->fontMetrics().horizontalAdvance(u(LevelText(FindingLevel::Warning))) +
                                                 view_->style()->pixelMetric(QStyle::PM_SmallIconSize) + 24);
  view_->setColumnWidth(FindingModel::Unit, 170);
  view_->setColumnWidth(FindingModel::Field, 220);
  col->addWidget(view_, 1);

  connect(header, &QHeaderView::sectionClicked, this, &CheckPanel::onHeaderClicked);
  connect(levels_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Combo index 1 shows only errors and 2 only warnings; any other index shows all. The count
    // line is redrawn because the number shown may change.
    filter_->setLevels(index == 1 ? LevelFilter::Errors : index == 2 ? LevelFilter::Warnings : LevelFilter::All);
    showCounts();
  });
  connect(rerun_, &QPushButton::clicked, this, &CheckPanel::rerunRequested);
  // activated comes from a double click or Enter. The row is mapped to the source, so the signal
  // carries the index in ws_.findings even when the view is sorted or filtered.
  connect(view_, &QTreeView::activated, this, [this](const QModelIndex& index) {
    const int finding = findingAt(index);
    if (finding >= 0) emit findingOpened(finding);
  });
  showCounts();
}

void CheckPanel::reload() {
  model_->reload();
  showCounts();
}

int CheckPanel::findingAt(const QModelIndex& viewIndex) const {
  const QModelIndex source = filter_->mapToSource(viewIndex);
  // mapToSource gives an invalid index for a row the proxy does not hold, hence -1.
  return source.isValid() ? source.row() : -1;
}

void CheckPanel::onHeaderClicked(int column) {
  // Ascending, descending, then the check's own order (units in list order) again.
  QHeaderView* header = view_->header();
  // Example: three clicks on the Unit header sort ascending, then descending, then by column -1.
  // The proxy takes -1 as unsorted, which brings back the source order.
  if (filter_->sortColumn() != column) {
    filter_->sort(column, Qt::AscendingOrder);
  } else if (filter_->sortOrder() == Qt::AscendingOrder) {
    filter_->sort(column, Qt::DescendingOrder);
  } else {
    filter_->sort(-1, Qt::AscendingOrder);
    column = -1;
  }
  // With column -1 the indicator is hidden.
  header->setSortIndicatorShown(column >= 0);
  header->setSortIndicator(column, filter_->sortOrder());
}

void CheckPanel::showCounts() {
  // Before any check, the line asks the user to run one instead of showing zero counts.
  if (!ws_.checked) {
    counts_->setText(u("Нажмите \"Проверка\" (Ctrl+R), чтобы проверить юниты"));
    return;
  }
  const std::size_t errors = CountErrors(ws_.findings);
  // Warnings are the findings that are not errors; for example, 7 findings with 2 errors read 2
  // and 5.
  QString text = u("Ошибок: %1, предупреждений: %2").arg(errors).arg(ws_.findings.size() - errors);
  // The number shown is added only when the level filter hides some rows.
  if (filter_->rowCount() != static_cast<int>(ws_.findings.size()))
    text += u("; показано: %1").arg(filter_->rowCount());
  counts_->setText(text);
}

}  // namespace vh
