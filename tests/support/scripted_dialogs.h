#pragma once
// A dialogs double: records every call and answers from queues set up by the test.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vh::test {

struct Shown {
  MessageKind kind;
  std::string text;
  Buttons buttons;
};

class ScriptedDialogs : public Dialogs {
 public:
  // Answers for confirmations, in order; an empty queue answers No (Cancel where the box
  // has that button).
  std::deque<Answer> answers;
  // Results of file dialogs, in order; an empty queue cancels.
  std::deque<std::optional<std::string>> files;

  std::vector<Shown> shown;
  // Called with each box as it is shown (after the window's beforeAsking).
  std::function<void(const Shown&)> onShown;
  std::vector<FileRequest> fileRequests;

  // Results of the line editor, in order; an empty queue cancels.
  std::deque<std::optional<std::string>> lineEdits;
  std::vector<std::string> editedLines;  // the values handed to editLine
  std::vector<std::string> editedFiles;  // the paths handed to editTextFile
  std::vector<TextViewRequest> textViews;

  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override;
  std::optional<std::string> editLine(const std::string& value) override;
  void editTextFile(const std::string& path) override {
    aboutToAsk();
    editedFiles.push_back(path);
  }
  void showText(const TextViewRequest& request) override {
    aboutToAsk();
    textViews.push_back(request);
  }

  // Answers of the new-name dialog, in order; an empty queue cancels.
  std::deque<std::optional<std::string>> newNames;
  std::vector<std::string> askedNames;  // the presets handed to askNewName
  std::optional<std::string> askNewName(const std::string& text) override;

  struct ProgressCall {
    std::string text;
    std::size_t done, total;
    bool cancellable;
  };
  std::vector<ProgressCall> progressCalls;
  // The progress call (counted from 0) at which the user presses Cancel; -1 never.
  int cancelAtProgress = -1;
  bool progress(const std::string& text, std::size_t done, std::size_t total, bool cancellable) override;

  // Texts of the boxes of one kind, in order.
  std::vector<std::string> texts(MessageKind kind) const;
};

}  // namespace vh::test
