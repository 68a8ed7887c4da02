#pragma once
// TVRHueMain: the main window. It shows the core's Workspace and forwards every user
// action to the core operation of the same name; it holds no rules of its own.
#include <QMainWindow>

#include "app/window.h"
#include "gui/qtdialogs.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace vh {

class CheckListDialog;
class PictureTabWidget;
class PropertyEditor;
class UnitParamsDialog;
class UnitModel;
class UnitsListView;

class TVRHueMain : public QMainWindow {
  Q_OBJECT
 public:
  TVRHueMain(MainWindow& ws, QWidget* parent = nullptr);

  // Loads a unit production file as "Загрузить" does after its dialog.
  void loadFile(const QString& path);
  // Shows the core's state: caption, rows, selection, commands.
  void syncFromCore();

  QTreeView* unitsView() const;
  UnitModel* model() const { return model_; }
  PropertyEditor* propertyEditor() const { return propertyEditor_; }
  // The parameters dialog and the check-list editor, created once at start-up; the
  // small buttons of the property editor open them.
  void setEditorDialogs(UnitParamsDialog* params, CheckListDialog* checkList);

 public slots:
  void loadUnits();
  void saveUnits();
  void selectRow(int row);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildCommandBar(QWidget* bar);
  void buildUnitArea(QWidget* area);
  void buildTabs();
  void applyCommands();
  // Runs a unit operation of the core, then shows its result with the selected row in view.
  void runUnitCommand(void (*command)(MainWindow&));
  // A value column's width: the Part's, or what its header needs when that is more.
  int valueColumnWidth(int column) const;
  // The unit area's width that shows every column whole and a name of the Part's width.
  int listMinimumWidth() const;
  // After a filter changed the shields and marks.
  void refreshMarks();
  void onCurrentRowChanged();
  void bindFieldControls();
  void onFieldChanged(QWidget* control);
  // Shows the core's editor state (ws_.editor) in every tab.
  void showEditor();
  void showControl(int tableIndex);
  // A small button of the property editor, by its name.
  void onEditorButton(const QString& name);
  // Shows one field of the selected unit again, after a dialog stored it.
  void showField(int field);

  MainWindow& ws_;
  UnitModel* model_ = nullptr;
  UnitsListView* unitsView_ = nullptr;
  QSplitter* splitter_ = nullptr;
  PropertyEditor* propertyEditor_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPushButton* loadBtn_ = nullptr;
  QPushButton* saveBtn_ = nullptr;
  QPushButton* statsBtn_ = nullptr;
  QPushButton* addBtn_ = nullptr;
  QPushButton* exportBtn_ = nullptr;
  QPushButton* clearBtn_ = nullptr;
  QPushButton* showBtn_ = nullptr;
  QPushButton* exitBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* deleteBtn_ = nullptr;
  QPushButton* renameBtn_ = nullptr;
  QToolButton* findBtn_ = nullptr;
  QComboBox* factionCombo_ = nullptr;
  QComboBox* filterCombo_ = nullptr;
  QLabel* factionImage_ = nullptr;
  PictureTabWidget* pictureTab_ = nullptr;
  QPushButton* loadImagesBtn_ = nullptr;
  QList<QWidget*> fieldWidgets_;  // in the order of the core's control table
  QComboBox* dismountCombo_ = nullptr;
  QTreeWidget* unitFilesList_ = nullptr;
  QTreeWidget* unitDirsList_ = nullptr;
  QTreeWidget* commonFilesList_ = nullptr;
  QPlainTextEdit* deadPageMemo_ = nullptr;
  QLineEdit* longDescEdit_ = nullptr;
  QLineEdit* shortDescEdit_ = nullptr;
  QLineEdit* shortDescsEdit_ = nullptr;
  UnitParamsDialog* paramsDialog_ = nullptr;
  CheckListDialog* checkListDialog_ = nullptr;
  bool syncing_ = false;
};

}  // namespace vh
