#pragma once
// "Изменить несколько юнитов": the window of the core's bulk edit model (app/bulkedit.h).
// The user picks the units, the value and the operation; the table shows every unit
// with its old and new value, or why it is skipped; OK applies it as one undoable step.
#include <QDialog>

#include "app/bulkedit.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace vh {

class BulkEditDialog : public QDialog {
  Q_OBJECT
 public:
  BulkEditDialog(MainWindow& ws, QWidget* parent = nullptr);

  const BulkEditState& state() const { return state_; }
  // Shows the preview of the current choice; OK is enabled when it can be applied.
  void refresh();

 protected:
  void accept() override;

 private:
  MainWindow& ws_;
  BulkEditState state_;
  QRadioButton* unitButtons_[3] = {};
  QComboBox* target_ = nullptr;
  QComboBox* operation_ = nullptr;
  QLineEdit* operand_ = nullptr;
  QTreeWidget* preview_ = nullptr;
  QLabel* summary_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace vh
