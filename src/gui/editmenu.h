#pragma once
// The menu "Правка" of the main window: "Отменить" (Ctrl+Z) and "Повторить" (Ctrl+Shift+Z,
// Ctrl+Y) naming the step they would take, the bulk edit, and a line saying why steps
// left the history. It follows the core's history and commands; undo and redo are the
// core's (app/editcommands.h). Ctrl+Z in a field of the window undoes the window's step
// rather than the field's own typing, so that there is one history.
#include <QObject>

class QAction;
class QMenu;

namespace vh {

struct MainWindow;
class TVRHueMain;

class EditMenu : public QObject {
  Q_OBJECT
 public:
  EditMenu(TVRHueMain& main, MainWindow& ws);
  ~EditMenu() override;

  QMenu* menu() const { return menu_; }
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  QAction* bulkAction() const { return bulk_; }
  // Texts and enabled states from the core's commands.
  void update();
  // Opens "Изменить несколько юнитов" with the rows chosen in the list.
  void bulkEdit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TVRHueMain& main_;
  MainWindow& ws_;
  QMenu* menu_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* bulk_ = nullptr;
  QAction* note_ = nullptr;
};

}  // namespace vh
