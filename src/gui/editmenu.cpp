/*
 * Builds the "Правка" menu on the main window's menu bar and keeps its texts and enabled states in
 * step with the core's commands. The constructor wires undo, redo and bulk edit to the core calls,
 * and calls the main window's afterEdit only when a step was actually taken. update reruns
 * UpdateCommands whenever the menu opens or the history changes. An application-wide event filter
 * keeps undo and redo keys in the main window away from the focused field, so that they reach the
 * menu's actions.
 */
#include "gui/editmenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "app/editcommands.h"
#include "gui/bulkdialog.h"
#include "gui/mainwindow.h"
#include "gui/qttext.h"

namespace vh {
namespace {

// A menu text shows "&" only doubled; a unit name may hold one.
QString menuText(const std::string& utf8) { return fromUtf8(utf8).replace('&', QStringLiteral("&&")); }

// Matches the key against the standard undo and redo sequences and the menu's own shortcuts; only
// single-chord sequences are compared.
bool isUndoOrRedo(const QKeyEvent* key) {
  const QKeyCombination combination = key->keyCombination();
  for (const QKeySequence& s : {QKeySequence(QKeySequence::Undo), QKeySequence(QKeySequence::Redo),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (s.count() == 1 && s[0] == combination) return true;
  return false;
}

}  // namespace

EditMenu::EditMenu(TVRHueMain& main, MainWindow& ws) : QObject(&main), main_(main), ws_(ws) {
  menu_ = main.menuBar()->addMenu(QString::fromUtf8("&Правка"));
  menu_->setObjectName("EditMenu");
  undo_ = menu_->addAction(QString::fromUtf8("Отменить"));
  undo_->setObjectName("UndoAction");
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = menu_->addAction(QString::fromUtf8("Повторить"));
  redo_->setObjectName("RedoAction");
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  menu_->addSeparator();
  bulk_ = menu_->addAction(QString::fromUtf8("Изменить несколько юнитов…"));
  bulk_->setObjectName("BulkEditAction");
  bulk_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  note_ = menu_->addAction(QString());
  note_->setObjectName("HistoryNoteAction");
  note_->setEnabled(false);
  // With WindowShortcut, the keys act only while the main window is active.
  for (QAction* a : {undo_, redo_, bulk_}) a->setShortcutContext(Qt::WindowShortcut);

  connect(undo_, &QAction::triggered, this, [this] {
    if (UndoEdit(ws_)) main_.afterEdit();
  });
  connect(redo_, &QAction::triggered, this, [this] {
    if (RedoEdit(ws_)) main_.afterEdit();
  });
  connect(bulk_, &QAction::triggered, this, &EditMenu::bulkEdit);
  connect(menu_, &QMenu::aboutToShow, this, &EditMenu::update);
  // Leaving a control ends its typing step: coming back to it starts a new one.
  connect(qApp, &QApplication::focusChanged, this, [this] { ws_.history.seal(); });
  // Menu texts follow every history change, including steps taken elsewhere. The destructor clears
  // this hook before the object goes.
  ws_.history.onChange = [this] { update(); };
  qApp->installEventFilter(this);
  update();
}

EditMenu::~EditMenu() {
  ws_.history.onChange = nullptr;
  qApp->removeEventFilter(this);
}

void EditMenu::update() {
  UpdateCommands(ws_);
  const Commands& c = ws_.commands;
  undo_->setText(menuText(c.undoText));
  undo_->setEnabled(c.undo);
  redo_->setText(menuText(c.redoText));
  redo_->setEnabled(c.redo);
  bulk_->setEnabled(c.bulkEdit);
  note_->setText(menuText(c.historyNote));
  // The note line stays hidden while the core has nothing to report.
  note_->setVisible(!c.historyNote.empty());
}

void EditMenu::bulkEdit() {
  BulkEditDialog dialog(ws_, &main_);
  // A cancelled dialog changed nothing, so the list is not refreshed.
  if (dialog.exec() == QDialog::Accepted) main_.afterEdit();
}

bool EditMenu::eventFilter(QObject* watched, QEvent* event) {
  // The fields' own undo would take back typing behind the history's back: in the main
  // window the keys go to "Правка" instead.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == &main_ && isUndoOrRedo(static_cast<QKeyEvent*>(event))) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vh
