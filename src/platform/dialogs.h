#pragma once
// Every question, message box and file dialog that an operation shows goes through
// this interface, so the core runs and is tested without a window. Texts are UTF-8
// (the gui and the command line show them as they are); paths are native UTF-8 paths.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vh {

enum class MessageKind { Information, Confirmation, Error, Warning };
// The buttons of a box, and the one that Enter presses (the default button).
enum class Buttons {
  Ok,
  YesNo,              // Enter answers Yes
  YesNoDefaultNo,     // before something that destroys (deletes, overwrites, drops edits): Enter answers No
  YesNoCancel,        // Enter answers Cancel
  SaveDiscardCancel,  // "Сохранить", "Не сохранять", "Отмена"; Enter answers Cancel
};
enum class Answer { Ok, Yes, No, Cancel, Save, Discard };

const char* kindName(MessageKind kind);  // "information", "confirmation", ...
// The answer of the default button, which Enter presses.
Answer defaultAnswer(Buttons buttons);
// The answer that changes nothing: Escape, or a box nobody can answer.
Answer refusal(Buttons buttons);

// A path as messages name it: with the system's separators, in double quotes.
std::string quoted(const std::string& path);

struct FileRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::string title;
  std::string filter;      // "Text files (*.txt)|*.txt", pairs of caption and pattern
  std::string defaultExt;  // without the dot
  bool mustExist = false;
  bool askOverwrite = false;
  std::string initialDir;  // where to start ("" for the platform's choice)
  std::string fileName;    // the name proposed in the dialog ("" for none)
  int filterIndex = 1;     // the filter chosen when the dialog opens, from 1
};

// A generated text shown in the text editor window (the reports). Lines are file text
// (Windows-1251), as the window saves them; caption and titles are UTF-8. The file
// names and titles preset the window's own open and save dialogs while it is shown.
struct TextViewRequest {
  std::string caption;
  std::vector<std::string> lines;
  std::string openFileName;
  std::string openTitle;
  std::string saveFileName;
  std::string saveTitle;
  // A TAB-separated table: the window aligns its columns (the text stays as it is).
  bool table = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Set by a window that shows the core's state. Every implementation calls it (through
  // aboutToAsk) before it shows a box, a file dialog, the name prompt or the text editor
  // window, so that while an operation asks one question after another the window shows
  // the rows, the selection and the caption as they stand at that moment.
  std::function<void()> beforeAsking;

  virtual Answer message(MessageKind kind, const std::string& text, Buttons buttons) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> chooseFile(const FileRequest& request) = 0;

  // The text editor window. Line mode: value (file text) edited as text; the first
  // line of the result, or nothing when the user cancelled.
  virtual std::optional<std::string> editLine(const std::string& value) = 0;
  // File mode: a ".txt" file shown for editing; written by the window's own save
  // command, or on closing when the user agrees to save a changed text. A missing or
  // non-".txt" path shows nothing.
  virtual void editTextFile(const std::string& path) = 0;
  // Viewer: a generated text, modal; nothing comes back.
  virtual void showText(const TextViewRequest& request) = 0;

  // The new-name dialog: an edit field preset to text (UTF-8), OK and Cancel. The
  // entered text as it stands (neither trimmed nor checked), or nothing on Cancel.
  // Without a window there is nobody to ask: the default cancels.
  virtual std::optional<std::string> askNewName(const std::string& text) {
    (void)text;
    return std::nullopt;
  }

  // The find dialog ("Найти юнит"): an edit field preset to text (UTF-8) under a label,
  // OK and Cancel; the entered text, or nothing on Cancel. It asks for the same kind of
  // text as the new-name dialog, so by default that one answers.
  virtual std::optional<std::string> askFindText(const std::string& text) { return askNewName(text); }

  // Between the files of a long copy, move or deletion: done of total items are
  // finished. The window repaints and shows how far the work has come; the result is
  // false when the user asked to stop (only offered when cancellable). A call with
  // done == total ends the report. The default shows nothing and never stops.
  virtual bool progress(const std::string& text, std::size_t done, std::size_t total, bool cancellable = true) {
    (void)text, (void)done, (void)total, (void)cancellable;
    return true;
  }

  // The usual boxes: information and error with OK, confirmation with Yes and No.
  void inform(const std::string& text) { message(MessageKind::Information, text, Buttons::Ok); }
  void error(const std::string& text) { message(MessageKind::Error, text, Buttons::Ok); }
  void warn(const std::string& text) { message(MessageKind::Warning, text, Buttons::Ok); }
  bool confirm(const std::string& text) {
    return message(MessageKind::Confirmation, text, Buttons::YesNo) == Answer::Yes;
  }
  // A confirmation before something that cannot be taken back: No is the default
  // button, so Enter never destroys.
  bool confirmDestructive(const std::string& text) {
    return message(MessageKind::Confirmation, text, Buttons::YesNoDefaultNo) == Answer::Yes;
  }

 protected:
  void aboutToAsk() {
    if (beforeAsking) beforeAsking();
  }
};

// Reports the progress of one long operation and always closes the report, however
// the operation ends.
class ProgressReport {
 public:
  ProgressReport(Dialogs& dialogs, std::string text, std::size_t total, bool cancellable = true)
      : dialogs_(dialogs), text_(std::move(text)), total_(total), cancellable_(cancellable) {}
  ~ProgressReport() {
    if (started_) dialogs_.progress(text_, total_, total_, cancellable_);
  }
  ProgressReport(const ProgressReport&) = delete;
  ProgressReport& operator=(const ProgressReport&) = delete;
  // Before item done (from 0); false when the user asked to stop.
  bool step(std::size_t done) {
    started_ = true;
    return dialogs_.progress(text_, done, total_, cancellable_);
  }

 private:
  Dialogs& dialogs_;
  std::string text_;
  std::size_t total_;
  bool cancellable_;
  bool started_ = false;
};

// The failures of one operation that went on past them (the user chose to go on, or the
// operation reports each item and goes on): told once more at its end, each with its reason,
// in one error box, so that the operation ends as a failure (a command then exits with 1).
class FailureList {
 public:
  void add(const std::string& item, const std::string& reason) {
    lines_.push_back(reason.empty() ? item : item + " - " + reason);
  }
  bool empty() const { return lines_.empty(); }
  // Nothing when there was no failure.
  void report(Dialogs& dialogs, const std::string& heading) const {
    if (lines_.empty()) return;
    std::string text = heading;
    for (const std::string& line : lines_) text += "\r\n" + line;
    dialogs.error(text);
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vh
