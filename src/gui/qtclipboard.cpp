/*
 * Implements the core's clipboard on Qt's system clipboard. setText replaces the contents with
 * plain text. saveContents copies every format, so that restoreContents can later put that copy
 * back, or clear the clipboard if it was empty.
 */
#include "gui/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vh {

void QtClipboard::setText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

void QtClipboard::saveContents() {
  saved_.reset();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || data->formats().isEmpty()) return;
  saved_ = std::make_unique<QMimeData>();
  for (const QString& format : data->formats()) saved_->setData(format, data->data(format));
}

void QtClipboard::restoreContents() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (saved_)
    clipboard->setMimeData(saved_.release());  // the clipboard takes it over
  else
    clipboard->clear();
}

}  // namespace vh
