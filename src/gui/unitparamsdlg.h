#pragma once
// TUnitParamsEditDlg: the unit parameters dialog. It shows the core's UnitParamsModel
// in twenty-two controls and hands the edited texts back on OK; composing the string,
// the caption and the projectile list are the core's.
#include <QDialog>
#include <QHash>

#include "editing/unitparams.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vh {

class TUnitParamsEditDlg : public QDialog, public UnitParamsDialog {
  Q_OBJECT
 public:
  // FormCreate: the core reads the projectile list from the settings file once, here.
  explicit TUnitParamsEditDlg(const std::string& settingsPath, QWidget* parent = nullptr);

  bool showModal() override;

  // A control by its name (HEIGHTEdit, PROJECTILE_TYPEComboBox, SAMURAICheckBox, ...).
  QWidget* control(const QString& name) const { return controls_.value(name); }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

 private:
  void showModel();
  void takeModel();

  QHash<QString, QWidget*> controls_;
  QComboBox* projectile_ = nullptr;
  QCheckBox* samurai_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace vh
