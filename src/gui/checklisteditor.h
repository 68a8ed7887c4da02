#pragma once
// TCheckListEditorForm: the check-list editor. It shows the core's CheckListModel as a
// list of check boxes and hands the ticks back on OK; which names are offered and
// ticked, and what becomes of the value, are the core's.
#include <QDialog>

#include "editing/checklist.h"

class QListWidget;
class QPushButton;

namespace vh {

class TCheckListEditorForm : public QDialog, public CheckListDialog {
  Q_OBJECT
 public:
  explicit TCheckListEditorForm(QWidget* parent = nullptr);

  bool showModal() override;

  QListWidget* list() const { return list_; }
  QPushButton* okButton() const { return okBtn_; }
  QPushButton* cancelButton() const { return cancelBtn_; }

 private:
  QListWidget* list_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace vh
