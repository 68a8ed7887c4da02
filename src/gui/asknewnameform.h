#pragma once
// TAskNewNameForm: the small dialog that asks for a unit name (duplicate and rename),
// and, under its own caption and a label, for the text to find. It checks nothing; the
// operations judge the name.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vh {

class TAskNewNameForm : public QDialog {
  Q_OBJECT
 public:
  // The new-name dialog "Новый юнит"; with a caption and a label, another question of
  // the same kind (the find dialog).
  explicit TAskNewNameForm(QWidget* parent = nullptr, const QString& caption = QString(),
                           const QString& label = QString());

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
