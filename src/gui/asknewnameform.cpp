/*
 * Builds a small modal dialog with one text field and asks one question. The constructor lays out
 * an optional label, the field and an OK/Cancel row. ask() presets the field, centres the dialog
 * on a screen and runs it, then copies the text back only on OK. The entered text is not checked
 * here.
 */
#include "gui/asknewnameform.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace vh {

TAskNewNameForm::TAskNewNameForm(QWidget* parent, const QString& caption, const QString& label)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("AskNewNameForm");
  setWindowTitle(caption.isEmpty() ? QString::fromUtf8("Новый юнит") : caption);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(8, 8, 8, 8);
  edit_ = new QLineEdit(this);
  edit_->setObjectName("Edit1");
  // Without a label the field stands alone; with one, setBuddy lets the label's mnemonic put the
  // focus in the field.
  if (!label.isEmpty()) {
    auto* named = new QLabel(label, this);
    named->setObjectName("Label1");
    named->setBuddy(edit_);
    col->addWidget(named);
  }
  col->addWidget(edit_);
  auto* row = new QHBoxLayout;
  ok_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString::fromUtf8("OK"), this);
  ok_->setObjectName("BitBtn1");
  ok_->setDefault(true);  // Enter confirms
  cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString::fromUtf8("Отмена"), this);
  cancel_->setObjectName("BitBtn2");  // Escape cancels, as in every dialog
  row->addWidget(ok_);
  row->addWidget(cancel_);
  col->addLayout(row);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The designed client area, grown only where a large font needs more.
  setFixedSize(sizeHint().expandedTo(QSize(190, 68)));
}

bool TAskNewNameForm::ask(QString& text) {
  edit_->setText(text);
  // The whole preset text is selected, so the first key typed replaces it.
  edit_->selectAll();
  edit_->setFocus();
  // The dialog centres on its parent's screen, or on the primary screen when it has no parent; if
  // neither gives a screen, it stays where it is.
  if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // On Cancel or Escape the caller's text is left as it was.
  if (exec() != QDialog::Accepted) return false;
  text = edit_->text();
  return true;
}

}  // namespace vh
