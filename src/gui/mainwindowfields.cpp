// The property editor's field controls and the other tabs of the main window: each
// shows the core's editor state and forwards its changes to the one core field change.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "app/unitactions.h"
#include "companions/companions.h"
#include "unitops/unitops.h"
#include "editing/binding.h"
#include "editing/checklist.h"
#include "editing/fieldcontrols.h"
#include "editing/unitparams.h"
#include "gui/mainwindow.h"
#include "gui/picturetab.h"
#include "gui/propertyeditor.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "platform/fs.h"
#include "platform/lines.h"

namespace vh {

// Each entry of the core's field table is looked up by object name and appended to fieldWidgets_
// at the table's own position, so fieldWidgets_[i] and ws_.editor.controls[i] always describe the
// same field. A name with no widget appends null, which showControl then skips.
void TVRHueMain::bindFieldControls() {
  const auto& table = fieldControls();
  for (const FieldControl& fc : table) {
    QWidget* w = findChild<QWidget*>(QString::fromLatin1(fc.name));
    fieldWidgets_.append(w);
    // Line edits report every keystroke. The name field also reports when editing ends, so a name
    // typed into it can wait and be settled by onNameEditFinished.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      connect(edit, &QLineEdit::textChanged, this, [this, w] { onFieldChanged(w); });
      if (fc.field == static_cast<int>(field::Name))
        connect(edit, &QLineEdit::editingFinished, this, [this, w] { onNameEditFinished(w); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // Only the edit text is watched, so a typed value and an item picked from the list both
      // arrive as the combo's current text.
      connect(combo, &QComboBox::editTextChanged, this, [this, w] { onFieldChanged(w); });
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      // clicked fires only for the user's clicks, not for setChecked, so redrawing a check box
      // never reaches the core.
      connect(check, &QCheckBox::clicked, this, [this, w] { onFieldChanged(w); });
    }
  }
  // This combo is the one whose items showControl refills from the core, instead of keeping the
  // fixed items of the table.
  dismountCombo_ = findChild<QComboBox*>("ComboBox9");
  // Every small button of the property editor goes to onEditorButton, and its object name decides
  // the action.
  for (QAbstractButton* b : propertyEditor_->buttons())
    connect(b, &QAbstractButton::clicked, this, [this, b] { onEditorButton(b->objectName()); });

  // A double click acts on the row under the pointer, which the click has made current.
  connect(unitFilesList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The rows were filled from this same vector by showEditor, so a row number indexes it
    // directly. An item outside the vector is ignored.
    const std::vector<std::string>& files = ws_.editor.unitFiles;  // the rows as shown
    int row = unitFilesList_->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(files.size())) return;
    UnitFileAction(ws_, files[static_cast<std::size_t>(row)]);
  });
  // The rows of this list are taken to follow ws_.commonFiles in order, and the same bounds check
  // applies.
  connect(commonFilesList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    int row = commonFilesList_->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(ws_.commonFiles.size())) return;
    CommonFileAction(ws_, ws_.commonFiles[static_cast<std::size_t>(row)]);
  });
  // The three description lines and the memo forward their whole text, converted to the core's
  // bytes, on each change. The memo's text goes as a list of lines.
  connect(longDescEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { LongDescEditChange(ws_, toBytes(text)); });
  connect(shortDescEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShortDescEditChange(ws_, toBytes(text)); });
  connect(shortDescsEdit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShortDescsEditChange(ws_, toBytes(text)); });
  connect(deadPageMemo_, &QPlainTextEdit::textChanged, this,
          [this] { DeadPageMemoChange(ws_, splitLines(toBytes(deadPageMemo_->toPlainText()))); });
  // These connections are made after the forwarding ones, and Qt calls slots in connection order,
  // so unitChanged runs only after the core holds the new text.
  for (QLineEdit* edit : {longDescEdit_, shortDescEdit_, shortDescsEdit_})
    connect(edit, &QLineEdit::textChanged, this, &TVRHueMain::unitChanged);
  connect(deadPageMemo_, &QPlainTextEdit::textChanged, this, &TVRHueMain::unitChanged);
}

// SpeedButton7 opens the parameters dialog rather than a list editor. With no parameters dialog it
// does nothing.
void TVRHueMain::onEditorButton(const QString& name) {
  if (name == QLatin1String("SpeedButton7")) {
    if (!paramsDialog_) return;
    SpeedButton7Click(ws_, *paramsDialog_);
    showField(static_cast<int>(field::Params));
    model_->refresh();  // the value columns, whether confirmed or cancelled
    showStatus();
    return;
  }
  // Any other name is looked up among the list editor buttons. An unknown name, or a click the
  // core reports as no change, leaves the field and the modified state alone.
  const ListEditorButton* button = findListEditorButton(name.toStdString());
  if (button && ListEditorClick(ws_, *button, checkListDialog_)) {
    showField(button->field);
    unitChanged();
  }
}

// Every table entry bound to this field is redrawn, so a field shown by more than one control
// updates all of them.
void TVRHueMain::showField(int field) {
  FillEditor(ws_);  // the core's view of the selected unit, then the one control redrawn
  const auto& table = fieldControls();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].field == field) showControl(static_cast<int>(i));
}

// syncing_ is set while showEditor redraws, so nothing raised during that redraw reaches the core.
void TVRHueMain::onFieldChanged(QWidget* w) {
  if (syncing_) return;
  // The tag is the field number plus one, set by createFieldControl, so tag Name + 1 identifies
  // the name field.
  int tag = w->property("tag").toInt();
  // The selected row is read before the change, and that same row is refreshed afterwards.
  int sel = ws_.units.selectedIndex();
  bool changed = false;
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (edit && tag == static_cast<int>(field::Name) + 1)
    changed = TypeUnitName(ws_, toUtf8(edit->text()));  // a name on the way may wait
  else if (edit)
    changed = ChangeEditorFields(ws_, tag, ControlKind::Edit, toBytes(edit->text()), false);
  else if (auto* combo = qobject_cast<QComboBox*>(w))
    changed = ChangeEditorFields(ws_, tag, ControlKind::Selector, toBytes(combo->currentText()), false);
  else if (auto* check = qobject_cast<QCheckBox*>(w))
    changed = ChangeEditorFields(ws_, tag, ControlKind::CheckBox, {}, check->isChecked());
  // The control shows what was stored (a pasted TAB comes back as a blank, a refused name
  // as it was).
  const int i = static_cast<int>(fieldWidgets_.indexOf(w));
  // The stored text is written back only when it differs from what is shown. Signals are blocked
  // so the rewrite does not come back here, and the cursor keeps its position.
  if (edit && ws_.units.selectedUnit()) {
    const QString stored = fromBytes(ws_.editor.controls[static_cast<std::size_t>(i)].text);
    if (edit->text() != stored) {
      QSignalBlocker block(edit);
      const int cursor = edit->cursorPosition();
      edit->setText(stored);
      edit->setCursorPosition(cursor);
    }
  }
  // Only a real change refreshes the row and the status, so retyping the same value redraws
  // nothing.
  if (changed) {
    model_->refreshRow(sel);  // the name, the value columns and the modified mark
    showStatus();
  }
}

// When typing ends, the waiting name is settled. The control is redrawn from the core even when
// nothing changed.
void TVRHueMain::onNameEditFinished(QWidget* w) {
  if (syncing_ || !ws_.units.selectedUnit()) return;
  const int sel = ws_.units.selectedIndex();
  const bool changed = EndUnitNameTyping(ws_);
  showControl(static_cast<int>(fieldWidgets_.indexOf(w)));  // the name kept, when the waiting one was refused
  if (changed) {
    model_->refreshRow(sel);
    showStatus();
  }
}

// Writes one control from ws_.editor.controls[i] with its signals blocked, so a redraw never calls
// onFieldChanged.
void TVRHueMain::showControl(int i) {
  QWidget* w = fieldWidgets_[i];
  if (!w) return;
  const FieldControl& fc = fieldControls()[static_cast<std::size_t>(i)];
  const ControlValue& v = ws_.editor.controls[static_cast<std::size_t>(i)];
  QSignalBlocker block(w);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(fromBytes(v.text));
    edit->setCursorPosition(0);  // long values show from their start
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // Only the dismount combo takes its items from the core, and they are replaced only when they
    // differ, so an unchanged list keeps the popup as it is. Every other combo keeps the fixed
    // items createFieldControl gave it.
    if (combo == dismountCombo_) {
      QStringList choices;
      for (const std::string& c : ws_.editor.itemsOf(fc)) choices << fromBytes(c);
      QStringList now;
      for (int k = 0; k < combo->count(); ++k) now << combo->itemText(k);
      if (now != choices) {
        combo->clear();
        combo->addItems(choices);
      }
    }
    // The drop-down opens on the item equal to the text, or on none.
    combo->setCurrentIndex(v.index);
    // The text is set after the index, because selecting an index in an editable combo also writes
    // that item's text. v.text is what stays shown; for example, index -1 with text "abc" shows
    // "abc" with no item chosen.
    combo->setEditText(fromBytes(v.text));
    if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    check->setChecked(v.checked);
  }
  // The enabled state comes from the core for every kind of control.
  w->setEnabled(v.enabled);
}

// syncing_ is restored to its earlier value rather than cleared, so a call made during another
// sync leaves it set.
void TVRHueMain::showEditor() {
  const bool wasSyncing = syncing_;
  syncing_ = true;
  // shownUnit_ records which unit the controls now show.
  shownUnit_ = ws_.units.selectedUnit();
  const EditorView& view = ws_.editor;
  for (int i = 0; i < fieldWidgets_.size(); ++i) showControl(i);
  unitFilesList_->clear();
  // Paths are shown in the platform's native form. Row order matches view.unitFiles, which the
  // double-click handler relies on.
  for (const std::string& f : view.unitFiles) new QTreeWidgetItem(unitFilesList_, {fromUtf8(fs::native(f))});
  unitDirsList_->clear();
  for (const std::string& d : view.unitFolders) new QTreeWidgetItem(unitDirsList_, {fromUtf8(fs::native(d))});
  // Each description line is written with its signals blocked, so filling the editor neither
  // reaches the core nor marks the unit as changed.
  for (auto [edit, text] : {std::pair{longDescEdit_, &view.longDescription}, std::pair{shortDescEdit_, &view.screenName},
                            std::pair{shortDescsEdit_, &view.groupName}}) {
    QSignalBlocker block(edit);
    edit->setText(fromBytes(*text));
    edit->setCursorPosition(0);
  }
  {
    QSignalBlocker block(deadPageMemo_);
    QStringList lines;
    for (const std::string& l : view.deadPageLines) lines << fromBytes(l);
    // The memo gets the lines joined by newlines, the reverse of the split done when the memo
    // changes.
    deadPageMemo_->setPlainText(lines.join('\n'));
  }
  pictureTab_->showPictures();
  syncing_ = wasSyncing;
}

}  // namespace vh
