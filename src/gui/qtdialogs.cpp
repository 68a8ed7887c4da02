/*
 * Implements the core's dialogs with Qt widgets parented to parent_: message boxes, name and find
 * prompts, a progress dialog, the text editor window and file choosers. Each method that asks the
 * user calls aboutToAsk first. The name, find and text-edit windows are created on first need and
 * reused, and the destructor deletes them. A cancelled prompt returns an empty optional.
 */
#include "gui/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStringList>

#include "gui/asknewnameform.h"
#include "gui/icons.h"
#include "gui/qttext.h"
#include "gui/texteditform.h"

namespace vh {

// Maps the core's button set to Qt's standard buttons with the program's own captions.
// defaultAnswer picks the default button and refusal picks the Escape button. A box closed without
// any listed button, for example from its title bar, answers the refusal.
Answer QtDialogs::message(MessageKind kind, const std::string& text, Buttons buttons) {
  aboutToAsk();
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), fromUtf8(text), QMessageBox::NoButton, parent_);
  // Drawn for the screen's ratio: the style's own icons are small bitmaps, blurred when scaled.
  const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  // Without a parent window, the application's own pixel ratio is used.
  const qreal dpr = parent_ ? parent_->devicePixelRatioF() : qApp->devicePixelRatio();
  box.setIconPixmap(icons::messageIcon(kind, iconSize, dpr));
  struct Choice {
    QMessageBox::StandardButton button;
    Answer answer;
    const char* caption;  // with its Alt key
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case Buttons::Ok: choices = {{QMessageBox::Ok, Answer::Ok, "OK"}}; break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      choices = {{QMessageBox::Yes, Answer::Yes, "&Да"}, {QMessageBox::No, Answer::No, "&Нет"}};
      break;
    case Buttons::YesNoCancel:
      choices = {{QMessageBox::Yes, Answer::Yes, "&Да"}, {QMessageBox::No, Answer::No, "&Нет"},
                 {QMessageBox::Cancel, Answer::Cancel, "&Отмена"}};
      break;
    case Buttons::SaveDiscardCancel:
      choices = {{QMessageBox::Save, Answer::Save, "&Сохранить"}, {QMessageBox::Discard, Answer::Discard, "&Не сохранять"},
                 {QMessageBox::Cancel, Answer::Cancel, "&Отмена"}};
      break;
  }
  for (const Choice& c : choices) {
    QAbstractButton* b = box.addButton(c.button);
    b->setText(QString::fromUtf8(c.caption));
    if (c.answer == defaultAnswer(buttons)) box.setDefaultButton(c.button);
    if (c.answer == refusal(buttons)) box.setEscapeButton(b);
  }
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  for (const Choice& c : choices)
    if (clicked == box.button(c.button)) return c.answer;
  return refusal(buttons);
}

QtDialogs::~QtDialogs() {
  delete textEditForm_;
  delete askNewNameForm_;
  delete findForm_;
  delete progress_;
}

std::optional<std::string> QtDialogs::askNewName(const std::string& text) {
  aboutToAsk();
  // One dialog for every use, created on first need.
  if (!askNewNameForm_) askNewNameForm_ = new TAskNewNameForm(parent_);
  QString value = fromUtf8(text);
  if (!askNewNameForm_->ask(value)) return std::nullopt;
  return toUtf8(value);
}

std::optional<std::string> QtDialogs::askFindText(const std::string& text) {
  aboutToAsk();
  if (!findForm_) findForm_ = new TAskNewNameForm(parent_, QString::fromUtf8(kFindCaption), QString::fromUtf8(kFindLabel));
  QString value = fromUtf8(text);
  if (!findForm_->ask(value)) return std::nullopt;
  return toUtf8(value);
}

// The first call with done below total creates the dialog, and later calls only update its value.
// Events are processed on each call, so the dialog can paint and a click on Cancel is seen. The
// result is false once the user has cancelled.
bool QtDialogs::progress(const std::string& text, std::size_t done, std::size_t total, bool cancellable) {
  if (done >= total) {
    delete progress_;
    return true;
  }
  if (!progress_) {
    progress_ = new QProgressDialog(fromUtf8(text), cancellable ? QString::fromUtf8("Отмена") : QString(), 0,
                                    static_cast<int>(total), parent_);
    // Window-modal, so it blocks input only to the parent window.
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(400);  // quick work shows no dialog at all
    // Auto close and auto reset are off, so reaching the maximum neither hides the dialog nor
    // clears its cancelled state.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    if (!cancellable) progress_->setCancelButton(nullptr);
  }
  progress_->setValue(static_cast<int>(done));
  QCoreApplication::processEvents();
  return !progress_->wasCanceled();
}

TTextEditForm& QtDialogs::textEditForm() {
  // One window for every use, created on first need; it keeps its button states.
  if (!textEditForm_) textEditForm_ = new TTextEditForm(*this, parent_);
  return *textEditForm_;
}

std::optional<std::string> QtDialogs::editLine(const std::string& value) {
  aboutToAsk();
  std::string line = value;
  if (!textEditForm().editLine(line)) return std::nullopt;
  return line;
}

void QtDialogs::editTextFile(const std::string& path) {
  aboutToAsk();
  textEditForm().editTextFile(path);
}

void QtDialogs::showText(const TextViewRequest& request) {
  aboutToAsk();
  textEditForm().showText(request);
}

// Converts a "caption|patterns|caption|patterns" filter into Qt's form. The patterns, separated by
// ';', become space-separated and are added in brackets unless the caption already has one, and
// the entries are joined by ";;". For example, "Images|*.png;*.bmp" gives "Images (*.png *.bmp)".
// A trailing caption without patterns is dropped.
QString QtDialogs::qtFilter(const std::string& filter) {
  QStringList parts = fromUtf8(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    if (!caption.contains('(')) caption += " (" + patterns + ")";
    out << caption;
  }
  return out.join(";;");
}

std::optional<std::string> QtDialogs::chooseFile(const FileRequest& request) {
  aboutToAsk();
  const QString filters = qtFilter(request.filter);
  QFileDialog dialog(parent_, fromUtf8(request.title), fromUtf8(request.initialDir), filters);
  // The filter the request names (from 1), so that the file it proposes is shown.
  const QStringList filterList = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  // An index of 0, or one past the list, leaves the filter to the dialog's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filterList.size())
    dialog.selectNameFilter(filterList[request.filterIndex - 1]);
  dialog.setAcceptMode(request.mode == FileRequest::Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(fromUtf8(request.defaultExt));
  if (!request.askOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!request.fileName.empty()) dialog.selectFile(fromUtf8(request.fileName));
  // A cancelled dialog, or one that returns no file, gives no path. Otherwise only the first
  // selected file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return toUtf8(dialog.selectedFiles().first());
}

}  // namespace vh
