// Pictures of the editor's windows for a look at the layout: the main window on each
// tab at its start size, at 1920 x 1080 and at 1024 x 600, the list sorted by its
// rating, the find dialog, the text editor window with the statistics table and with a
// file whose change is asked about, the menu "Правка", the bulk edit dialog, the menu
// "Сравнение" and the comparison window (at its start size and at 1920 x 1080) and the
// close question. Run by scripts/screenshots under a virtual display.
//
//   vh-screenshots SETTINGS UNIT_FILE OUT_FOLDER [UNIT_NAME]
#include <QApplication>
#include <QDockWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <memory>

#include "app/comparecommands.h"
#include "app/editor.h"
#include "gui/checklisteditor.h"
#include "gui/comparewindow.h"
#include "gui/editmenu.h"
#include "gui/language.h"
#include "gui/mainwindow.h"
#include "gui/qtclipboard.h"
#include "gui/qtdialogs.h"
#include "gui/qttext.h"
#include "gui/texteditform.h"
#include "gui/unitparamsdlg.h"
#include "catalogue/params.h"
#include "pictures/pictures.h"
#include "platform/cp1251.h"

namespace {

QString gOut;

void save(QWidget* w, const QString& name) {
  QApplication::processEvents();
  const QString path = QDir(gOut).filePath(name + ".png");
  if (!w->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  else std::printf("%s\n", qPrintable(path));
}

// Saves the modal window that opens next, then closes it with the given button.
void saveNextModal(const QString& name, const std::function<void(QWidget*)>& close) {
  QTimer::singleShot(300, [name, close] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    save(modal, name);
    close(modal);
  });
}

// The messages of a load that nobody is to see (the sample's dead-page warnings).
class SilentDialogs : public vh::Dialogs {
 public:
  vh::Answer message(vh::MessageKind, const std::string&, vh::Buttons) override { return vh::Answer::Ok; }
  std::optional<std::string> chooseFile(const vh::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> editLine(const std::string&) override { return std::nullopt; }
  void editTextFile(const std::string&) override {}
  void showText(const vh::TextViewRequest&) override {}
};

// The roster read again as "another" one, then changed in memory (it is never saved):
// values, a parameter, texts, dead-page lines, a unit renamed and one of its own.
std::unique_ptr<vh::OtherRoster> otherRoster(vh::Dialogs& dialogs, const char* unitFile, const char* settings) {
  std::unique_ptr<vh::OtherRoster> other = vh::LoadOtherRoster(dialogs, unitFile, settings);
  if (!other) return other;
  vh::UnitList& units = other->ws.units;
  auto unit = [&](const char* name) -> vh::TVRHUnit* {
    const int row = units.find(name);
    return row < 0 ? nullptr : units.row(static_cast<std::size_t>(row)).unit.get();
  };
  if (vh::TVRHUnit* u = unit("Copper_Lancers")) {
    u->Fields.set(2, "950");
    u->Fields.set(7, "60");
    u->LongDescription = "Heavier lancers of the copper roads, with better horses and longer lances than before.";
  }
  if (vh::TVRHUnit* u = unit("Marrow_Levy"))
    if (auto p = vh::WithParamValue(u->field(21), "MELEE_BONUS", "6")) u->Fields.set(21, *p);
  if (vh::TVRHUnit* u = unit("Kestrel_Riders")) u->DeadPageLines = {"840 96 120 24", "840 120 120 24"};
  if (int row = units.find("Thornwall_Pikes"); row >= 0) units.row(static_cast<std::size_t>(row)).caption = "Thornwall_Halberds";
  if (vh::TVRHUnit* u = unit("Ashford_Spearmen")) {
    auto added = std::make_unique<vh::TVRHUnit>(*u);
    added->Fields.set(0, "Ashford_Veterans");
    added->ScreenName = "Ashford Veterans";
    units.add("Ashford_Veterans", std::move(added));
  }
  return other;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: vh-screenshots SETTINGS UNIT_FILE OUT_FOLDER [UNIT_NAME [OTHER_UNIT_FILE]]\n");
    return 2;
  }
  vh::installQtTranslations(app);
  QApplication::setApplicationName(QString::fromUtf8(vh::kAppTitle));
  // Qt's own list of the arguments: whole Unicode names on Windows too.
  const QStringList args = QApplication::arguments();
  const std::string settings = vh::toUtf8(args[1]);
  gOut = args[3];
  QDir().mkpath(gOut);

  // Wired as the editor's main() wires it.
  vh::PictureBridge pictureBridge;
  pictureBridge.start();
  vh::QtClipboard clipboard;
  vh::QtDialogs dialogs;
  vh::MainWindow ws(dialogs);
  ws.pictureBridge = &pictureBridge;
  ws.clipboard = &clipboard;
  vh::FormCreate(ws, settings);
  vh::TVRHueMain window(ws);
  dialogs.setParent(&window);
  vh::TCheckListEditorForm checkListEditor(&window);
  vh::TUnitParamsEditDlg unitParamsDialog(settings, &window);
  window.setEditorDialogs(&unitParamsDialog, &checkListEditor);
  window.show();
  window.loadFile(args[2]);
  int row = 0;
  if (argc > 4) row = std::max(0, ws.units.find(vh::utf8ToCp1251(vh::toUtf8(args[4]))));
  window.selectRow(row);

  auto* tabs = window.findChild<QTabWidget*>("PageControl");
  const QStringList tabNames = {"properties", "additional", "files", "pictures"};
  const QSize start = window.size();
  for (auto [size, label] : {std::pair{start, QString("start")}, std::pair{QSize(1920, 1080), QString("1920x1080")},
                             std::pair{QSize(1024, 600), QString("1024x600")}}) {
    window.resize(size);
    for (int t = 0; t < tabs->count(); ++t) {
      tabs->setCurrentIndex(t);
      save(&window, QString("main-%1-%2").arg(label, tabNames.value(t)));
    }
  }
  window.resize(start);
  tabs->setCurrentIndex(0);

  // The view sorted by the rating, highest first (two clicks on its header).
  auto* header = window.unitsView()->header();
  emit header->sectionClicked(6);
  emit header->sectionClicked(6);
  save(&window, "main-start-sorted");
  emit header->sectionClicked(6);  // the file's order again

  // "Проверка": the findings panel below the tabs, at the start size and at 1920 x 1080.
  window.findChild<QPushButton*>("CheckRosterBtn")->click();
  save(&window, "main-start-check");
  window.resize(1920, 1080);
  save(&window, "main-1920x1080-check");
  window.resize(start);
  window.checkDock()->hide();

  // The find dialog, cancelled.
  saveNextModal("find", [](QWidget* w) {
    if (auto* cancel = w->findChild<QPushButton*>("BitBtn2")) cancel->click();
  });
  window.findUnit();

  // A companion file in the file editor, changed, then OK: the question, answered No.
  saveNextModal("file-editor", [](QWidget* w) {
    if (auto* memo = w->findChild<QPlainTextEdit*>("Memo1")) memo->appendPlainText(QStringLiteral("new line"));
    saveNextModal("file-editor-question", [](QWidget* box) {
      if (auto* b = qobject_cast<QMessageBox*>(box)) b->button(QMessageBox::No)->click();
    });
    if (auto* ok = w->findChild<QPushButton*>("BitBtn4")) ok->click();
  });
  if (!ws.commonFiles.empty()) dialogs.editTextFile(ws.commonFiles.back());

  // The statistics in the text editor window, closed with Cancel.
  saveNextModal("statistics", [](QWidget* w) {
    if (auto* cancel = w->findChild<QPushButton*>("BitBtn5")) cancel->click();
  });
  window.findChild<QPushButton*>("BitBtn2")->click();

  // "Правка" after an edit of the cost, the menu open; then the edit taken back.
  vh::EditMenu* editMenu = window.editMenu();
  if (auto* cost = window.findChild<QLineEdit*>("Edit2")) cost->setText(cost->text() + "0");
  editMenu->update();
  editMenu->menu()->popup(window.mapToGlobal(QPoint(8, window.menuBar()->height())));
  save(editMenu->menu(), "edit-menu");
  editMenu->menu()->hide();
  editMenu->undoAction()->trigger();

  // "Изменить несколько юнитов" on four chosen rows: the cost times 1.1, then Cancel.
  QItemSelectionModel* selection = window.unitsView()->selectionModel();
  const int last = std::min(row + 3, static_cast<int>(ws.units.size()) - 1);
  selection->select(QItemSelection(window.unitsView()->model()->index(row, 0), window.unitsView()->model()->index(last, 6)),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTimer::singleShot(300, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* target = modal->findChild<QComboBox*>("BulkTarget"))
      target->setCurrentIndex(target->findText(QString::fromUtf8("Стоимость (поле 2)")));
    if (auto* operation = modal->findChild<QComboBox*>("BulkOperation")) operation->setCurrentIndex(2);
    if (auto* operand = modal->findChild<QLineEdit*>("BulkOperand")) operand->setText("1.1");
    save(modal, "bulk-edit");
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
  editMenu->bulkAction()->trigger();
  window.selectRow(row);

  // "Сравнение", then the comparison with a changed copy of the roster.
  vh::CompareMenu* compareMenu = window.compareMenu();
  compareMenu->menu()->popup(window.mapToGlobal(QPoint(60, window.menuBar()->height())));
  save(compareMenu->menu(), "compare-menu");
  compareMenu->menu()->hide();
  SilentDialogs silent;
  // The other roster: a second copy of the install when one is given, so that the window
  // names two files as it does in use.
  const std::string otherFile = vh::toUtf8(argc > 5 ? args[5] : args[2]);
  if (std::unique_ptr<vh::OtherRoster> other = otherRoster(silent, otherFile.c_str(), settings.c_str())) {
    compareMenu->showComparison(std::move(other));
    vh::CompareWindow* compare = compareMenu->window();
    compare->view()->setCurrentIndex(compare->view()->model()->index(2, 0));
    save(compare, "compare-start");
    compare->resize(1920, 1080);
    save(compare, "compare-1920x1080");
    compare->close();
  }

  // The close question about an edited unit and edited dead-page lines, answered
  // "Не сохранять".
  if (vh::TVRHUnit* unit = ws.units.selectedUnit()) {
    unit->Modified = true;
    ws.units.noteDeadPagesEdited(ws.units.row(0).unit.get());
  }
  saveNextModal("close-question", [](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Discard)->click();
  });
  window.close();
  return 0;
}
