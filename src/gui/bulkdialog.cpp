/*
 * Lets the user set up a bulk edit and see its effect before applying it. Each control writes its
 * part of state_ (units, target, operation, operand) and then calls refresh(). refresh() asks
 * PreviewBulkEdit for the plan, redraws the table and the summary, and enables OK only when the
 * preview reports no problem. accept() hands the same state_ to ApplyBulkEdit.
 */
#include "gui/bulkdialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/qttext.h"

namespace vh {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

BulkEditDialog::BulkEditDialog(MainWindow& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
  setObjectName("BulkEditDialog");
  setWindowTitle(u(kBulkEditCaption));
  auto* column = new QVBoxLayout(this);

  auto* units = new QGroupBox(u("Юниты"), this);
  auto* unitColumn = new QVBoxLayout(units);
  // The sets, the object names and the radio buttons share one index, so button i selects sets[i].
  const BulkUnits sets[3] = {BulkUnits::Selection, BulkUnits::Marked, BulkUnits::Faction};
  const char* names[3] = {"BulkSelection", "BulkMarked", "BulkFaction"};
  // The rows chosen in the list when there are several, else the first set that has units.
  int first = -1;
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(fromUtf8(BulkUnitsCaption(ws_, sets[i])), units);
    b->setObjectName(names[i]);
    // A set with no rows gets a disabled button; first keeps the index of the first set that has
    // rows.
    const bool any = !BulkRows(ws_, sets[i]).empty();
    b->setEnabled(any);
    if (any && first < 0) first = i;
    unitColumn->addWidget(b);
    unitButtons_[i] = b;
    // sets is captured by value because the local array ends with the constructor.
    connect(b, &QRadioButton::toggled, this, [this, i, sets](bool on) {
      if (!on) return;
      state_.units = sets[i];
      refresh();
    });
  }
  // Example: with one chosen row, first is 0, and if the marked set is not empty the marked button
  // is checked instead. With two or more chosen rows the selection stays.
  if (BulkRows(ws_, BulkUnits::Selection).size() < 2 && first == 0 && !BulkRows(ws_, BulkUnits::Marked).empty())
    first = 1;  // one chosen row is seldom meant when the filter marks a set
  column->addWidget(units);

  auto* grid = new QGridLayout;
  auto* targetLabel = new QLabel(u("Что менять:"), this);
  target_ = new QComboBox(this);
  target_->setObjectName("BulkTarget");
  for (const BulkTargetChoice& c : BulkTargetChoices()) target_->addItem(fromUtf8(c.label));
  target_->setMaxVisibleItems(20);
  targetLabel->setBuddy(target_);
  auto* operationLabel = new QLabel(u("Действие:"), this);
  operation_ = new QComboBox(this);
  operation_->setObjectName("BulkOperation");
  operation_->addItems({u("Задать текст"), u("Прибавить число"), u("Умножить на число")});
  operationLabel->setBuddy(operation_);
  auto* operandLabel = new QLabel(u("Значение:"), this);
  operand_ = new QLineEdit(this);
  operand_->setObjectName("BulkOperand");
  operandLabel->setBuddy(operand_);
  grid->addWidget(targetLabel, 0, 0);
  grid->addWidget(target_, 0, 1, 1, 3);
  grid->addWidget(operationLabel, 1, 0);
  grid->addWidget(operation_, 1, 1);
  grid->addWidget(operandLabel, 1, 2);
  grid->addWidget(operand_, 1, 3);
  grid->setColumnStretch(3, 1);
  column->addLayout(grid);

  preview_ = new QTreeWidget(this);
  preview_->setObjectName("BulkPreview");
  preview_->setHeaderLabels({u("Юнит"), u("Было"), u("Станет")});
  preview_->setRootIsDecorated(false);
  preview_->setUniformRowHeights(true);
  preview_->header()->setSectionResizeMode(QHeaderView::Interactive);
  column->addWidget(preview_, 1);
  summary_ = new QLabel(this);
  summary_->setObjectName("BulkSummary");
  summary_->setWordWrap(true);
  column->addWidget(summary_);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  column->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  connect(target_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The combo reports -1 when it has no current item; that is clamped to 0 before it is stored
    // as the target index.
    state_.target = i < 0 ? 0 : static_cast<std::size_t>(i);
    refresh();
  });
  connect(operation_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // The combo order maps index 1 to Add and 2 to Scale; index 0 and any other value give Set.
    state_.op = i == 1 ? BulkOp::Add : i == 2 ? BulkOp::Scale : BulkOp::Set;
    refresh();
  });
  connect(operand_, &QLineEdit::textChanged, this, [this](const QString& text) {
    state_.operand = toUtf8(text);
    refresh();
  });

  resize(640, 520);
  if (first >= 0) {
    // Checking the button emits toggled, and its handler stores the set and refreshes. When no set
    // has rows, Selection is stored and refresh runs directly, so the table and the OK button
    // still reflect the empty choice.
    unitButtons_[first]->setChecked(true);  // refreshes
  } else {
    state_.units = BulkUnits::Selection;
    refresh();
  }
}

void BulkEditDialog::refresh() {
  const BulkPreview preview = PreviewBulkEdit(ws_, state_);
  // Updates stay off while every row is rebuilt, so the view repaints once.
  preview_->setUpdatesEnabled(false);
  preview_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(preview.plan.lines.size()));
  std::size_t skipped = 0;
  for (const BulkLine& line : preview.plan.lines) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, fromBytes(ws_.units.row(line.row).caption));
    item->setText(1, fromBytes(line.oldValue));
    // A line with a skip reason shows that reason in the new-value column, is greyed in all three
    // columns and adds one to skipped.
    if (line.skipped.empty()) {
      item->setText(2, fromBytes(line.newValue));
    } else {
      ++skipped;
      item->setText(2, u("пропущен: ") + fromUtf8(line.skipped));
      for (int c = 0; c < 3; ++c) item->setForeground(c, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    items.append(item);
  }
  preview_->addTopLevelItems(items);
  // Names and values whole, however long; the width left goes to the new values.
  for (int c = 0; c < 2; ++c) {
    preview_->resizeColumnToContents(c);
    // Each of the first two columns fits its contents plus 16 pixels, capped at half the viewport.
    // Example: in a 600-pixel viewport a column wanting 400 pixels gets 300.
    preview_->setColumnWidth(c, std::min(preview_->columnWidth(c) + 16, preview_->viewport()->width() / 2));
  }
  preview_->setUpdatesEnabled(true);
  QString text = u("Изменится: ") + QString::number(preview.plan.changes) + u(", пропущено: ") +
                 QString::number(skipped) + ".";
  // A problem replaces the counts entirely, and OK stays disabled.
  if (!preview.problem.empty()) text = fromUtf8(preview.problem);
  summary_->setText(text);
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(preview.problem.empty());
}

void BulkEditDialog::accept() {
  // When ApplyBulkEdit returns 0 the dialog stays open with the same choice.
  if (ApplyBulkEdit(ws_, state_) == 0) return;
  QDialog::accept();
}

}  // namespace vh
