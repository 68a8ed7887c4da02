// TVRHueMain: the core's state shown (rows, selection, commands, status), the user's
// actions forwarded, and how the window shares its width. The widgets are built in
// mainwindowbuild.cpp, the editor tabs are shown in mainwindowfields.cpp.
#include "gui/mainwindow.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/editor.h"
#include "app/rosterlock.h"
#include "app/status.h"
#include "app/unitactions.h"
#include "app/windowmemory.h"
#include "gui/bodysplitter.h"
#include "gui/comparewindow.h"
#include "gui/checkpanel.h"
#include "gui/editmenu.h"
#include "gui/icons.h"
#include "gui/propertyeditor.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "platform/fs.h"

namespace vh {
namespace {

// The name column shows names of at least this many characters whole, and grows with
// longer names up to the second figure; a longer name shows whole as a tooltip.
constexpr int kNameChars = 20;
constexpr int kMaxNameChars = 48;

// The width of one character of a unit name, on average over the letters, the digits
// and "_" in the italic font of a modified name (a font's own average leans to the narrow
// lower-case letters).
qreal nameCharWidth(const QFont& font) {
  QFont italic = font;
  italic.setItalic(true);
  static const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
  return QFontMetricsF(italic).horizontalAdvance(sample) / sample.size();
}

}  // namespace

TVRHueMain::TVRHueMain(MainWindow& ws, QWidget* parent) : QMainWindow(parent), ws_(ws) {
  setObjectName("VRHueMain");
  resize(913, 625);

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bar = new QWidget(central);
  bar->setObjectName("CommandBar");
  bar->setFixedHeight(41);
  buildCommandBar(bar);
  outer->addWidget(bar);

  // The user shares the width between the list and the tabs; the window keeps that
  // share as it grows or shrinks, but gives the list no more than its names need.
  splitter_ = new BodySplitter(Qt::Horizontal, central);
  splitter_->setObjectName("BodySplitter");
  splitter_->setChildrenCollapsible(false);
  unitArea_ = new QWidget(splitter_);
  unitArea_->setObjectName("UnitArea");
  buildUnitArea(unitArea_);
  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName("PageControl");
  // Captions stay whole; only a window too narrow for them scrolls the tab bar.
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setUsesScrollButtons(true);
  buildTabs();
  splitter_->addWidget(unitArea_);
  splitter_->addWidget(tabs_);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 0, 4, 0);
  body->addWidget(splitter_);
  outer->addLayout(body, 1);
  setCentralWidget(central);
  buildStatusBar();
  buildCheckPanel();
  bindShortcuts();
  editMenu_ = new EditMenu(*this, ws_);
  compareMenu_ = new CompareMenu(*this, ws_);

  // Names of 20 characters stay readable however narrow the window; below that the
  // tabs give way and scroll.
  unitsView_->setMinimumWidth(listMinimumWidth());
  fitNameColumn();
  // The Part sizes: a 913 x 625 window with a 527-pixel tab area, unless the captions
  // in this font need more, in which case the window starts just wide enough.
  const int captions = tabs_->tabBar()->sizeHint().width() + 2 * tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  const int tabsWidth = std::max(527, captions);
  const int listWidth = std::max(913 - 527 - 8 - splitter_->handleWidth(), unitArea_->minimumSizeHint().width());
  listShare_ = double(listWidth) / (listWidth + tabsWidth);
  splitter_->sizesFor = [this](int width) { return bodySizes(width); };
  connect(splitter_, &QSplitter::splitterMoved, this, &TVRHueMain::onSplitterMoved);
  resize(listWidth + tabsWidth + 8 + splitter_->handleWidth(), 625);
  splitter_->setSizes({listWidth, tabsWidth});

  unitFilesList_ = findChild<QTreeWidget*>("UnitFilesListView");
  unitDirsList_ = findChild<QTreeWidget*>("UnitDirsListView");
  commonFilesList_ = findChild<QTreeWidget*>("CommonFilesListView");
  deadPageMemo_ = findChild<QPlainTextEdit*>("DeadPageMemo");
  longDescEdit_ = findChild<QLineEdit*>("LongDescEdit");
  shortDescEdit_ = findChild<QLineEdit*>("ShortDescEdit");
  shortDescsEdit_ = findChild<QLineEdit*>("ShortDescsEdit");
  bindFieldControls();
  // An operation that asks several questions (duplicate, mod removal, ...) changes the
  // list between them: each question shows the list as it stands.
  ws_.dialogs.beforeAsking = [this] { showCoreState(); };
  syncFromCore();
}

TVRHueMain::~TVRHueMain() { ws_.dialogs.beforeAsking = nullptr; }

void TVRHueMain::syncFromCore() {
  syncing_ = true;
  setWindowTitle(fromUtf8(ws_.caption));
  model_->reload();
  for (QComboBox* combo : {factionCombo_, filterCombo_}) {
    const Selector& s = combo == factionCombo_ ? ws_.factionSelector : ws_.filterSelector;
    combo->clear();
    for (const std::string& item : s.items) combo->addItem(fromBytes(item));
    combo->setCurrentIndex(s.index);
    combo->setEditText(fromBytes(s.text));
    combo->lineEdit()->setCursorPosition(0);  // long filter expressions show from their start
  }
  factionImage_->setPixmap(icons::largeShield(ws_.factionImage, factionImage_->devicePixelRatioF()));
  commonFilesList_->clear();
  for (const std::string& f : ws_.commonFiles) new QTreeWidgetItem(commonFilesList_, {fromUtf8(fs::native(f))});
  int sel = ws_.units.selectedIndex();
  if (sel >= 0)
    unitsView_->setCurrentIndex(viewIndex(sel));
  else
    unitsView_->clearSelection();
  showEditor();
  syncing_ = false;
  // Other names may need another width, and the list another share of the window.
  fitNameColumn();
  if (splitter_->width() > 0) splitter_->setSizes(bodySizes(splitter_->width()));
  applyCommands();
}

void TVRHueMain::showCoreState() {
  const bool wasSyncing = syncing_;
  syncing_ = true;
  setWindowTitle(fromUtf8(ws_.caption));
  model_->reload();
  const int sel = ws_.units.selectedIndex();
  if (sel >= 0) {
    unitsView_->setCurrentIndex(viewIndex(sel));
    unitsView_->scrollTo(viewIndex(sel), QAbstractItemView::EnsureVisible);
  } else {
    unitsView_->clearSelection();
  }
  if (ws_.units.selectedUnit() != shownUnit_) showEditor();
  syncing_ = wasSyncing;
  applyCommands();
}

QTreeView* TVRHueMain::unitsView() const { return unitsView_; }

QModelIndex TVRHueMain::viewIndex(int row, int column) const {
  return sortModel_->mapFromSource(model_->index(row, column));
}

std::vector<std::size_t> TVRHueMain::viewOrder() const {
  std::vector<std::size_t> order;
  const int rows = sortModel_->rowCount();
  order.reserve(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r)
    order.push_back(static_cast<std::size_t>(sortModel_->mapToSource(sortModel_->index(r, 0)).row()));
  return order;
}

int TVRHueMain::valueColumnWidth(int column) const {
  QHeaderView* header = unitsView_->header();
  // The caption's own width, without the room of a sort arrow.
  const bool arrows = header->isSortIndicatorShown();
  header->setSortIndicatorShown(false);
  const int hint = header->sectionSizeHint(column);
  header->setSortIndicatorShown(arrows);
  return std::max(UnitModel::kColumnWidths[column], hint);
}

int TVRHueMain::listMinimumWidth() const {
  // The name column at its narrowest, the mark and the shield, every value column.
  int width = qCeil(nameCharWidth(unitsView_->font()) * kNameChars) + unitsView_->iconSize().width() + 16;
  width = std::max(width, valueColumnWidth(0));
  for (int c = 1; c < 7; ++c) width += valueColumnWidth(c);
  return width + 2 * unitsView_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}

int TVRHueMain::listContentWidth() const {
  int width = nameWidth_;
  for (int c = 1; c < 7; ++c) width += unitsView_->columnWidth(c);
  const int list = width + 2 * unitsView_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  // The selectors and buttons above the list may need more.
  return std::max(list, unitArea_->minimumSizeHint().width());
}

void TVRHueMain::fitNameColumn() {
  QFont italic = unitsView_->font();
  italic.setItalic(true);  // a modified name is drawn in italics, a little wider
  const QFontMetrics metrics(italic);
  const qreal chars = nameCharWidth(unitsView_->font());
  const int cap = qCeil(chars * kMaxNameChars);
  int widest = qCeil(chars * kNameChars);
  for (const UnitRow& row : ws_.units.rows()) {
    if (widest >= cap) break;  // no longer name can widen the column: the rest need no measuring
    widest = std::max(widest, metrics.horizontalAdvance(fromBytes(row.caption)));
  }
  widest = std::min(widest, cap);
  nameWidth_ = std::max(valueColumnWidth(0), widest + unitsView_->iconSize().width() + 16);
}

QList<int> TVRHueMain::bodySizes(int bodyWidth) const {
  const int avail = std::max(0, bodyWidth - splitter_->handleWidth());
  const int areaMin = unitArea_->minimumSizeHint().width();
  int list = static_cast<int>(std::lround(listShare_ * avail));
  list = std::min(list, listContentWidth());
  list = std::min(list, avail - tabs_->minimumSizeHint().width());
  list = std::max(list, areaMin);
  return {list, std::max(0, avail - list)};
}

void TVRHueMain::onSplitterMoved() {
  const QList<int> sizes = splitter_->sizes();
  if (sizes.size() == 2 && sizes[0] + sizes[1] > 0) listShare_ = double(sizes[0]) / (sizes[0] + sizes[1]);
}

void TVRHueMain::setLayoutMemory(const std::string& path) {
  layoutMemory_ = path;
  if (path.empty()) return;
  const WindowMemory memory = ReadWindowMemory(path);
  if (memory.listShare > 0) {
    listShare_ = memory.listShare;
    splitter_->setSizes(bodySizes(splitter_->width()));
  }
}

void TVRHueMain::refreshMarks() {
  factionImage_->setPixmap(icons::largeShield(ws_.factionImage, factionImage_->devicePixelRatioF()));
  model_->refresh();
}

void TVRHueMain::applyCommands() {
  const Commands& c = ws_.commands;
  loadBtn_->setEnabled(c.load);
  saveBtn_->setEnabled(c.save);
  copyBtn_->setEnabled(c.copy);
  findBtn_->setEnabled(c.find);
  addBtn_->setEnabled(c.addMod);
  exportBtn_->setEnabled(c.exportMod);
  clearBtn_->setEnabled(c.clearMods);
  showBtn_->setEnabled(c.showMod);
  deleteBtn_->setEnabled(c.remove);
  renameBtn_->setEnabled(c.rename);
  checkBtn_->setEnabled(c.check);
  if (checkPanel_) checkPanel_->rerunButton()->setEnabled(c.check);
  for (QAbstractButton* b : propertyEditor_->buttons()) b->setEnabled(c.editorButtons);
  if (editMenu_) editMenu_->update();
  showStatus();
}

void TVRHueMain::showStatus() {
  const StatusLine s = Status(ws_);
  statusUnits_->setText(fromUtf8(s.units));
  statusChanged_->setText(fromUtf8(s.changed));
  // A long path never widens the window: cut in its middle, whole as a tooltip.
  const QString settings = fromUtf8(s.settings);
  statusSettings_->setText(statusSettings_->fontMetrics().elidedText(settings, Qt::ElideMiddle, 420));
  statusSettings_->setToolTip(settings);
  if (!ws_.notice.empty()) {
    statusBar()->showMessage(fromUtf8(ws_.notice), 8000);
    ws_.notice.clear();
  }
}

void TVRHueMain::unitChanged() {
  model_->refreshRow(ws_.units.selectedIndex());
  showStatus();
}

void TVRHueMain::loadUnits() {
  LoadUnits(ws_);
  afterLoad();
  syncFromCore();
}

void TVRHueMain::saveUnits() {
  SaveUnits(ws_);
  model_->refresh();  // the modified marks are gone; rows, caption and selectors stay
  applyCommands();
}

void TVRHueMain::loadFile(const QString& path) {
  std::string p = toUtf8(path);
  ws_.lastChosenUnitFile = p;
  OpenUnitFile(ws_, p);
  afterLoad();
  syncFromCore();
}

void TVRHueMain::runUnitCommand(const std::function<void(MainWindow&)>& command) {
  command(ws_);
  syncFromCore();
  int sel = ws_.units.selectedIndex();
  if (sel >= 0) unitsView_->scrollTo(viewIndex(sel), QAbstractItemView::EnsureVisible);
}

void TVRHueMain::findUnit() {
  if (!findBtn_->isEnabled()) return;
  const std::vector<std::size_t> order = viewOrder();
  runUnitCommand([&order](MainWindow& mw) { FindUnitBtnClick(mw, order); });
}

void TVRHueMain::findNextUnit() {
  if (!findBtn_->isEnabled()) return;
  const std::vector<std::size_t> order = viewOrder();
  runUnitCommand([&order](MainWindow& mw) { FindNextUnit(mw, order); });
}

void TVRHueMain::onHeaderClicked(int column) {
  if (sortModel_->sortColumn() != column)
    sortView(column, Qt::AscendingOrder);
  else if (sortModel_->sortOrder() == Qt::AscendingOrder)
    sortView(column, Qt::DescendingOrder);
  else
    sortView(-1, Qt::AscendingOrder);  // the file's order again
}

void TVRHueMain::sortView(int column, Qt::SortOrder order) {
  sortModel_->sort(column, order);
  QHeaderView* header = unitsView_->header();
  for (int c = 1; c < 7; ++c) unitsView_->setColumnWidth(c, valueColumnWidth(c));
  header->setSortIndicatorShown(column >= 0);
  header->setSortIndicator(column, order);
  // The sorted column makes room for the arrow beside its caption.
  if (column > 0) unitsView_->setColumnWidth(column, std::max(valueColumnWidth(column), header->sectionSizeHint(column)));
  for (QAction* a : header->actions()) a->setEnabled(column >= 0);
  if (splitter_->width() > 0) splitter_->setSizes(bodySizes(splitter_->width()));
  const int sel = ws_.units.selectedIndex();
  if (sel >= 0) unitsView_->scrollTo(viewIndex(sel), QAbstractItemView::EnsureVisible);
}

void TVRHueMain::selectRow(int row) {
  if (row < 0) {
    unitsView_->clearSelection();
    unitsView_->setCurrentIndex(QModelIndex());
  } else {
    unitsView_->setCurrentIndex(viewIndex(row));
  }
}

void TVRHueMain::onCurrentRowChanged() {
  if (syncing_) return;
  std::vector<std::size_t> chosen;
  for (const QModelIndex& index : unitsView_->selectionModel()->selectedRows())
    chosen.push_back(static_cast<std::size_t>(sortModel_->mapToSource(index).row()));
  const QModelIndex current = sortModel_->mapToSource(unitsView_->currentIndex());
  ChooseRows(ws_, std::move(chosen), current.isValid() ? current.row() : -1);
  showEditor();
  applyCommands();
}

void TVRHueMain::afterEdit() {
  syncing_ = true;
  if (model_->rowsChanged()) {
    model_->reload();  // a step that added rows was undone or redone
    fitNameColumn();
  } else {
    model_->refresh();
  }
  if (const int sel = ws_.units.selectedIndex(); sel >= 0) {
    const QModelIndex index = viewIndex(sel);
    const bool chosen = unitsView_->selectionModel()->isRowSelected(index.row(), QModelIndex());
    unitsView_->selectionModel()->setCurrentIndex(
        index, chosen ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    unitsView_->scrollTo(index, QAbstractItemView::EnsureVisible);
  }
  syncing_ = false;
  showEditor();
  applyCommands();
}

void TVRHueMain::setEditorDialogs(UnitParamsDialog* params, CheckListDialog* checkList) {
  paramsDialog_ = params;
  checkListDialog_ = checkList;
}

void TVRHueMain::closeEvent(QCloseEvent* event) {
  if (!CloseQuery(ws_)) {
    // A save the close question ran may have changed the rows' marks.
    model_->refresh();
    applyCommands();
    event->ignore();
    return;
  }
  if (!layoutMemory_.empty()) {
    WindowMemory memory;
    memory.listShare = listShare_;
    WriteWindowMemory(layoutMemory_, memory);
  }
  event->accept();
}

}  // namespace vh
