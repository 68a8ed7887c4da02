#pragma once
// The OK and Cancel buttons at the foot of the check-list editor and the parameters
// dialog: OK is the default button (Enter) and accepts, Cancel rejects (as Escape does),
// both at the right end of their row.
class QDialog;
class QHBoxLayout;
class QPushButton;

namespace vh {

struct OkCancelRow {
  QPushButton* ok = nullptr;      // "OKBtn"
  QPushButton* cancel = nullptr;  // "CancelBtn"
  QHBoxLayout* row = nullptr;     // for the dialog's layout
};
OkCancelRow makeOkCancelRow(QDialog* dialog);

}  // namespace vh
