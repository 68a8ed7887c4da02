/*
 * Shows the core's check-list model as checkable list items and writes the ticks back into the
 * model on OK. showModal reads the caption, names and ticks from model each time it runs, so one
 * form can serve different lists.
 */
#include "gui/checklisteditor.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/okcancel.h"
#include "gui/qttext.h"

namespace vh {

TCheckListEditorForm::TCheckListEditorForm(QWidget* parent) : QDialog(parent) {
  setObjectName("CheckListEditorForm");
  setWindowTitle(QString::fromUtf8(kCheckListCaption));
  // No title-bar buttons: the dialog ends through OK (Enter) or Cancel (Escape).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  list_ = new QListWidget(this);
  list_->setObjectName("CheckListBox1");
  const OkCancelRow buttons = makeOkCancelRow(this);
  okBtn_ = buttons.ok;
  cancelBtn_ = buttons.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons.row);
  setFixedSize(QSize(320, 420).expandedTo(sizeHint()));
}

bool TCheckListEditorForm::showModal() {
  setWindowTitle(fromUtf8(model.caption));
  list_->clear();
  for (std::size_t i = 0; i < model.names.size(); ++i) {
    auto* item = new QListWidgetItem(fromBytes(model.names[i]), list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // A name with no matching entry in ticked starts unticked.
    item->setCheckState(i < model.ticked.size() && model.ticked[i] ? Qt::Checked : Qt::Unchecked);
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  list_->setFocus();
  if (exec() != QDialog::Accepted) return false;
  // ticked is rebuilt with exactly one entry per name, whatever its length was on entry; on Cancel
  // the function returns before this, leaving model untouched.
  model.ticked.assign(model.names.size(), false);
  for (int i = 0; i < list_->count() && i < static_cast<int>(model.names.size()); ++i)
    model.ticked[static_cast<std::size_t>(i)] = list_->item(i)->checkState() == Qt::Checked;
  return true;
}

}  // namespace vh
