/*
 * Builds the property editor tab from the core's field table. Each control of the Properties tab
 * is placed in the rows that propertyEditorRows lists, with its caption above it and, for some
 * controls, a small button to its right. Controls are kept by object name for lookup. The small
 * buttons are gathered only after the whole layout is built, so they already exist as children
 * when they are searched for.
 */
#include "gui/propertyeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/fieldcontrols.h"
#include "editing/checklist.h"
#include "gui/icons.h"
#include "gui/qttext.h"

namespace vh {

void makeStrictSelector(QComboBox* combo) {
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (QCompleter* completer = combo->completer()) {
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
  }
}

// A selector starts with its fixed items but with no item chosen and an empty text. Every
// control's tag is its field number plus one, the value onFieldChanged reads back.
QWidget* createFieldControl(int tableIndex, QWidget* parent) {
  const FieldControl& fc = fieldControls()[static_cast<std::size_t>(tableIndex)];
  QWidget* w = nullptr;
  switch (fc.kind) {
    case ControlKind::Edit: w = new QLineEdit(parent); break;
    case ControlKind::Selector: {
      auto* combo = new QComboBox(parent);
      makeStrictSelector(combo);
      for (const std::string& item : fc.items) combo->addItem(fromBytes(item));
      combo->setCurrentIndex(-1);
      combo->setEditText(QString());
      w = combo;
      break;
    }
    case ControlKind::CheckBox: w = new QCheckBox(QString::fromUtf8(fc.caption), parent); break;
  }
  w->setObjectName(QString::fromLatin1(fc.name));
  w->setProperty("tag", fc.field + 1);
  return w;
}

PropertyEditor::PropertyEditor(QWidget* parent) : QWidget(parent) {
  setObjectName("PropertyEditor");
  const auto& table = fieldControls();
  QHash<QString, int> byName;
  // Only the Properties-tab entries are indexed, so a row name that is missing from this index is
  // skipped.
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (table[static_cast<std::size_t>(i)].tab == EditorTab::Properties)
      byName.insert(QString::fromLatin1(table[static_cast<std::size_t>(i)].name), i);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(4);
  for (const auto& row : propertyEditorRows()) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    for (const char* name : row) {
      int i = byName.value(QString::fromLatin1(name), -1);
      if (i < 0) continue;
      const FieldControl& fc = table[static_cast<std::size_t>(i)];
      QWidget* w = createFieldControl(i, this);
      controls_.insert(w->objectName(), w);
      auto* cell = new QVBoxLayout;
      cell->setSpacing(1);
      if (fc.kind == ControlKind::CheckBox) {
        // An empty line where the others have their label keeps the box level with the
        // fields beside it, without growing with the window.
        auto* pad = new QLabel(QStringLiteral(" "), this);
        cell->addWidget(pad);
        cell->addWidget(w);
      } else {
        auto* label = new QLabel(QString::fromUtf8(fc.caption), this);
        label->setBuddy(w);
        cell->addWidget(label);
        // The button gets the field's tag and its object name from the table, and onEditorButton
        // dispatches its click by that name.
        if (fc.button) {
          auto* withButton = new QHBoxLayout;
          withButton->setSpacing(2);
          withButton->addWidget(w, 1);
          auto* b = new QToolButton(this);
          b->setObjectName(QString::fromLatin1(fc.button));
          b->setIcon(icons::ellipsisIcon());
          b->setProperty("tag", fc.field + 1);
          // Field 21 has its own tooltip. The other buttons take the hint of their list editor, if
          // there is one.
          if (fc.field == 21) {
            b->setToolTip(QString::fromUtf8("Редактор параметров юнита"));
          } else if (const ListEditorButton* le = findListEditorButton(fc.button); le && le->hint) {
            b->setToolTip(QString::fromUtf8(le->hint));
          }
          b->setFixedSize(22, 22);
          withButton->addWidget(b);
          cell->addLayout(withButton);
        } else {
          cell->addWidget(w);
        }
      }
      // Every cell gets the same stretch, so the controls of a row share its width equally.
      line->addLayout(cell, 1);
    }
    outer->addLayout(line);
  }
  outer->addStretch();
  // SpeedButton1 .. SpeedButton13 in number order.
  for (int n = 1; n <= 13; ++n)
    if (auto* b = findChild<QAbstractButton*>(QString("SpeedButton%1").arg(n))) buttons_.append(b);
}

}  // namespace vh
