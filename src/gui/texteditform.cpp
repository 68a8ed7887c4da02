/*
 * The modal text editor window that shows and edits the state of a TextEditor core. Each use
 * (editLine, editTextFile, showText) has the core set its presets with a begin call, then run()
 * shows them with showCore(), waits in exec() and hands the final text back with pushLines(); an
 * end call clears the presets and showCore() restores the window. Every command also pushes the
 * text first, so the core judges the current text, and then redraws the buttons from the core's
 * flags. userModified_ is set only by edits, because setLines() masks its own change with
 * settingText_.
 */
#include "gui/texteditform.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/qttext.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/lines.h"

namespace vh {
namespace {

// Not auto-default, so Enter goes to the default OK button rather than to whichever command button
// last had focus.
QPushButton* commandButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TTextEditForm::TTextEditForm(Dialogs& dialogs, QWidget* parent) : QDialog(parent), core_(dialogs) {
  setObjectName("TextEditForm");
  setWindowTitle(QString::fromUtf8(kCaption));
  // No close box: the window ends through OK or Cancel (Escape) only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(800, 600);

  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(69);
  openBtn_ = commandButton(panel, "FileOpenBtn", "Открыть..");
  saveBtn_ = commandButton(panel, "FileSaveAsBtn", "Сохранить..");
  printBtn_ = commandButton(panel, "FilePrintBtn", "Печатать..");
  copyBtn_ = commandButton(panel, "EditCopyBtn", "Копировать");
  cutBtn_ = commandButton(panel, "EditCutBtn", "Вырезать");
  pasteBtn_ = commandButton(panel, "EditPasteBtn", "Вставить");
  undoBtn_ = commandButton(panel, "EditUndoBtn", "Отменить");
  okBtn_ = commandButton(panel, "BitBtn4", "OK");
  cancelBtn_ = commandButton(panel, "BitBtn5", "Cancel");
  okBtn_->setDefault(true);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(openBtn_, 0, 0);
  grid->addWidget(saveBtn_, 0, 1);
  grid->addWidget(printBtn_, 0, 2);
  grid->addWidget(copyBtn_, 1, 0);
  grid->addWidget(cutBtn_, 1, 1);
  grid->addWidget(pasteBtn_, 1, 2);
  grid->addWidget(undoBtn_, 1, 3);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(4, 4, 4, 4);
  panelLayout->addLayout(grid);
  panelLayout->addStretch(1);
  panelLayout->addWidget(okBtn_, 0, Qt::AlignVCenter);
  panelLayout->addWidget(cancelBtn_, 0, Qt::AlignVCenter);

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName("Memo1");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab types a TAB: the game's tables are TAB-separated.
  memo_->setTabChangesFocus(false);
  // Shown once the buttons exist, because showCore() also sets their enabled state.
  showCore();
  // setPlainText also fires this signal; settingText_ keeps a whole-text replacement from counting
  // as a user change.
  connect(memo_->document(), &QTextDocument::contentsChanged, this, [this] {
    if (!settingText_) userModified_ = true;
  });

  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName("StatusBar1");
  statusBar_->setSizeGripEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel);
  layout->addWidget(memo_, 1);
  layout->addWidget(statusBar_);

  connect(openBtn_, &QPushButton::clicked, this, &TTextEditForm::fileOpen);
  connect(saveBtn_, &QPushButton::clicked, this, &TTextEditForm::fileSaveAs);
  connect(printBtn_, &QPushButton::clicked, this, &TTextEditForm::filePrint);
  connect(copyBtn_, &QPushButton::clicked, this, &TTextEditForm::editCopy);
  connect(cutBtn_, &QPushButton::clicked, this, &TTextEditForm::editCut);
  connect(pasteBtn_, &QPushButton::clicked, this, &TTextEditForm::editPaste);
  connect(undoBtn_, &QPushButton::clicked, this, &TTextEditForm::editUndo);
  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TTextEditForm::lines() const {
  QStringList out;
  // The text makes a round trip through bytes so that the core's linesOf splits it, giving the
  // same lines the core would see.
  for (const std::string& line : TextEditor::linesOf(toBytes(memo_->toPlainText()))) out << fromBytes(line);
  return out;
}

void TTextEditForm::setLines(const QStringList& lines) {
  settingText_ = true;
  // userModified_ is cleared after the text is set, so a freshly shown text counts as unchanged.
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  settingText_ = false;
  userModified_ = false;
}

void TTextEditForm::pushLines() { core_.lines = TextEditor::linesOf(toBytes(memo_->toPlainText())); }

bool TTextEditForm::hasSelection() const { return memo_->textCursor().hasSelection(); }

void TTextEditForm::showCore() {
  setWindowTitle(fromUtf8(core_.caption));
  QStringList text;
  text.reserve(static_cast<qsizetype>(core_.lines.size()));
  for (const std::string& line : core_.lines) text << fromBytes(line);
  setLines(text);
  // The horizontal bar is always shown; only the vertical one follows the core's bothScrollBars
  // flag.
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(core_.bothScrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  alignColumns();
  showButtons();
}

void TTextEditForm::showButtons() {
  const EditButtons& b = core_.buttons;
  openBtn_->setEnabled(b.open);
  saveBtn_->setEnabled(b.save);
  printBtn_->setEnabled(b.print);
  copyBtn_->setEnabled(b.copy);
  cutBtn_->setEnabled(b.cut);
  pasteBtn_->setEnabled(b.paste);
  undoBtn_->setEnabled(b.undo);
}

// A generated table gets one tab stop per column, after the widest cell of the column
// before it; other texts keep the text area's default stops.
void TTextEditForm::alignColumns() {
  // Example: two lines whose three cells measure 30, 50 and 20 with a gap of 6 give stops at 36
  // and 36+50+6=92; no stop follows the last column.
  QTextOption option = memo_->document()->defaultTextOption();
  QList<QTextOption::Tab> stops;
  if (core_.alignTable) {
    const QFontMetricsF metrics(memo_->font());
    std::vector<qreal> widths;
    for (const std::string& line : core_.lines) {
      const QStringList cells = fromBytes(line).split(QLatin1Char('\t'));
      // A line with more cells than any line before it widens the list with zeros before those
      // columns are measured.
      if (widths.size() < static_cast<std::size_t>(cells.size())) widths.resize(static_cast<std::size_t>(cells.size()), 0);
      for (int c = 0; c < cells.size(); ++c)
        widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], metrics.horizontalAdvance(cells[c]));
    }
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("  "));
    qreal x = 0;
    for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
      x += widths[c] + gap;
      stops.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
  }
  option.setTabs(stops);
  // With no stops (not a table, or a table of one column), tabs fall every eight space widths.
  if (stops.isEmpty()) option.setTabStopDistance(memo_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
  memo_->document()->setDefaultTextOption(option);
}

// showCore() comes first because the begin call just changed the core's presets; pushLines() after
// exec() hands the final text to the core before its end or endLine call reads it.
int TTextEditForm::run() {
  showCore();
  memo_->setFocus();
  const int result = exec();
  pushLines();
  return result;
}

// The accepted flag is passed to endLine; an empty result leaves value untouched and returns
// false.
bool TTextEditForm::editLine(std::string& value) {
  core_.beginLine(value);
  const int result = run();
  std::optional<std::string> line = core_.endLine(result == QDialog::Accepted);
  showCore();
  if (!line) return false;
  value = *line;
  return true;
}

void TTextEditForm::editTextFile(const std::string& path) {
  // A file the core refuses opens no window at all.
  if (!core_.beginFile(path)) return;
  run();  // a changed text was written or dropped as the user answered on closing
  core_.end();
  showCore();
}

// The text is pushed first so that mayClose() judges what is on screen; when it refuses,
// QDialog::done is never reached and the window stays open.
void TTextEditForm::done(int result) {
  pushLines();
  if (!core_.mayClose()) return;
  QDialog::done(result);
}

void TTextEditForm::showText(const TextViewRequest& request) {
  core_.beginView(request);
  run();
  core_.end();
  showCore();
}

void TTextEditForm::fileOpen() {
  pushLines();
  // The text area is reloaded only when the core reports a new text; setLines() then clears
  // userModified_.
  if (core_.fileOpen(hasSelection(), userModified_)) {
    QStringList text;
    for (const std::string& line : core_.lines) text << fromBytes(line);
    setLines(text);
  }
  showButtons();
}

void TTextEditForm::fileSaveAs() {
  pushLines();
  core_.fileSaveAs(hasSelection(), userModified_);
  showButtons();
}

// Each copy opens its own QPainter, which makes it a separate job. Lines run down the page, and a
// new page starts only when a line would cross the bottom and y is not 0, so an over-tall line
// still prints. Example: with a page 1000 high, line height 20 and spacing 22, the line at y=968
// fits (988) and the one at 990 does not, so there are 45 lines per page.
bool TTextEditForm::printCopies(QPrinter& printer, int copies) {
  const QStringList text = lines();
  for (int copy = 0; copy < copies; ++copy) {
    if (beforePrintJob) beforePrintJob(printer, copy);
    printer.setDocName(QString::fromLatin1(kPrintJobTitle));
    QPainter painter;
    // When a job cannot start, the function returns false at once; copies already printed stay
    // printed.
    if (!painter.begin(&printer)) return false;
    painter.setFont(memo_->font());
    const QFontMetricsF metrics(painter.font(), &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    qreal y = 0;
    for (const QString& line : text) {
      if (y > 0 && y + metrics.height() > page.height()) {
        if (!printer.newPage()) {
          painter.end();
          return false;
        }
        y = 0;
      }
      painter.drawText(QRectF(0, y, page.width(), metrics.height()),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, line);
      y += metrics.lineSpacing();
    }
    if (!painter.end()) return false;
  }
  return true;
}

void TTextEditForm::filePrint() {
  pushLines();
  if (core_.filePrint()) {
    QPrinter printer;
    bool accepted = false;
    // A set printDialog replaces the platform dialog and decides alone whether to print.
    if (printDialog) {
      accepted = printDialog(printer);
    } else {
      QPrintDialog dialog(&printer, this);
      accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted) {
      // Each copy is a job of its own, so the printer must not multiply them again.
      int copies = printer.copyCount();
      printer.setCopyCount(1);
      printCopies(printer, copies);
    }
  }
  UpdateEditButtons();
}

// Each of the four edit commands ends with UpdateEditButtons, because the selection, the clipboard
// and the text may all have changed.
void TTextEditForm::editCopy() {
  memo_->copy();
  UpdateEditButtons();
}

void TTextEditForm::editCut() {
  memo_->cut();
  UpdateEditButtons();
}

void TTextEditForm::editPaste() {
  memo_->paste();
  UpdateEditButtons();
}

void TTextEditForm::editUndo() {
  memo_->undo();
  UpdateEditButtons();
}

// The core recomputes the seven enabled flags from the pushed text, the selection and
// userModified_.
void TTextEditForm::UpdateEditButtons() {
  pushLines();
  core_.UpdateEditButtons(hasSelection(), userModified_);
  showButtons();
}

}  // namespace vh
