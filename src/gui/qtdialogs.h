#pragma once
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "platform/dialogs.h"

namespace vh {

class TAskNewNameForm;
class TTextEditForm;

// The dialogs of the editor as Qt message boxes and file dialogs.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;
  void setParent(QWidget* parent) { parent_ = parent; }

  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override;
  std::optional<std::string> editLine(const std::string& value) override;
  void editTextFile(const std::string& path) override;
  void showText(const TextViewRequest& request) override;
  std::optional<std::string> askNewName(const std::string& text) override;
  std::optional<std::string> askFindText(const std::string& text) override;
  // A progress dialog that appears when the work takes a while, with Cancel when the
  // operation can stop; the window repaints at every call.
  bool progress(const std::string& text, std::size_t done, std::size_t total, bool cancellable) override;

  // The text editor window behind the three calls above.
  TTextEditForm& textEditForm();

  static constexpr const char* kFindCaption = "Найти юнит";
  static constexpr const char* kFindLabel = "Часть названия юнита:";

  // "Text files (*.txt)|*.txt" as a Qt name filter list.
  static QString qtFilter(const std::string& filter);

 private:
  QWidget* parent_;
  QPointer<TTextEditForm> textEditForm_;
  QPointer<TAskNewNameForm> askNewNameForm_;
  QPointer<TAskNewNameForm> findForm_;
  QPointer<QProgressDialog> progress_;
};

}  // namespace vh
