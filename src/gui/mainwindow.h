#pragma once
// TVRHueMain: the main window. It shows the core's Workspace and forwards every user
// action to the core operation of the same name; it holds no rules of its own.
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/window.h"
#include "gui/qtdialogs.h"

class QAbstractButton;
class QComboBox;
class QDockWidget;
class QModelIndex;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace vh {

class CheckListDialog;
class CompareMenu;
class CheckPanel;
class EditMenu;
class PictureTabWidget;
class PropertyEditor;
class UnitParamsDialog;
class BodySplitter;
class UnitModel;
class UnitSortModel;
class UnitsListView;

class TVRHueMain : public QMainWindow {
  Q_OBJECT
 public:
  TVRHueMain(MainWindow& ws, QWidget* parent = nullptr);
  ~TVRHueMain() override;

  // Loads a unit production file as "Загрузить" does after its dialog.
  void loadFile(const QString& path);
  // Shows the core's state: caption, rows, selection, commands.
  void syncFromCore();
  // Before each question of an operation: the caption, the rows and the selected row as
  // the core holds them at that moment, and the selected unit's tabs when the selection
  // moved. The selectors and the controls of an unmoved selection are left alone.
  void showCoreState();

  QTreeView* unitsView() const;
  // The unit list as the core holds it (rows in the list's order); the view shows it
  // through sortModel(), sorted when the user clicked a column header.
  UnitModel* model() const { return model_; }
  UnitSortModel* sortModel() const { return sortModel_; }
  // The view's index of a list row's cell.
  QModelIndex viewIndex(int row, int column = 0) const;
  // The list rows in the order the view shows them.
  std::vector<std::size_t> viewOrder() const;
  PropertyEditor* propertyEditor() const { return propertyEditor_; }
  // The parameters dialog and the check-list editor, created once at start-up; the
  // small buttons of the property editor open them.
  void setEditorDialogs(UnitParamsDialog* params, CheckListDialog* checkList);
  // "Правка": undo, redo and the bulk edit.
  EditMenu* editMenu() const { return editMenu_; }
  // "Сравнение": the comparison with another roster.
  CompareMenu* compareMenu() const { return compareMenu_; }
  // After an undo, a redo or a bulk edit changed values: the rows, the selected row
  // (kept with the other chosen rows when it did not move) and the editor.
  void afterEdit();
  // The file in which the window keeps its layout between runs (how the width is shared
  // between the list and the tabs); read now, written when the window closes. Without
  // one nothing is kept.
  void setLayoutMemory(const std::string& path);
  // The share of the body's width that the list takes, as the window keeps it.
  double listShare() const { return listShare_; }
  // "Проверка": the findings panel, docked below the tabs (or floating in a window of its
  // own), hidden until the first check.
  CheckPanel* checkPanel() const { return checkPanel_; }
  QDockWidget* checkDock() const { return checkDock_; }

 public slots:
  void loadUnits();
  void saveUnits();
  void selectRow(int row);
  void findUnit();      // Ctrl+F
  void findNextUnit();  // F3
  void checkRoster();   // Ctrl+R: runs the check and shows its findings
  // A finding opened in the panel: its unit's row selected, its field's tab shown and
  // the field's control focused.
  void openFinding(int finding);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildCommandBar(QWidget* bar);
  void buildUnitArea(QWidget* area);
  void buildTabs();
  // A tab's page in a scroll area, so that a narrow window scrolls it rather than
  // squeezing the unit list.
  static QScrollArea* scrolled(QWidget* page, const char* name);
  void buildStatusBar();
  void buildCheckPanel();
  // After a load: the findings of the other roster are gone; an open panel checks anew.
  void afterLoad();
  void bindShortcuts();
  void applyCommands();
  // The status bar's counts and settings file, and a notice the core left.
  void showStatus();
  // After a change of the selected unit's data: its row and the status bar.
  void unitChanged();
  // Runs a unit operation of the core, then shows its result with the selected row in view.
  void runUnitCommand(const std::function<void(MainWindow&)>& command);
  // A value column's width: the Part's, or what its header needs when that is more.
  int valueColumnWidth(int column) const;
  // The unit area's width that shows every column whole and a name of 20 characters.
  int listMinimumWidth() const;
  // The unit area's width that shows every name whole; more is empty space.
  int listContentWidth() const;
  // The width the name column needs for the longest name (nameWidth_), never less than
  // 20 characters; the column itself takes what the list leaves beside the values.
  void fitNameColumn();
  // The list's width for a body width: its share of it, never more than its names need
  // (the spare width goes to the tabs) and never less than its minimum.
  QList<int> bodySizes(int bodyWidth) const;
  void onSplitterMoved();
  // Header clicks: ascending, descending, then the file's order again.
  void onHeaderClicked(int column);
  void sortView(int column, Qt::SortOrder order);
  // After a filter changed the shields and marks.
  void refreshMarks();
  void onCurrentRowChanged();
  void bindFieldControls();
  void onFieldChanged(QWidget* control);
  // The name field lost the focus: a name that waited while it was typed is judged now.
  void onNameEditFinished(QWidget* control);
  // Shows the core's editor state (ws_.editor) in every tab.
  void showEditor();
  void showControl(int tableIndex);
  // A small button of the property editor, by its name.
  void onEditorButton(const QString& name);
  // Shows one field of the selected unit again, after a dialog stored it.
  void showField(int field);

  MainWindow& ws_;
  UnitModel* model_ = nullptr;
  UnitSortModel* sortModel_ = nullptr;
  UnitsListView* unitsView_ = nullptr;
  BodySplitter* splitter_ = nullptr;
  QWidget* unitArea_ = nullptr;
  double listShare_ = 0;  // 0 until the start layout set it
  int nameWidth_ = 0;
  std::string layoutMemory_;
  QLabel* statusUnits_ = nullptr;
  QLabel* statusChanged_ = nullptr;
  QLabel* statusSettings_ = nullptr;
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
  QPushButton* checkBtn_ = nullptr;
  CheckPanel* checkPanel_ = nullptr;
  QDockWidget* checkDock_ = nullptr;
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
  EditMenu* editMenu_ = nullptr;
  CompareMenu* compareMenu_ = nullptr;
  bool syncing_ = false;
  const TVRHUnit* shownUnit_ = nullptr;  // the unit the tabs show
};

}  // namespace vh
