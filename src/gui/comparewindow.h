#pragma once
// "Сравнить с файлом…": the menu "Сравнение" of the main window and the comparison window.
// The window shows the lines of the core's comparison (app/comparecommands.h) of the
// roster being edited with another one, filtered by unit and kind; selecting a line
// selects its unit in the main list; "Взять значение" and "Добавить юнит" take over the
// selected lines as one undoable step each. It follows the main list: after any change
// there the comparison is made again.
#include <QObject>
#include <QWidget>
#include <memory>

#include "app/comparecommands.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QTreeView;

namespace vh {

class CompareFilter;
class CompareModel;
class TVRHueMain;

class CompareWindow : public QWidget {
  Q_OBJECT
 public:
  CompareWindow(TVRHueMain& main, MainWindow& ws);
  ~CompareWindow() override;

  // Shows the comparison with another roster (replacing the one shown).
  void compareWith(std::unique_ptr<OtherRoster> other);
  // Compares again with the list as it stands, keeping the current line when it is still
  // there.
  void refresh();

  QTreeView* view() const { return view_; }
  CompareModel* model() const { return model_; }
  QPushButton* takeButton() const { return take_; }
  QPushButton* addButton() const { return add_; }
  QLabel* summary() const { return summary_; }
  QComboBox* kindFilter() const { return kind_; }
  QLineEdit* unitFilter() const { return unit_; }

  void takeValues();  // "Взять значение"
  void addUnits();    // "Добавить юнит"

 private:
  std::vector<Difference> selectedLines() const;
  void onCurrentChanged();
  void updateButtons();
  // The unit and what-differs columns as wide as their texts.
  void fitColumns();

  TVRHueMain& main_;
  MainWindow& ws_;
  std::unique_ptr<OtherRoster> other_;
  CompareModel* model_ = nullptr;
  CompareFilter* filter_ = nullptr;
  QTreeView* view_ = nullptr;
  QLabel* source_ = nullptr;
  QLabel* summary_ = nullptr;
  QComboBox* kind_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QPushButton* take_ = nullptr;
  QPushButton* add_ = nullptr;
  QTimer* again_ = nullptr;  // one comparison for any number of changes of the list at once
  bool selecting_ = false;   // the window itself moves the main list's selection
};

class CompareMenu : public QObject {
  Q_OBJECT
 public:
  CompareMenu(TVRHueMain& main, MainWindow& ws);

  QMenu* menu() const { return menu_; }
  QAction* compareAction() const { return compare_; }
  // The comparison window, once a comparison was made.
  CompareWindow* window() const { return window_; }
  // Asks for the file and shows the comparison.
  void compareWithFile();
  // Shows the comparison with a roster read already.
  void showComparison(std::unique_ptr<OtherRoster> other);

 private:
  TVRHueMain& main_;
  MainWindow& ws_;
  QMenu* menu_ = nullptr;
  QAction* compare_ = nullptr;
  CompareWindow* window_ = nullptr;
};

}  // namespace vh
