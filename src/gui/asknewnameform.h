#pragma once
// TAskNewNameForm: the small dialog that asks for a unit name (duplicate, rename and
// find share it). It checks nothing; the operations judge the name.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vh {

class TAskNewNameForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAskNewNameForm(QWidget* parent = nullptr);

  // Shows the dialog modally with the field preset to text; on OK text gets the
  // field's text and the result is true.
  bool ask(QString& text);

  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vh
