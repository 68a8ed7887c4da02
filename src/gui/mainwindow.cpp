#include "gui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/editor.h"
#include "app/unitactions.h"
#include "unitops/unitops.h"
#include "companions/companions.h"
#include "editing/binding.h"
#include "editing/checklist.h"
#include "editing/unitparams.h"
#include "editing/fieldcontrols.h"
#include "gui/icons.h"
#include "app/modcommands.h"
#include "mods/mods.h"
#include "views/filters.h"
#include "views/statistics.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "gui/picturetab.h"
#include "gui/propertyeditor.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"

namespace vh {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The selectors above the list need no more than this, however wide the window.
constexpr int kSelectorMaxWidth = 420;

QPushButton* commandButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(u(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(u(hint));
  return b;
}

QTreeWidget* fileList(QWidget* parent, const char* name, const char* column, const char* hint) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderLabels({u(column)});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  if (hint) list->setToolTip(u(hint));
  return list;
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

  // The user shares the width between the list and the tabs; spare width goes to the
  // list, whose name column takes it.
  splitter_ = new QSplitter(Qt::Horizontal, central);
  splitter_->setObjectName("BodySplitter");
  splitter_->setChildrenCollapsible(false);
  auto* area = new QWidget(splitter_);
  area->setObjectName("UnitArea");
  buildUnitArea(area);
  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName("PageControl");
  // Every tab caption stays whole: no scroll arrows, no elision.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  buildTabs();
  splitter_->addWidget(area);
  splitter_->addWidget(tabs_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 0, 4, 0);
  body->addWidget(splitter_);
  outer->addLayout(body, 1);
  setCentralWidget(central);
  setStatusBar(new QStatusBar(this));

  // The Part sizes: a 913 x 625 window with a 527-pixel tab area, unless the captions
  // in this font need more, in which case the window starts just wide enough.
  const int tabsWidth = std::max(527, tabs_->minimumSizeHint().width());
  const int listWidth = std::max(913 - 527 - 8 - splitter_->handleWidth(), listMinimumWidth());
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
  // A double click acts on the row under the pointer, which the click has made current.
  connect(unitFilesList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const std::vector<std::string>& files = ws_.editor.unitFiles;  // the rows as shown
    int row = unitFilesList_->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(files.size())) return;
    UnitFileAction(ws_, files[static_cast<std::size_t>(row)]);
  });
  connect(commonFilesList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    int row = commonFilesList_->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(ws_.commonFiles.size())) return;
    CommonFileAction(ws_, ws_.commonFiles[static_cast<std::size_t>(row)]);
  });
  connect(longDescEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { LongDescEditChange(ws_, toBytes(text)); });
  connect(shortDescEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShortDescEditChange(ws_, toBytes(text)); });
  connect(shortDescsEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShortDescsEditChange(ws_, toBytes(text)); });
  connect(deadPageMemo_, &QPlainTextEdit::textChanged, this,
          [this] { DeadPageMemoChange(ws_, splitLines(toBytes(deadPageMemo_->toPlainText()))); });
  for (QLineEdit* edit : {longDescEdit_, shortDescEdit_, shortDescsEdit_})
    connect(edit, &QLineEdit::textChanged, this, [this] { model_->refreshRow(ws_.units.selectedIndex()); });
  syncFromCore();
}

void TVRHueMain::buildCommandBar(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 4, 4);
  loadBtn_ = commandButton(bar, "LoadUnitsBtn", "Загрузить",
                           "Загрузить описания из файла юнитов \"crusaders_unit_prod11.txt\"");
  saveBtn_ = commandButton(bar, "SaveUnitsBtn", "Сохранить",
                           "Сохранить описания в файл юнитов \"crusaders_unit_prod11.txt\"");
  statsBtn_ = commandButton(bar, "BitBtn2", "Статистика", nullptr);
  addBtn_ = commandButton(bar, "AddUnitsBtn", "Добавить мод",
                          "Загружаем новые юниты из файла мода - только строка описания юнита и его файлы");
  exportBtn_ = commandButton(bar, "ExportUnitsBtn", "Экспорт мода",
                             "Сохраняем все нестандартные юниты в файл мода - только строка описания юнита и его файлы");
  clearBtn_ = commandButton(bar, "ClearUnitsBtn", "Удалить моды", "Удаляем все не стандартные юниты");
  showBtn_ = commandButton(bar, "ShowUnitsBtn", "Показать мод", nullptr);
  exitBtn_ = commandButton(bar, "BitBtn1", "&Выход", nullptr);
  for (QPushButton* b : {loadBtn_, saveBtn_, statsBtn_, addBtn_, exportBtn_, clearBtn_, showBtn_}) {
    b->setMinimumWidth(60);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(b);
  }
  row->setSpacing(3);
  row->addStretch();
  row->addWidget(exitBtn_);

  // As in every desktop editor; a disabled button ignores its shortcut.
  loadBtn_->setShortcut(QKeySequence::Open);
  saveBtn_->setShortcut(QKeySequence::Save);
  connect(loadBtn_, &QPushButton::clicked, this, &TVRHueMain::loadUnits);
  connect(saveBtn_, &QPushButton::clicked, this, &TVRHueMain::saveUnits);
  connect(exitBtn_, &QPushButton::clicked, this, &QWidget::close);
  connect(statsBtn_, &QPushButton::clicked, this, [this] {
    ShowStatistics(ws_);
    applyCommands();  // the rows are as they were
  });
  connect(showBtn_, &QPushButton::clicked, this, [this] {
    ShowModReport(ws_);
    UpdateCommands(ws_);
    applyCommands();  // the rows are as they were
  });
  connect(addBtn_, &QPushButton::clicked, this, [this] {
    ImportMod(ws_);
    syncFromCore();  // new rows, marks and caption
  });
  connect(exportBtn_, &QPushButton::clicked, this, [this] {
    ExportMod(ws_);
    applyCommands();  // the export changes no row
  });
  connect(clearBtn_, &QPushButton::clicked, this, [this] {
    RemoveModUnits(ws_);
    syncFromCore();
  });
}

void TVRHueMain::buildUnitArea(QWidget* area) {
  auto* col = new QVBoxLayout(area);
  col->setContentsMargins(0, 0, 0, 0);

  auto* unitCommands = new QHBoxLayout;
  copyBtn_ = commandButton(area, "CopyUnitBtn", "Дублировать", "Копировать выбраный юнит в новое имя со всеми его файлами");
  deleteBtn_ = commandButton(area, "DeleteUnitBtn", "Удалить", "Удалить выбраный юнит со всеми его файлами");
  renameBtn_ = commandButton(area, "RenameUnitBtn", "Переименовать",
                             "Переименовать выбраный юнит со всеми его файлами");
  findBtn_ = new QToolButton(area);
  findBtn_->setObjectName("FindUnitBtn");
  findBtn_->setIcon(icons::findIcon());
  findBtn_->setToolTip(u("Найти юнит по части названия"));
  unitCommands->addWidget(copyBtn_);
  unitCommands->addWidget(deleteBtn_);
  unitCommands->addWidget(renameBtn_);
  unitCommands->addStretch();
  unitCommands->addWidget(findBtn_);
  col->addLayout(unitCommands);
  connect(copyBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(CopyUnitBtnClick); });
  connect(deleteBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(DeleteUnitBtnClick); });
  connect(renameBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(RenameUnitBtnClick); });
  connect(findBtn_, &QToolButton::clicked, this, [this] { runUnitCommand(FindUnitBtnClick); });

  auto* factionRow = new QHBoxLayout;
  auto* factionLabel = new QLabel(u("Показать юниты фракции:"), area);
  factionCombo_ = new QComboBox(area);
  factionCombo_->setObjectName("ComboBox14");
  makeStrictSelector(factionCombo_);
  factionCombo_->setMaximumWidth(kSelectorMaxWidth);
  // Long items must not widen the window beyond its 913 pixels.
  factionCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  factionCombo_->setMinimumContentsLength(8);
  factionLabel->setBuddy(factionCombo_);
  factionImage_ = new QLabel(area);
  factionImage_->setObjectName("Image1");
  factionImage_->setFixedSize(34, 40);
  factionRow->addWidget(factionLabel);
  factionRow->addWidget(factionCombo_, 1);
  factionRow->addWidget(factionImage_);
  factionRow->addStretch(0);
  col->addLayout(factionRow);

  auto* filterRow = new QHBoxLayout;
  auto* filterLabel = new QLabel(u("Отметить юниты в списке:"), area);
  filterCombo_ = new QComboBox(area);
  filterCombo_->setObjectName("ComboBox15");
  makeStrictSelector(filterCombo_);
  filterCombo_->setMaximumWidth(kSelectorMaxWidth);
  filterCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  filterCombo_->setMinimumContentsLength(8);
  filterLabel->setBuddy(filterCombo_);
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(filterCombo_, 1);
  filterRow->addSpacing(factionImage_->width() + factionRow->spacing());
  filterRow->addStretch(0);
  col->addLayout(filterRow);
  // Choosing an item changes the edit text too, and a text equal to an item takes that
  // item's index, so one handler serves both choosing and typing.
  connect(factionCombo_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (syncing_) return;
    TypeFaction(ws_, toBytes(text));
    refreshMarks();
  });
  connect(filterCombo_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (syncing_) return;
    TypeFilter(ws_, toBytes(text));
    refreshMarks();
  });

  model_ = new UnitModel(ws_, this);
  unitsView_ = new UnitsListView(area);
  model_->setView(unitsView_);
  unitsView_->setObjectName("UnitsListView");
  unitsView_->setModel(model_);
  unitsView_->setRootIsDecorated(false);
  unitsView_->setUniformRowHeights(true);
  unitsView_->setSelectionMode(QAbstractItemView::SingleSelection);
  unitsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  unitsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // captions are never edited in place
  unitsView_->setAllColumnsShowFocus(true);
  unitsView_->setIconSize(QSize(36, 20));
  // The name column takes the spare width; the value columns keep their widths, but
  // never less than their headers need.
  QHeaderView* header = unitsView_->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(24);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < 7; ++c) {
    header->setSectionResizeMode(c, QHeaderView::Interactive);
    unitsView_->setColumnWidth(c, valueColumnWidth(c));
  }
  // The selection stays visible when the list loses focus.
  QPalette pal = unitsView_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  unitsView_->setPalette(pal);
  col->addWidget(unitsView_, 1);
  connect(unitsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVRHueMain::onCurrentRowChanged);
}

void TVRHueMain::buildTabs() {
  // 1: the property editor.
  propertyEditor_ = new PropertyEditor;
  auto* scroll = new QScrollArea;
  scroll->setObjectName("PropertiesScroll");
  scroll->setWidget(propertyEditor_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  tabs_->addTab(scroll, u("Редактор свойств"));

  // 2: additional editors.
  auto* extra = new QWidget;
  auto* extraCol = new QVBoxLayout(extra);
  auto* common = new QGroupBox(u("Дополнительные текстовые файлы для редактирования всех юнитов"), extra);
  auto* commonCol = new QVBoxLayout(common);
  commonCol->addWidget(fileList(common, "CommonFilesListView", "Список файлов для редактирования",
                                "Щелкните по файлу дважды для редактирования"));
  extraCol->addWidget(common, 1);
  auto* single = new QGroupBox(u(" Дополнительные редакторы отдельного юнита "), extra);
  auto* singleCol = new QVBoxLayout(single);
  auto* deadPageLabel = new QLabel(u("Координаты изображений дохлого юнита (на отдельной картинке)"), single);
  singleCol->addWidget(deadPageLabel);
  auto* memo = new QPlainTextEdit(single);
  memo->setObjectName("DeadPageMemo");
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);  // a wrapped line would read back as two
  deadPageLabel->setBuddy(memo);
  singleCol->addWidget(memo, 1);
  const auto& table = fieldControls();
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (table[static_cast<std::size_t>(i)].tab != EditorTab::Additional) continue;
    auto* label = new QLabel(u(table[static_cast<std::size_t>(i)].caption), single);
    QWidget* control = createFieldControl(i, single);
    label->setBuddy(control);
    singleCol->addWidget(label);
    singleCol->addWidget(control);
  }
  extraCol->addWidget(single, 1);
  loadImagesBtn_ = commandButton(extra, "LoadImagesBtn", "Показать все", nullptr);
  loadImagesBtn_->setEnabled(false);
  extraCol->addWidget(loadImagesBtn_, 0, Qt::AlignLeft);
  tabs_->addTab(extra, u("Дополнительные редакторы"));

  // 3: the unit's files.
  auto* files = new QWidget;
  auto* filesCol = new QVBoxLayout(files);
  auto* unitFiles = new QGroupBox(u("Файлы юнита"), files);
  (new QVBoxLayout(unitFiles))
      ->addWidget(fileList(unitFiles, "UnitFilesListView", "Список файлов описания юнита",
                           "Щелкните по файлу дважды для редактирования"));
  filesCol->addWidget(unitFiles, 2);
  auto* unitDirs = new QGroupBox(u("Директории юнита"), files);
  (new QVBoxLayout(unitDirs))->addWidget(fileList(unitDirs, "UnitDirsListView", "Список директория с описанием юнита", nullptr));
  filesCol->addWidget(unitDirs, 1);
  struct TextField {
    const char* label;
    const char* name;
  };
  for (TextField f : {TextField{"Полное описание юнита:", "LongDescEdit"}, TextField{"Экранное имя юнита:", "ShortDescEdit"},
                      TextField{"группы юнитов:", "ShortDescsEdit"}}) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u(f.label), files);
    auto* edit = new QLineEdit(files);
    edit->setObjectName(QString::fromLatin1(f.name));
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit, 1);
    filesCol->addLayout(row);
  }
  tabs_->addTab(files, u("Перечень файлов"));

  // 4: pictures.
  // The preview box keeps its size; a short window scrolls it rather than growing.
  pictureTab_ = new PictureTabWidget(ws_);
  auto* pictureScroll = new QScrollArea;
  pictureScroll->setObjectName("PicturesScroll");
  pictureScroll->setFrameShape(QFrame::NoFrame);
  pictureScroll->setWidgetResizable(true);
  pictureScroll->setWidget(pictureTab_);
  tabs_->addTab(pictureScroll, u("Картинки"));
}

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
    unitsView_->setCurrentIndex(model_->index(sel, 0));
  else
    unitsView_->clearSelection();
  showEditor();
  syncing_ = false;
  applyCommands();
}

QTreeView* TVRHueMain::unitsView() const { return unitsView_; }

int TVRHueMain::valueColumnWidth(int column) const {
  return std::max(UnitModel::kColumnWidths[column], unitsView_->header()->sectionSizeHint(column));
}

int TVRHueMain::listMinimumWidth() const {
  // The name column: the Part's width for the name, plus the mark and the shield.
  int width = UnitModel::kColumnWidths[0] + unitsView_->iconSize().width() + 8;
  for (int c = 1; c < 7; ++c) width += valueColumnWidth(c);
  return width + 2 * unitsView_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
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
  for (QAbstractButton* b : propertyEditor_->buttons()) b->setEnabled(c.editorButtons);
}

void TVRHueMain::loadUnits() {
  LoadUnits(ws_);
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
  LoadUnitsFrom(ws_, p);
  syncFromCore();
}

void TVRHueMain::runUnitCommand(void (*command)(MainWindow&)) {
  command(ws_);
  syncFromCore();
  int sel = ws_.units.selectedIndex();
  if (sel >= 0) unitsView_->scrollTo(model_->index(sel, 0), QAbstractItemView::EnsureVisible);
}

void TVRHueMain::selectRow(int row) {
  if (row < 0) {
    unitsView_->clearSelection();
    unitsView_->setCurrentIndex(QModelIndex());
  } else {
    unitsView_->setCurrentIndex(model_->index(row, 0));
  }
}

void TVRHueMain::onCurrentRowChanged() {
  if (syncing_) return;
  QModelIndexList rows = unitsView_->selectionModel()->selectedRows();
  SelectUnit(ws_, rows.isEmpty() ? -1 : rows.first().row());
  showEditor();
  applyCommands();
}

void TVRHueMain::bindFieldControls() {
  const auto& table = fieldControls();
  for (const FieldControl& fc : table) {
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(fc.name));
    fieldWidgets_.append(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      connect(edit, &QLineEdit::textChanged, this, [this, w] { onFieldChanged(w); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      connect(combo, &QComboBox::editTextChanged, this, [this, w] { onFieldChanged(w); });
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      connect(check, &QCheckBox::clicked, this, [this, w] { onFieldChanged(w); });
    }
  }
  dismountCombo_ = findChild<QComboBox*>("ComboBox9");
  for (QAbstractButton* b : propertyEditor_->buttons())
    connect(b, &QAbstractButton::clicked, this, [this, b] { onEditorButton(b->objectName()); });
}

void TVRHueMain::setEditorDialogs(UnitParamsDialog* params, CheckListDialog* checkList) {
  paramsDialog_ = params;
  checkListDialog_ = checkList;
}

void TVRHueMain::onEditorButton(const QString& name) {
  if (name == QLatin1String("SpeedButton7")) {
    if (!paramsDialog_) return;
    SpeedButton7Click(ws_, *paramsDialog_);
    showField(static_cast<int>(field::Params));
    model_->refresh();  // the value columns, whether confirmed or cancelled
    return;
  }
  const ListEditorButton* button = findListEditorButton(name.toStdString());
  if (button && ListEditorClick(ws_, *button, checkListDialog_)) {
    showField(button->field);
    model_->refreshRow(ws_.units.selectedIndex());
  }
}

void TVRHueMain::showField(int field) {
  FillEditor(ws_);  // the core's view of the selected unit, then the one control redrawn
  const auto& table = fieldControls();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].field == field) showControl(static_cast<int>(i));
}

void TVRHueMain::onFieldChanged(QWidget* w) {
  if (syncing_) return;
  int tag = w->property("tag").toInt();
  int sel = ws_.units.selectedIndex();
  bool changed = false;
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    changed = ChangeEditorFields(ws_, tag, ControlKind::Edit, toBytes(edit->text()), false);
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    changed = ChangeEditorFields(ws_, tag, ControlKind::Selector, toBytes(combo->currentText()), false);
  else if (auto* check = qobject_cast<QCheckBox*>(w))
    changed = ChangeEditorFields(ws_, tag, ControlKind::CheckBox, {}, check->isChecked());
  // The control shows what was stored (a pasted TAB comes back as a blank, a refused name
  // as it was).
  const int i = static_cast<int>(fieldWidgets_.indexOf(w));
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && ws_.units.selectedUnit()) {
    const QString stored = fromBytes(ws_.editor.controls[static_cast<std::size_t>(i)].text);
    if (edit->text() != stored) {
      QSignalBlocker block(edit);
      const int cursor = edit->cursorPosition();
      edit->setText(stored);
      edit->setCursorPosition(cursor);
    }
  }
  if (changed) model_->refreshRow(sel);  // the name, and the modified mark
}

void TVRHueMain::showControl(int i) {
  QWidget* w = fieldWidgets_[i];
  if (!w) return;
  const FieldControl& fc = fieldControls()[static_cast<std::size_t>(i)];
  const ControlValue& v = ws_.editor.controls[static_cast<std::size_t>(i)];
  QSignalBlocker block(w);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(fromBytes(v.text));
    edit->setCursorPosition(0);  // long values show from their start
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo == dismountCombo_) {
      QStringList choices;
      for (const std::string& c : ws_.editor.itemsOf(fc)) choices << fromBytes(c);
      QStringList now;
      for (int k = 0; k < combo->count(); ++k) now << combo->itemText(k);
      if (now != choices) {
        combo->clear();
        combo->addItems(choices);
      }
    }
    // The drop-down opens on the item equal to the text, or on none.
    combo->setCurrentIndex(v.index);
    combo->setEditText(fromBytes(v.text));
    if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    check->setChecked(v.checked);
  }
  w->setEnabled(v.enabled);
}

void TVRHueMain::showEditor() {
  const bool wasSyncing = syncing_;
  syncing_ = true;
  const EditorView& view = ws_.editor;
  for (int i = 0; i < fieldWidgets_.size(); ++i) showControl(i);
  unitFilesList_->clear();
  for (const std::string& f : view.unitFiles) new QTreeWidgetItem(unitFilesList_, {fromUtf8(fs::native(f))});
  unitDirsList_->clear();
  for (const std::string& d : view.unitFolders) new QTreeWidgetItem(unitDirsList_, {fromUtf8(fs::native(d))});
  for (auto [edit, text] : {std::pair{longDescEdit_, &view.longDescription}, std::pair{shortDescEdit_, &view.screenName},
                            std::pair{shortDescsEdit_, &view.groupName}}) {
    QSignalBlocker block(edit);
    edit->setText(fromBytes(*text));
    edit->setCursorPosition(0);
  }
  {
    QSignalBlocker block(deadPageMemo_);
    QStringList lines;
    for (const std::string& l : view.deadPageLines) lines << fromBytes(l);
    deadPageMemo_->setPlainText(lines.join('\n'));
  }
  pictureTab_->showPictures();
  syncing_ = wasSyncing;
}

void TVRHueMain::closeEvent(QCloseEvent* event) {
  if (CloseQuery(ws_))
    event->accept();
  else
    event->ignore();
}

}  // namespace vh
