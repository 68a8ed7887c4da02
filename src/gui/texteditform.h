#pragma once
// TTextEditForm: the modal text editor window, showing the core's TextEditor (which
// holds the rules of its three uses: line, file and viewer). Its messages and file
// dialogs go through the editor's dialogs interface; only the print dialog is its own.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

#include "editing/texteditor.h"
#include "platform/dialogs.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStatusBar;

namespace vh {

class TTextEditForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kCaption = TextEditor::kCaption;
  static constexpr const char* kPrintJobTitle = TextEditor::kPrintJobTitle;

  explicit TTextEditForm(Dialogs& dialogs, QWidget* parent = nullptr);

  // Line mode: value (file text) shown alone; on OK it becomes the first line of the
  // text and the result is true.
  bool editLine(std::string& value);
  // File mode: a ".txt" file (any letter case) loaded for editing; written by
  // "Сохранить..", or on closing when the user answers Yes to the question about a
  // changed text. A missing or other file shows nothing.
  void editTextFile(const std::string& path);
  // Viewer: a generated text with its caption and the presets of the file dialogs.
  void showText(const TextViewRequest& request);

  // The seven commands; each ends with UpdateEditButtons.
  void fileOpen();
  void fileSaveAs();
  void filePrint();
  void editCopy();
  void editCut();
  void editPaste();
  void editUndo();
  void UpdateEditButtons();

  // The text area's lines: a final line break adds no empty line, an empty text has none.
  QStringList lines() const;
  void setLines(const QStringList& lines);
  QPlainTextEdit* memo() const { return memo_; }

  // Lines printed as copies separate jobs (none for 0 copies); false when the printer
  // failed, which ends the printing at once.
  bool printCopies(QPrinter& printer, int copies);

  // The print dialog: adjusts the printer and says whether to print. The platform's
  // dialog by default; tests put a PDF printer behind it.
  std::function<bool(QPrinter&)> printDialog;
  // Called before each job starts, with the copy's number from 0.
  std::function<void(QPrinter&, int)> beforePrintJob;

 protected:
  // OK, Cancel and Escape: in file mode a changed text is asked about first.
  void done(int result) override;

 private:
  // Shows the window modally with the given presets, then clears them and restores the
  // caption and the scroll bars.
  int run();
  // The core's caption, lines, scroll bars and buttons shown.
  void showCore();
  void showButtons();
  // The text area's lines handed to the core before a command.
  void pushLines();
  bool hasSelection() const;
  void alignColumns();

  TextEditor core_;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* openBtn_ = nullptr;
  QPushButton* saveBtn_ = nullptr;
  QPushButton* printBtn_ = nullptr;
  QPushButton* copyBtn_ = nullptr;
  QPushButton* cutBtn_ = nullptr;
  QPushButton* pasteBtn_ = nullptr;
  QPushButton* undoBtn_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  QStatusBar* statusBar_ = nullptr;

  // Changed by the user since the text was last set as a whole; an undo is a change too.
  bool userModified_ = false;
  bool settingText_ = false;
};

}  // namespace vh
