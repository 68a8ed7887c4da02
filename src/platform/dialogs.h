#pragma once
// Every question, message box and file dialog that an operation shows goes through
// this interface, so the core runs and is tested without a window. Texts are UTF-8
// (the gui and the command line show them as they are); paths are native UTF-8 paths.
#include <optional>
#include <string>

namespace vh {

enum class MessageKind { Information, Confirmation, Error, Warning };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

const char* kindName(MessageKind kind);  // "information", "confirmation", ...

struct FileRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string title;
  std::string filter;      // "Text files (*.txt)|*.txt", pairs of caption and pattern
  std::string defaultExt;  // without the dot
  bool mustExist = false;
  bool askOverwrite = false;
  std::string initialDir;  // where to start ("" for the platform's choice)
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer message(MessageKind kind, const std::string& text, Buttons buttons) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> chooseFile(const FileRequest& request) = 0;

  // The usual boxes: information and error with OK, confirmation with Yes and No.
  void inform(const std::string& text) { message(MessageKind::Information, text, Buttons::Ok); }
  void error(const std::string& text) { message(MessageKind::Error, text, Buttons::Ok); }
  void warn(const std::string& text) { message(MessageKind::Warning, text, Buttons::Ok); }
  bool confirm(const std::string& text) {
    return message(MessageKind::Confirmation, text, Buttons::YesNo) == Answer::Yes;
  }
};

}  // namespace vh
