#pragma once
// The rules of the text editor window, without the window: one instance serves the
// line editor (a field value edited as text), the file editor (a ".txt" file shown for
// editing, written on "Сохранить.." or when closing with a changed text the user
// agrees to save) and the viewer (a generated report). The gui
// shows this state and hands the text area's lines back before each command; the
// command line drives the same object.
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vh {

// The enabled state of the seven command buttons (OK and Cancel are always enabled).
struct EditButtons {
  bool open = true, save = true, print = true, copy = true, cut = true, paste = true, undo = true;
  bool operator==(const EditButtons&) const = default;
};

class TextEditor {
 public:
  static constexpr const char* kCaption = "Редактор строк";
  static constexpr const char* kPrintJobTitle = "TQorMemoEditor Print Job";
  static constexpr const char* kReadFailed = "Ошибка при обращении к файлу!";
  static constexpr const char* kWriteFailed = "Ошибка при сохранения в файл!";
  static constexpr const char* kNothingToPrint = "Нечего печатать.";

  explicit TextEditor(Dialogs& dialogs) : dialogs_(dialogs) {}

  // What the window shows. lines: the text area (file text); the gui keeps it current
  // while the window is open.
  std::string caption = kCaption;  // UTF-8
  std::vector<std::string> lines;
  bool bothScrollBars = false;     // the viewer scrolls both ways, the editors across only
  bool alignTable = false;         // a TAB-separated table: columns aligned on screen
  EditButtons buttons;             // kept from one call to the next

  // Line mode: the value alone in the text area; the caption stays.
  void beginLine(const std::string& value);
  // On OK the first line (the empty text when there is none); nothing on Cancel.
  std::optional<std::string> endLine(bool accepted);

  // File mode: false, showing nothing, for a missing path, a name whose extension is
  // not ".txt" in any letter case, or a file that cannot be read (saving an empty text
  // over it would lose it). Otherwise the file's lines, its caption and the presets of
  // both file dialogs (the file as it is named on disk).
  bool beginFile(const std::string& path);

  // Viewer: caption, lines and presets from the request; both scroll bars.
  void beginView(const TextViewRequest& request);

  // File mode, before the window closes by OK or Cancel alike: when the text differs
  // from what was last loaded or saved, asks "Сохранить изменения в файле "…"?"; Yes
  // writes it to the file through the safe write, No drops it, Cancel (the default)
  // keeps the window open. True when the window may close; always outside file mode.
  bool mayClose();

  // After the window closed: presets cleared, caption and scroll bars back.
  void end();

  // The commands; each ends with UpdateEditButtons. hasSelection and userModified
  // describe the text area at the moment of the command.
  // "Открыть..": the chosen file's lines replace the text (true); a failure keeps the
  // text.
  bool fileOpen(bool hasSelection, bool userModified);
  // "Сохранить..": the lines written with CR LF to the chosen file through the safe
  // write, so a failure keeps the old file. A read-only file or a special file is
  // refused.
  void fileSaveAs(bool hasSelection, bool userModified);
  // "Печатать..": true when there is something to print (the gui then shows the print
  // dialog and prints printJobs copies); "Нечего печатать." otherwise.
  bool filePrint();
  void UpdateEditButtons(bool hasSelection, bool userModified);

  // The presets of the window's own file dialogs.
  FileRequest openRequest() const { return request(FileRequest::Mode::Open); }
  FileRequest saveRequest() const { return request(FileRequest::Mode::Save); }

  // The caption of the file editor for a path.
  static std::string fileCaption(const std::string& path);
  // The text area's text as lines: a final line break adds no empty line, an empty
  // text has none. The one rule for every multi-line field of the editor.
  static std::vector<std::string> linesOf(const std::string& text);

 private:
  FileRequest request(FileRequest::Mode mode) const;
  bool load(const std::string& path);

  bool write(const std::string& path);

  Dialogs& dialogs_;
  std::string openFileName_, openTitle_, saveFileName_, saveTitle_;
  // File mode: the file shown, and the text as it was last loaded or saved.
  std::string file_;
  std::vector<std::string> unchanged_;
};

}  // namespace vh
