// The main window's widgets: the command bar, the unit area, the four tabs, the status
// bar and the keyboard shortcuts. Built once; mainwindow.cpp shows the core in them.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/modcommands.h"
#include "app/unitactions.h"
#include "editing/fieldcontrols.h"
#include "gui/icons.h"
#include "gui/mainwindow.h"
#include "gui/picturetab.h"
#include "gui/propertyeditor.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "mods/mods.h"

namespace vh {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The selectors above the list need no more than this, however wide the window.
constexpr int kSelectorMaxWidth = 420;

// The keys of the commands, named in their tooltips. Plain values: a key sequence may
// only be made once the application runs.
struct Key {
  QKeySequence::StandardKey standard;  // UnknownKey: the combination below
  QKeyCombination combination;
  const char* name;  // as the tooltip shows it
  QKeySequence sequence() const {
    return standard != QKeySequence::UnknownKey ? QKeySequence(standard) : QKeySequence(combination);
  }
};
constexpr Key kOpenKey{QKeySequence::Open, {}, "Ctrl+O"};
constexpr Key kSaveKey{QKeySequence::Save, {}, "Ctrl+S"};
constexpr Key kStatisticsKey{QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_E, "Ctrl+E"};
constexpr Key kDuplicateKey{QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_D, "Ctrl+D"};
constexpr Key kDeleteKey{QKeySequence::UnknownKey, Qt::Key_Delete, "Delete"};
constexpr Key kRenameKey{QKeySequence::UnknownKey, Qt::Key_F2, "F2"};
constexpr Key kFindKey{QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_F, "Ctrl+F"};
constexpr Key kFindNextKey{QKeySequence::UnknownKey, Qt::Key_F3, "F3"};
constexpr Key kCheckKey{QKeySequence::UnknownKey, Qt::CTRL | Qt::Key_R, "Ctrl+R"};

// A hint with the key that runs the command: "hint (key)", or the key alone.
QString withKey(const char* hint, const char* key) {
  return hint ? u(hint) + QStringLiteral(" (") + u(key) + QLatin1Char(')') : u(key);
}

QPushButton* commandButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(u(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(u(hint));
  return b;
}

// A button with its key: a disabled button ignores it, an enabled one is clicked.
void giveKey(QAbstractButton* b, const char* hint, const Key& key) {
  b->setShortcut(key.sequence());
  b->setToolTip(withKey(hint, key.name));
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

void TVRHueMain::buildCommandBar(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 4, 4, 4);
  const char* loadHint = "Загрузить описания из файла юнитов \"crusaders_unit_prod11.txt\"";
  const char* saveHint = "Сохранить описания в файл юнитов \"crusaders_unit_prod11.txt\"";
  loadBtn_ = commandButton(bar, "LoadUnitsBtn", "Загрузить", loadHint);
  saveBtn_ = commandButton(bar, "SaveUnitsBtn", "Сохранить", saveHint);
  statsBtn_ = commandButton(bar, "BitBtn2", "Статистика", nullptr);
  addBtn_ = commandButton(bar, "AddUnitsBtn", "Добавить мод",
                          "Загружаем новые юниты из файла мода - только строка описания юнита и его файлы");
  exportBtn_ = commandButton(bar, "ExportUnitsBtn", "Экспорт мода",
                             "Сохраняем все нестандартные юниты в файл мода - только строка описания юнита и его файлы");
  clearBtn_ = commandButton(bar, "ClearUnitsBtn", "Удалить моды", "Удаляем все не стандартные юниты");
  showBtn_ = commandButton(bar, "ShowUnitsBtn", "Показать мод", nullptr);
  const char* checkHint = "Найти в юнитах то, что помешает игре: имена, числа, ссылки, тексты и файлы";
  checkBtn_ = commandButton(bar, "CheckRosterBtn", "Проверка", checkHint);
  exitBtn_ = commandButton(bar, "BitBtn1", "&Выход", nullptr);
  for (QPushButton* b : {loadBtn_, saveBtn_, statsBtn_, checkBtn_, addBtn_, exportBtn_, clearBtn_, showBtn_}) {
    b->setMinimumWidth(60);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(b);
  }
  row->setSpacing(3);
  row->addStretch();
  row->addWidget(exitBtn_);

  // As in every desktop editor.
  giveKey(loadBtn_, loadHint, kOpenKey);
  giveKey(saveBtn_, saveHint, kSaveKey);
  giveKey(statsBtn_, nullptr, kStatisticsKey);
  giveKey(checkBtn_, checkHint, kCheckKey);
  connect(checkBtn_, &QPushButton::clicked, this, &TVRHueMain::checkRoster);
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
  const char* copyHint = "Копировать выбраный юнит в новое имя со всеми его файлами";
  const char* deleteHint = "Удалить выбраный юнит со всеми его файлами";
  const char* renameHint = "Переименовать выбраный юнит со всеми его файлами";
  copyBtn_ = commandButton(area, "CopyUnitBtn", "Дублировать", copyHint);
  deleteBtn_ = commandButton(area, "DeleteUnitBtn", "Удалить", deleteHint);
  renameBtn_ = commandButton(area, "RenameUnitBtn", "Переименовать", renameHint);
  findBtn_ = new QToolButton(area);
  findBtn_->setObjectName("FindUnitBtn");
  findBtn_->setIcon(icons::findIcon());
  giveKey(copyBtn_, copyHint, kDuplicateKey);
  giveKey(renameBtn_, renameHint, kRenameKey);
  giveKey(findBtn_, "Найти юнит по части названия", kFindKey);
  deleteBtn_->setToolTip(withKey(deleteHint, kDeleteKey.name));  // bound to the list below
  findBtn_->setToolTip(findBtn_->toolTip() + u("; следующий: ") + u(kFindNextKey.name));
  unitCommands->addWidget(copyBtn_);
  unitCommands->addWidget(deleteBtn_);
  unitCommands->addWidget(renameBtn_);
  unitCommands->addStretch();
  unitCommands->addWidget(findBtn_);
  col->addLayout(unitCommands);
  connect(copyBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(CopyUnitBtnClick); });
  connect(deleteBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(DeleteUnitBtnClick); });
  connect(renameBtn_, &QPushButton::clicked, this, [this] { runUnitCommand(RenameUnitBtnClick); });
  connect(findBtn_, &QToolButton::clicked, this, &TVRHueMain::findUnit);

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
  sortModel_ = new UnitSortModel(ws_, model_, this);
  unitsView_ = new UnitsListView(area);
  model_->setView(unitsView_);
  unitsView_->setObjectName("UnitsListView");
  unitsView_->setModel(sortModel_);
  unitsView_->setRootIsDecorated(false);
  unitsView_->setUniformRowHeights(true);
  // Ctrl and Shift choose more rows for the bulk edit; the editor shows the current one.
  unitsView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  unitsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  unitsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // captions are never edited in place
  unitsView_->setAllColumnsShowFocus(true);
  unitsView_->setIconSize(QSize(36, 20));
  // The value columns keep their widths, never less than their headers need; the name
  // column takes the rest of the list, which is never wider than the names need, so the
  // values stand right beside the names.
  QHeaderView* header = unitsView_->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(24);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < 7; ++c) {
    header->setSectionResizeMode(c, QHeaderView::Interactive);
    unitsView_->setColumnWidth(c, valueColumnWidth(c));
  }
  // A click on a header sorts the view by that column; the list keeps its order.
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  header->setToolTip(u("Щелчок по заголовку сортирует список: по возрастанию, по убыванию, "
                       "третий щелчок возвращает порядок файла"));
  connect(header, &QHeaderView::sectionClicked, this, &TVRHueMain::onHeaderClicked);
  header->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* fileOrder = new QAction(u("Порядок как в файле"), header);
  fileOrder->setObjectName("FileOrderAction");
  connect(fileOrder, &QAction::triggered, this, [this] { sortView(-1, Qt::AscendingOrder); });
  header->addAction(fileOrder);
  // The selection stays visible when the list loses focus.
  QPalette pal = unitsView_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  unitsView_->setPalette(pal);
  col->addWidget(unitsView_, 1);
  connect(unitsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TVRHueMain::onCurrentRowChanged);
  connect(unitsView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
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
  tabs_->addTab(scrolled(extra, "AdditionalScroll"), u("Дополнительные редакторы"));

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
  tabs_->addTab(scrolled(files, "FilesScroll"), u("Перечень файлов"));

  // 4: pictures.
  // The preview box keeps its size; a short window scrolls it rather than growing.
  pictureTab_ = new PictureTabWidget(ws_);
  tabs_->addTab(scrolled(pictureTab_, "PicturesScroll"), u("Картинки"));
}

QScrollArea* TVRHueMain::scrolled(QWidget* page, const char* name) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QString::fromLatin1(name));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  return scroll;
}

void TVRHueMain::buildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName("StatusBar");
  statusUnits_ = new QLabel(bar);
  statusUnits_->setObjectName("StatusUnits");
  statusChanged_ = new QLabel(bar);
  statusChanged_->setObjectName("StatusChanged");
  statusSettings_ = new QLabel(bar);
  statusSettings_->setObjectName("StatusSettings");
  // Notes such as a search without result show at the left; the counts stay at the right.
  bar->addPermanentWidget(statusUnits_);
  bar->addPermanentWidget(statusChanged_);
  bar->addPermanentWidget(statusSettings_);
  setStatusBar(bar);
}

void TVRHueMain::bindShortcuts() {
  // Delete acts on the list only: in a field it deletes a character, as everywhere.
  auto* remove = new QShortcut(kDeleteKey.sequence(), unitsView_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(remove, &QShortcut::activated, this, [this] {
    if (deleteBtn_->isEnabled()) deleteBtn_->animateClick();
  });
  auto* findNext = new QShortcut(kFindNextKey.sequence(), this);
  connect(findNext, &QShortcut::activated, this, &TVRHueMain::findNextUnit);
}

}  // namespace vh
