#include "gui/unitparamsdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/okcancel.h"
#include "gui/qttext.h"

namespace vh {

TUnitParamsEditDlg::TUnitParamsEditDlg(const std::string& settingsPath, QWidget* parent)
    : QDialog(parent), UnitParamsDialog(settingsPath) {
  setObjectName("UnitParamsEditDlg");
  setWindowTitle(QString::fromUtf8(kUnitParamsCaption));
  // No title-bar buttons: the dialog ends through OK (Enter) or Cancel (Escape).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  auto* left = new QFormLayout;
  QHash<QString, QFormLayout*> groups;
  QHash<QString, QGroupBox*> boxes;
  for (const char* g : {"Скорость", "Поворот", "Построение"}) {
    auto* box = new QGroupBox(QString::fromUtf8(g), this);
    groups.insert(QString::fromUtf8(g), new QFormLayout(box));
    boxes.insert(QString::fromUtf8(g), box);
  }

  for (const ParamControl& c : paramControls()) {
    const QString name = QString::fromLatin1(c.name);
    QWidget* w = nullptr;
    if (c.checkBox) {
      samurai_ = new QCheckBox(QString::fromUtf8(c.label), this);
      samurai_->setLayoutDirection(Qt::RightToLeft);  // caption at its left
      w = samurai_;
    } else if (name.endsWith("ComboBox")) {
      projectile_ = new QComboBox(this);
      projectile_->setEditable(true);
      // What the user types is what is written: no completion that changes letter
      // case, and Enter does not add the text to the list.
      projectile_->setCompleter(nullptr);
      projectile_->setInsertPolicy(QComboBox::NoInsert);
      projectile_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      for (const std::string& item : model.projectileTypes) projectile_->addItem(fromBytes(item));
      w = projectile_;
    } else {
      auto* edit = new QLineEdit(this);
      // Values are short numbers: a narrow field keeps the dialog compact.
      edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.00")) + 16);
      w = edit;
    }
    w->setObjectName(name);
    controls_.insert(name, w);
    if (c.checkBox) continue;
    auto* label = new QLabel(QString::fromUtf8(c.label), this);
    label->setBuddy(w);
    (c.group ? groups.value(QString::fromUtf8(c.group)) : left)->addRow(label, w);
  }

  auto* right = new QGridLayout;
  right->addWidget(boxes.value(QString::fromUtf8("Скорость")), 0, 0);
  right->addWidget(boxes.value(QString::fromUtf8("Поворот")), 0, 1);
  right->addWidget(boxes.value(QString::fromUtf8("Построение")), 1, 0);
  right->addWidget(samurai_, 1, 1, Qt::AlignTop | Qt::AlignLeft);
  right->setRowStretch(2, 1);

  const OkCancelRow buttons = makeOkCancelRow(this);
  okBtn_ = buttons.ok;
  cancelBtn_ = buttons.cancel;

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons.row);

  // The reading order: the left column top to bottom, then the groups at the right
  // (speed, turning, formation), the check box below them, then OK and Cancel.
  QList<QWidget*> order;
  for (const ParamControl& c : paramControls())
    if (!c.group && !c.checkBox) order << controls_.value(QString::fromLatin1(c.name));
  for (const ParamControl& c : paramControls())
    if (c.group) order << controls_.value(QString::fromLatin1(c.name));
  order << samurai_ << okBtn_ << cancelBtn_;
  order << order.front();
  for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  // A fixed size: the designed one, or larger where the font needs it.
  setFixedSize(sizeHint().expandedTo(QSize(439, 282)));
}

void TUnitParamsEditDlg::showModel() {
  setWindowTitle(fromUtf8(model.caption));
  if (projectile_->count() != static_cast<int>(model.projectileTypes.size())) {
    projectile_->clear();
    for (const std::string& item : model.projectileTypes) projectile_->addItem(fromBytes(item));
  }
  for (const ParamControl& c : paramControls()) {
    QWidget* w = controls_.value(QString::fromLatin1(c.name));
    if (c.checkBox) {
      samurai_->setChecked(model.samurai);
    } else if (w == projectile_) {
      // The item that equals the text, or none for a typed type.
      QString text = fromBytes(model.text(c.key));
      projectile_->setCurrentIndex(projectile_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
      projectile_->setEditText(text);
    } else {
      auto* edit = static_cast<QLineEdit*>(w);
      edit->setText(fromBytes(model.text(c.key)));
      edit->setCursorPosition(0);
    }
  }
  okBtn_->setFocus();
}

void TUnitParamsEditDlg::takeModel() {
  for (const ParamControl& c : paramControls()) {
    QWidget* w = controls_.value(QString::fromLatin1(c.name));
    if (c.checkBox)
      model.samurai = samurai_->isChecked();
    else if (w == projectile_)
      model.text(c.key) = toBytes(projectile_->currentText());
    else
      model.text(c.key) = toBytes(static_cast<QLineEdit*>(w)->text());
  }
}

bool TUnitParamsEditDlg::showModal() {
  showModel();
  if (exec() != QDialog::Accepted) return false;
  takeModel();
  return true;
}

}  // namespace vh
