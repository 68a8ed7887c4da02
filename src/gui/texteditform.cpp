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

const char* const kFilter = "Text Files (*.txt)|*.txt";

QPushButton* commandButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// The extension as the file name shows it, from its last dot on ("" without a dot).
std::string extensionOf(const std::string& path) {
  std::string name = fs::fileNameOf(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

TTextEditForm::TTextEditForm(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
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
  setBothScrollBars(false);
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
  QString text = memo_->toPlainText();
  if (text.isEmpty()) return {};
  QStringList out = text.split(QLatin1Char('\n'));
  if (out.last().isEmpty()) out.removeLast();
  return out;
}

void TTextEditForm::setLines(const QStringList& lines) {
  settingText_ = true;
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  settingText_ = false;
  userModified_ = false;
}

void TTextEditForm::setBothScrollBars(bool both) {
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int TTextEditForm::run() {
  memo_->setFocus();
  int result = exec();
  openFileName_.clear();
  openTitle_.clear();
  saveFileName_.clear();
  saveTitle_.clear();
  setBothScrollBars(false);
  setWindowTitle(QString::fromUtf8(kCaption));
  return result;
}

bool TTextEditForm::editLine(std::string& value) {
  setLines({fromBytes(value)});
  if (run() != QDialog::Accepted) return false;
  QStringList all = lines();
  QString first = all.isEmpty() ? QString() : all.first();
  // A TAB would split the field in two when the unit file is next read.
  first.replace(QLatin1Char('\t'), QLatin1Char(' '));
  value = toBytes(first);
  return true;
}

void TTextEditForm::editTextFile(const std::string& path) {
  if (!fs::isFile(path) || asciiUpper(extensionOf(path)) != ".TXT") return;
  std::string caption = "Редактируется файл: [" + fs::native(path) + "]";
  // Saving proposes the file that was opened, in the letter case it has on disk.
  std::string onDisk = fs::resolve(path);
  setLines({});
  // A file that cannot be read is not shown: saving the empty text over it would lose it.
  if (!loadFile(onDisk)) return;
  setWindowTitle(fromUtf8(caption));
  openFileName_ = saveFileName_ = onDisk;
  openTitle_ = saveTitle_ = caption;
  run();
}

void TTextEditForm::showText(const TextViewRequest& request) {
  setWindowTitle(fromUtf8(request.caption));
  QStringList text;
  text.reserve(static_cast<qsizetype>(request.lines.size()));
  for (const std::string& line : request.lines) text << fromBytes(line);
  setLines(text);
  setBothScrollBars(true);
  openFileName_ = request.openFileName;
  openTitle_ = request.openTitle;
  saveFileName_ = request.saveFileName;
  saveTitle_ = request.saveTitle;
  run();
}

FileRequest TTextEditForm::fileRequest(FileRequest::Mode mode) const {
  FileRequest r;
  r.mode = mode;
  r.filter = kFilter;
  r.defaultExt = "txt";
  r.mustExist = mode == FileRequest::Mode::Open;
  r.askOverwrite = false;
  r.title = mode == FileRequest::Mode::Open ? openTitle_ : saveTitle_;
  r.fileName = mode == FileRequest::Mode::Open ? openFileName_ : saveFileName_;
  r.initialDir = fs::folderOf(r.fileName);
  return r;
}

bool TTextEditForm::loadFile(const std::string& path) {
  std::string bytes;
  if (!fs::readAll(path, bytes)) {
    dialogs_.inform("Ошибка при обращении к файлу!");
    return false;
  }
  QStringList text;
  for (const std::string& line : splitLines(bytes)) text << fromBytes(line);
  setLines(text);
  return true;
}

void TTextEditForm::fileOpen() {
  if (auto path = dialogs_.chooseFile(fileRequest(FileRequest::Mode::Open))) loadFile(*path);
  UpdateEditButtons();
}

void TTextEditForm::fileSaveAs() {
  if (auto path = dialogs_.chooseFile(fileRequest(FileRequest::Mode::Save))) {
    std::string bytes;
    for (const QString& line : lines()) bytes += toBytes(line) + "\r\n";
    QString target = fromUtf8(fs::native(*path));
    QFileInfo info(target);
    // Written beside the target and moved over it, so a failed write keeps the old file;
    // a file the user marked read-only is not replaced.
    bool ok = !(info.exists() && (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner)));
    if (ok) {
      QSaveFile file(target);
      ok = file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.commit();
    }
    if (!ok) dialogs_.inform("Ошибка при сохранения в файл!");
  }
  UpdateEditButtons();
}

bool TTextEditForm::printCopies(QPrinter& printer, int copies) {
  const QStringList text = lines();
  for (int copy = 0; copy < copies; ++copy) {
    if (beforePrintJob) beforePrintJob(printer, copy);
    printer.setDocName(QString::fromLatin1(kPrintJobTitle));
    QPainter painter;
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
  if (lines().isEmpty()) {
    dialogs_.inform("Нечего печатать.");
  } else {
    QPrinter printer;
    bool accepted = false;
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

void TTextEditForm::UpdateEditButtons() {
  openBtn_->setEnabled(true);
  saveBtn_->setEnabled(true);
  const bool hasLines = !lines().isEmpty();
  printBtn_->setEnabled(hasLines);
  copyBtn_->setEnabled(hasLines && memo_->textCursor().hasSelection());
  pasteBtn_->setEnabled(hasLines);
  cutBtn_->setEnabled(copyBtn_->isEnabled());
  undoBtn_->setEnabled(userModified_);
}

}  // namespace vh
