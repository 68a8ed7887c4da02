/*
 * Builds a dialog's OK and Cancel buttons and a row layout that pushes them to its right end. The
 * row has no parent, so it is owned only once the caller adds it to the dialog's layout.
 */
#include "gui/okcancel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vh {

OkCancelRow makeOkCancelRow(QDialog* dialog) {
  OkCancelRow r;
  r.ok = new QPushButton(QString::fromUtf8("OK"), dialog);
  r.ok->setObjectName("OKBtn");
  r.ok->setDefault(true);
  r.cancel = new QPushButton(QString::fromUtf8("Отмена"), dialog);
  r.cancel->setObjectName("CancelBtn");
  QObject::connect(r.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(r.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  r.row = new QHBoxLayout;
  r.row->addStretch(1);
  r.row->addWidget(r.ok);
  r.row->addWidget(r.cancel);
  return r;
}

}  // namespace vh
