#pragma once
#include <QWidget>

#include "platform/dialogs.h"

namespace vh {

// The dialogs of the editor as Qt message boxes and file dialogs.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override;

  // "Text files (*.txt)|*.txt" as a Qt name filter list.
  static QString qtFilter(const std::string& filter);

 private:
  QWidget* parent_;
};

}  // namespace vh
