/*
 * Holds the comparison window and the menu that opens it. CompareMenu checks the command state,
 * lets the user pick another roster, loads it and hands it to a single CompareWindow, which is
 * created on first use. The window keeps that roster and compares again when the main unit model
 * signals a change, restoring the current line after each rebuild of CompareModel. Choosing a line
 * selects its unit in the main window. The two buttons copy values, or add units, from the other
 * roster into this one and then refresh.
 */
#include "gui/comparewindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/comparemodel.h"
#include "gui/mainwindow.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "platform/fs.h"

namespace vh {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A line's identity across comparisons: its unit and what differs.
bool sameLine(const Difference& a, const Difference& b) {
  // Lines are matched by kind, this side's hereId, the other side's row, field and key; the row
  // index on this side is not compared.
  return a.kind == b.kind && a.hereId == b.hereId && a.there == b.there && a.field == b.field && a.key == b.key;
}

// Any kind other than a unit present on only one side counts as a value line, the kind that "take
// value" works on.
bool isValueLine(const Difference& d) { return d.kind != DiffKind::OnlyHere && d.kind != DiffKind::OnlyThere; }

}  // namespace

CompareWindow::CompareWindow(TVRHueMain& main, MainWindow& ws) : QWidget(&main, Qt::Window), main_(main), ws_(ws) {
  setObjectName("CompareWindow");
  auto* column = new QVBoxLayout(this);

  source_ = new QLabel(this);
  source_->setObjectName("CompareSource");
  source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(source_);

  auto* filters = new QHBoxLayout;
  auto* unitLabel = new QLabel(u("Юнит:"), this);
  unit_ = new QLineEdit(this);
  unit_->setObjectName("CompareUnitFilter");
  unit_->setPlaceholderText(u("часть имени"));
  unit_->setClearButtonEnabled(true);
  // The field is capped at about 40 average characters so it does not take the whole row.
  unit_->setMaximumWidth(40 * unit_->fontMetrics().averageCharWidth());
  unitLabel->setBuddy(unit_);
  auto* kindLabel = new QLabel(u("Показать:"), this);
  kind_ = new QComboBox(this);
  kind_->setObjectName("CompareKindFilter");
  for (const DiffFilterChoice& c : DiffFilterChoices()) kind_->addItem(u(c.caption));
  kindLabel->setBuddy(kind_);
  summary_ = new QLabel(this);
  summary_->setObjectName("CompareSummary");
  filters->addWidget(unitLabel);
  filters->addWidget(unit_, 1);
  filters->addWidget(kindLabel);
  filters->addWidget(kind_);
  filters->addSpacing(12);
  filters->addWidget(summary_, 2);
  column->addLayout(filters);

  model_ = new CompareModel(this);
  filter_ = new CompareFilter(this);
  filter_->setSourceModel(model_);
  view_ = new QTreeView(this);
  view_->setObjectName("CompareView");
  view_->setModel(filter_);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setTextElideMode(Qt::ElideMiddle);
  // Only the two value columns stretch, sharing what is left after the name and what-differs
  // columns that fitColumns sizes.
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(QHeaderView::Interactive);
  view_->header()->setSectionResizeMode(CompareModel::HereColumn, QHeaderView::Stretch);
  view_->header()->setSectionResizeMode(CompareModel::ThereColumn, QHeaderView::Stretch);
  column->addWidget(view_, 1);

  auto* note = new QLabel(u("«Добавить юнит» переносит поля, тексты и координаты юнита, но не его файлы: их "
                            "переносят «Экспорт мода» в той установке и «Добавить мод» в этой. Другой файл "
                            "только читается."),
                          this);
  note->setObjectName("CompareNote");
  note->setWordWrap(true);
  column->addWidget(note);

  auto* buttons = new QHBoxLayout;
  take_ = new QPushButton(u("&Взять значение"), this);
  take_->setObjectName("CompareTakeButton");
  take_->setToolTip(u("Значения выбранных строк из другого файла в этот список, одним шагом (Ctrl+Z в главном окне "
                      "отменяет)"));
  add_ = new QPushButton(u("&Добавить юнит"), this);
  add_->setObjectName("CompareAddButton");
  add_->setToolTip(u("Юниты выбранных строк «только там» в этот список, с полями и текстами, одним шагом"));
  auto* close = new QPushButton(u("Закрыть"), this);
  close->setObjectName("CompareCloseButton");
  buttons->addWidget(take_);
  buttons->addWidget(add_);
  buttons->addStretch();
  buttons->addWidget(close);
  column->addLayout(buttons);

  // The typed text is converted to file text, the same form as the kept captions it is matched
  // against.
  connect(unit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_->setUnitText(toBytes(text));
    updateButtons();
  });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) filter_->setKind(DiffFilterChoices()[static_cast<std::size_t>(i)].filter);
    updateButtons();
  });
  // currentRowChanged moves the main window's selection; selectionChanged only updates the
  // buttons.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CompareWindow::onCurrentChanged);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CompareWindow::updateButtons);
  connect(take_, &QPushButton::clicked, this, &CompareWindow::takeValues);
  connect(add_, &QPushButton::clicked, this, &CompareWindow::addUnits);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  // Any change of the main list (an edit, an undo, a load, a deleted row) compares again,
  // once for all the changes of one moment, while the window is shown.
  again_ = new QTimer(this);
  // A zero-interval single-shot timer merges all change signals of one moment into one refresh;
  // starting it again while pending does not queue a second one.
  again_->setSingleShot(true);
  again_->setInterval(0);
  connect(again_, &QTimer::timeout, this, [this] {
    // While the window is hidden the comparison is skipped.
    if (isVisible()) refresh();
  });
  UnitModel* units = main_.model();
  auto again = [this] { again_->start(); };
  connect(units, &UnitModel::modelReset, this, again);
  connect(units, &UnitModel::layoutChanged, this, again);
  connect(units, &UnitModel::dataChanged, this, again);

  resize(980, 560);
  updateButtons();
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::compareWith(std::unique_ptr<OtherRoster> other) {
  other_ = std::move(other);
  // other_ is set before refresh, which returns at once without it.
  setWindowTitle(u("Сравнение с файлом: ") + fromUtf8(fs::fileNameOf(other_->ws.UnitFileName)));
  refresh();
  // Columns are fitted only when a file is compared, not on every refresh, so widths the user
  // dragged survive later recomparisons.
  fitColumns();
}

void CompareWindow::fitColumns() {
  // The names and what differs whole (a name up to 48 characters); the values share the rest.
  QFont bold = view_->font();
  bold.setBold(true);
  const QFontMetrics plain(view_->font()), strong(bold);
  // Example: with an average character width of 7 pixels the limit is 336 pixels; a longer text is
  // elided in the middle.
  const int limit = 48 * plain.averageCharWidth();
  // Each width starts from its header's size hint, so a column is not narrower than its caption.
  int widths[2] = {view_->header()->sectionSizeHint(CompareModel::UnitColumn),
                   view_->header()->sectionSizeHint(CompareModel::WhatColumn)};
  for (int r = 0; r < model_->rowCount(); ++r) {
    const Difference& d = model_->line(r);
    // Unit-only lines are drawn bold, so they are measured with the bold font.
    const QFontMetrics& m = isValueLine(d) ? plain : strong;
    for (int c = 0; c < 2; ++c)
      widths[c] = std::max(widths[c], std::min(limit, m.horizontalAdvance(model_->index(r, c).data().toString())));
  }
  const int padding = 2 * view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
  view_->setColumnWidth(CompareModel::UnitColumn, widths[0] + padding);
  view_->setColumnWidth(CompareModel::WhatColumn, widths[1] + padding);
}

void CompareWindow::refresh() {
  if (!other_) return;
  // The current line is copied before setLines resets the model, so it can be found again by
  // identity afterwards.
  std::optional<Difference> current;
  const QModelIndex at = filter_->mapToSource(view_->currentIndex());
  if (at.isValid()) current = model_->line(at.row());
  // This roster may be another file by now: the main window loaded one.
  QString source = u("Здесь: ") + fromUtf8(fs::native(ws_.UnitFileName)) + u("\nТам: ") +
                   fromUtf8(fs::native(other_->ws.UnitFileName));
  // A non-empty note about texts left uncompared goes on its own line, with CRLF turned into LF
  // for the label.
  if (const std::string note = UncomparedTextsNote(ws_, *other_); !note.empty())
    source += u("\n") + fromUtf8(note).replace(u("\r\n"), u("\n"));
  source_->setText(source);
  const Comparison c = CompareWithOther(ws_, *other_);
  model_->setLines(c, ws_.units, other_->ws.units);
  summary_->setText(fromUtf8(ComparisonSummary(c)));
  if (current) {
    for (int r = 0; r < model_->rowCount(); ++r) {
      if (!sameLine(model_->line(r), *current)) continue;
      const QModelIndex index = filter_->mapFromSource(model_->index(r, 0));
      // If the matching line is now hidden by the filters, nothing is selected.
      if (!index.isValid()) break;
      // selecting_ keeps onCurrentChanged from moving the main list while the current index is
      // restored.
      selecting_ = true;  // the same unit: the main list stays as it is
      view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      selecting_ = false;
      view_->scrollTo(index);
      break;
    }
  }
  updateButtons();
}

std::vector<Difference> CompareWindow::selectedLines() const {
  std::vector<Difference> lines;
  QModelIndexList rows = view_->selectionModel()->selectedRows();
  std::vector<int> sourceRows;
  for (const QModelIndex& index : rows) sourceRows.push_back(filter_->mapToSource(index).row());
  // Selected rows come in view order; sorting by source row gives the comparison's order. Rows
  // that failed to map (-1) sort first and are dropped below.
  std::sort(sourceRows.begin(), sourceRows.end());  // the comparison's order
  for (int r : sourceRows)
    if (r >= 0) lines.push_back(model_->line(r));
  return lines;
}

void CompareWindow::onCurrentChanged() {
  if (selecting_) return;
  const QModelIndex at = filter_->mapToSource(view_->currentIndex());
  if (!at.isValid()) return;
  // The unit is looked up by hereId in the current list. A line with no unit here (-1), or whose
  // unit is already selected, leaves the main window alone.
  const int row = ws_.units.indexOf(model_->line(at.row()).hereId);
  if (row < 0 || row == ws_.units.selectedIndex()) return;
  main_.selectRow(row);
  main_.unitsView()->scrollTo(main_.viewIndex(row), QAbstractItemView::EnsureVisible);
}

void CompareWindow::updateButtons() {
  bool values = false, units = false;
  for (const Difference& d : selectedLines()) {
    if (isValueLine(d))
      values = true;
    else if (d.kind == DiffKind::OnlyThere)
      units = true;
  }
  // Take needs a selected value line and Add a selected "only there" line, and both need a loaded
  // roster.
  take_->setEnabled(values && other_);
  add_->setEnabled(units && other_);
}

void CompareWindow::takeValues() {
  if (!other_) return;
  std::vector<Difference> picks = selectedLines();
  // Unit-only lines are dropped, because taking values applies to value lines only.
  std::erase_if(picks, [](const Difference& d) { return !isValueLine(d); });
  if (picks.empty()) return;
  TakeOtherValues(ws_, *other_, picks);
  // The main window updates after the edit, and refresh redraws the lines now that this list holds
  // the taken values.
  main_.afterEdit();
  refresh();
}

void CompareWindow::addUnits() {
  if (!other_) return;
  std::vector<Difference> picks = selectedLines();
  std::erase_if(picks, [](const Difference& d) { return d.kind != DiffKind::OnlyThere; });
  if (picks.empty()) return;
  AddOtherUnits(ws_, *other_, picks);
  // Added units change the rows, their marks and the selection, so the whole view is synced from
  // the core.
  main_.syncFromCore();  // the new rows, their marks and the selected one
  if (const int sel = ws_.units.selectedIndex(); sel >= 0)
    main_.unitsView()->scrollTo(main_.viewIndex(sel), QAbstractItemView::EnsureVisible);
  refresh();
}

CompareMenu::CompareMenu(TVRHueMain& main, MainWindow& ws) : QObject(&main), main_(main), ws_(ws) {
  menu_ = main.menuBar()->addMenu(u("&Сравнение"));
  menu_->setObjectName("CompareMenu");
  compare_ = menu_->addAction(u("Сравнить с файлом…"));
  compare_->setObjectName("CompareAction");
  compare_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  // The shortcut works anywhere in the main window, not only while the menu is open.
  compare_->setShortcutContext(Qt::WindowShortcut);
  connect(menu_, &QMenu::aboutToShow, this, [this] {
    // The enabled state is recomputed just before the menu opens; compareWithFile checks again
    // because the shortcut can fire without the menu.
    UpdateCommands(ws_);
    compare_->setEnabled(ws_.commands.compare);
  });
  connect(compare_, &QAction::triggered, this, &CompareMenu::compareWithFile);
}

void CompareMenu::compareWithFile() {
  UpdateCommands(ws_);
  if (!ws_.commands.compare) return;
  std::optional<std::string> path = ChooseOtherRoster(ws_);
  // No chosen path, or no loaded roster below, opens no window.
  if (!path) return;
  std::unique_ptr<OtherRoster> other = LoadOtherRoster(ws_.dialogs, *path, ws_.settingsFile);
  if (other) showComparison(std::move(other));
}

void CompareMenu::showComparison(std::unique_ptr<OtherRoster> other) {
  // The window is created once, as a child of the main window, and reused; each later comparison
  // replaces the roster it holds.
  if (!window_) window_ = new CompareWindow(main_, ws_);
  window_->compareWith(std::move(other));
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace vh
