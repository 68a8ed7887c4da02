/*
 * Keeps the state of the text editor window for its three uses. A begin call (beginLine, beginFile
 * or beginView) fills the caption, lines and file-dialog presets, the commands act on the lines
 * the gui hands back, and end restores the defaults. In file mode, file_ and unchanged_ hold the
 * file and the text as last loaded or saved. mayClose compares that saved text with the current
 * lines to decide whether to ask about saving.
 */
#include "editing/texteditor.h"

#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/lines.h"

namespace vh {
namespace {

const char* const kFilter = "Text Files (*.txt)|*.txt";

// The extension as the file name shows it, from its last dot on ("" without a dot).
std::string extensionOf(const std::string& path) {
  // Only the name is searched, so a dot in a folder name does not count: "notes.TxT" gives ".TxT"
  // and "a.txt.bak" gives ".bak".
  std::string name = fs::fileNameOf(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

std::vector<std::string> TextEditor::linesOf(const std::string& text) { return splitLines(text); }

std::string TextEditor::fileCaption(const std::string& path) {
  return "Редактируется файл: [" + fs::native(path) + "]";
}

void TextEditor::beginLine(const std::string& value) { lines = {value}; }

std::optional<std::string> TextEditor::endLine(bool accepted) {
  std::optional<std::string> result;
  // end() runs on OK and Cancel alike but leaves lines untouched; the result is taken before it
  // runs.
  if (accepted) result = lines.empty() ? std::string() : lines.front();
  end();
  return result;
}

bool TextEditor::beginFile(const std::string& path) {
  // The extension is compared in upper case, so ".txt", ".Txt" and ".TXT" all pass.
  if (!fs::isFile(path) || asciiUpper(extensionOf(path)) != ".TXT") return false;
  // Saving proposes the file that was opened, in the letter case it has on disk.
  const std::string onDisk = fs::resolve(path);
  lines.clear();
  if (!load(onDisk)) return false;
  caption = fileCaption(path);
  // file_ and the presets are set only after a successful load, so a failed load leaves file mode
  // off.
  file_ = onDisk;
  openFileName_ = saveFileName_ = onDisk;
  openTitle_ = saveTitle_ = caption;
  return true;
}

void TextEditor::beginView(const TextViewRequest& request) {
  caption = request.caption;
  lines = request.lines;
  bothScrollBars = true;
  alignTable = request.table;
  openFileName_ = request.openFileName;
  openTitle_ = request.openTitle;
  saveFileName_ = request.saveFileName;
  saveTitle_ = request.saveTitle;
}

bool TextEditor::mayClose() {
  // An empty file_ means the window is not in file mode, so the line editor and the viewer may
  // always close.
  if (file_.empty() || lines == unchanged_) return true;
  switch (dialogs_.message(MessageKind::Confirmation,
                           "Сохранить изменения в файле \"" + fs::native(file_) + "\"?", Buttons::YesNoCancel)) {
    // The write's own result decides, so a failed save keeps the window open.
    case Answer::Yes: return write(file_);
    case Answer::No: return true;
    default: return false;
  }
}

void TextEditor::end() {
  file_.clear();
  unchanged_.clear();
  openFileName_.clear();
  openTitle_.clear();
  saveFileName_.clear();
  saveTitle_.clear();
  bothScrollBars = false;
  alignTable = false;
  caption = kCaption;
}

FileRequest TextEditor::request(FileRequest::Mode mode) const {
  FileRequest r;
  r.mode = mode;
  r.filter = kFilter;
  r.defaultExt = "txt";
  // Only the open dialog requires an existing file; the save dialog never asks about overwriting.
  r.mustExist = mode == FileRequest::Mode::Open;
  r.askOverwrite = false;
  r.title = mode == FileRequest::Mode::Open ? openTitle_ : saveTitle_;
  r.fileName = mode == FileRequest::Mode::Open ? openFileName_ : saveFileName_;
  r.initialDir = fs::folderOf(r.fileName);
  return r;
}

bool TextEditor::load(const std::string& path) {
  std::string bytes;
  if (!fs::isFile(path) || !fs::readAll(path, bytes)) {
    dialogs_.inform(kReadFailed);
    return false;
  }
  lines = splitLines(bytes);
  unchanged_ = lines;
  return true;
}

bool TextEditor::write(const std::string& path) {
  std::string bytes;
  // Every line, the last included, ends in CR LF: {"a","b"} is written as "a\r\nb\r\n".
  for (const std::string& line : lines) bytes += line + "\r\n";
  // The platform's safe write: a failure keeps the old file; read-only and special
  // files are refused.
  if (!fs::writeFile(path, bytes)) {
    dialogs_.inform(kWriteFailed);
    return false;
  }
  // The baseline moves only on success, so after a failed write mayClose still sees the text as
  // changed.
  unchanged_ = lines;
  return true;
}

bool TextEditor::fileOpen(bool hasSelection, bool userModified) {
  bool loaded = false;
  if (auto path = dialogs_.chooseFile(openRequest())) loaded = load(*path);
  // A text set as a whole is not a change of the user's.
  if (loaded) hasSelection = userModified = false;
  UpdateEditButtons(hasSelection, userModified);
  return loaded;
}

void TextEditor::fileSaveAs(bool hasSelection, bool userModified) {
  if (auto path = dialogs_.chooseFile(saveRequest())) write(*path);
  UpdateEditButtons(hasSelection, userModified);
}

bool TextEditor::filePrint() {
  if (lines.empty()) {
    dialogs_.inform(kNothingToPrint);
    return false;
  }
  return true;
}

void TextEditor::UpdateEditButtons(bool hasSelection, bool userModified) {
  buttons.open = true;
  buttons.save = true;
  buttons.print = !lines.empty();
  // Copy and cut need both text and a selection, and paste needs only text. Undo follows the text
  // area's own modified flag.
  buttons.copy = buttons.print && hasSelection;
  buttons.paste = buttons.print;
  buttons.cut = buttons.copy;
  buttons.undo = userModified;
}

}  // namespace vh
