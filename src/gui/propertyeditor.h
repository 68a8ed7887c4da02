#pragma once
// The tab "Редактор свойств": the labelled field controls built from the core's table,
// with the small buttons beside some of them.
#include <QHash>
#include <QWidget>

class QAbstractButton;
class QComboBox;

namespace vh {

class PropertyEditor : public QWidget {
  Q_OBJECT
 public:
  explicit PropertyEditor(QWidget* parent = nullptr);

  // A field control of this tab by its name (Edit1, ComboBox1, CheckBox1, ...).
  QWidget* control(const QString& name) const { return controls_.value(name); }
  // The thirteen small buttons, SpeedButton1 to SpeedButton13.
  const QList<QAbstractButton*>& buttons() const { return buttons_; }

 private:
  QHash<QString, QWidget*> controls_;
  QList<QAbstractButton*> buttons_;
};

// Creates one field control with its object name, tag property and fixed items.
QWidget* createFieldControl(int tableIndex, QWidget* parent);

// An editable selector that keeps exactly what the user typed: completion compares
// letter case and only offers, so leaving the field or pressing Enter never replaces
// "horse" by the item "HORSE".
void makeStrictSelector(QComboBox* combo);

}  // namespace vh
