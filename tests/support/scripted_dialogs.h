#pragma once
// A dialogs double: records every call and answers from queues set up by the test.
#include <deque>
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
  // Answers for confirmations, in order; an empty queue answers No.
  std::deque<Answer> answers;
  // Results of file dialogs, in order; an empty queue cancels.
  std::deque<std::optional<std::string>> files;

  std::vector<Shown> shown;
  std::vector<FileRequest> fileRequests;

  Answer message(MessageKind kind, const std::string& text, Buttons buttons) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override;

  // Texts of the boxes of one kind, in order.
  std::vector<std::string> texts(MessageKind kind) const;
};

}  // namespace vh::test
