/*
 * Exercises TextEditor against a ScriptedDialogs double that records messages and hands out
 * scripted file names and answers. beginLine/endLine cover line mode, while beginFile and
 * beginView set the caption, scroll and table flags, and the save/open dialog presets, all of
 * which end() returns to line-mode defaults. fileSaveAs, fileOpen and mayClose run against real
 * files in a TempDir, with fs::fault making the first write, sync or rename fail. Each test builds
 * its own Editor, so no mode or preset carries over between tests.
 */
#include "editing/texteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// dialogs is declared before editor, so it is constructed first and already exists when the editor
// is given it; members are destroyed in reverse order, so the editor goes first.
struct Editor {
  test::ScriptedDialogs dialogs;
  TextEditor editor{dialogs};
};

}  // namespace

// An empty text area closed with OK gives "" rather than nullopt, and Cancel gives nullopt
// whatever the text holds.
TEST(TextEditor, LineModeGivesTheFirstLine) {
  struct Case {
    std::vector<std::string> lines;  // the text area when the window closes
    bool ok;
    std::optional<std::string> result;
  } cases[] = {
      {{"first", "second"}, true, "first"},
      {{}, true, ""},
      {{"changed"}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh Editor per case, so line mode always starts from the defaults.
    Editor e;
    e.editor.beginLine("old");
    EXPECT_EQ(e.editor.lines, std::vector<std::string>{"old"});
    EXPECT_EQ(e.editor.caption, "Редактор строк");
    // Overwriting lines stands in for the user's typing before the window closes.
    e.editor.lines = c.lines;
    EXPECT_EQ(e.editor.endLine(c.ok), c.result);
  }
}

TEST(TextEditor, FileModeShowsOnlyReadableTxtFiles) {
  test::TempDir dir;
  // The file mixes a CRLF and a bare LF line end; both must split into plain lines with no stray
  // "\r".
  const std::string upper = dir.write("Loc/Eng/names.TXT", "a\r\nb\n");
  Editor e;
  ASSERT_TRUE(e.editor.beginFile(upper));
  EXPECT_EQ(e.editor.lines, (std::vector<std::string>{"a", "b"}));
  const std::string caption = "Редактируется файл: [" + upper + "]";
  EXPECT_EQ(e.editor.caption, caption);
  EXPECT_EQ(e.editor.saveRequest().fileName, upper);
  EXPECT_EQ(e.editor.saveRequest().title, caption);
  EXPECT_EQ(e.editor.openRequest().title, caption);
  EXPECT_TRUE(e.editor.openRequest().mustExist);
  EXPECT_FALSE(e.editor.saveRequest().askOverwrite);
  // end() clears the file presets and the caption that beginFile set.
  e.editor.end();
  EXPECT_EQ(e.editor.caption, "Редактор строк");
  EXPECT_EQ(e.editor.saveRequest().fileName, "");
  EXPECT_EQ(e.editor.openRequest().title, "");

  // Given in another letter case, the file is proposed as it is named on disk.
  ASSERT_TRUE(e.editor.beginFile(dir.file("loc/eng/NAMES.txt")));
  // The path is given in other letter cases, yet the proposed save name is the one written on
  // disk, upper.
  EXPECT_EQ(e.editor.saveRequest().fileName, upper);
  e.editor.end();

  // A missing file, a wrong extension, no extension and a folder are all refused, and none of them
  // shows a dialog.
  for (const std::string& other : {dir.file("missing.txt"), dir.write("data.dat", "x"), dir.write("noext", "x"),
                                   dir.file("Loc")})
    EXPECT_FALSE(e.editor.beginFile(other)) << other;
  EXPECT_TRUE(e.dialogs.shown.empty());

  // A file that cannot be read is reported and not shown: saving an empty text over it
  // would lose it.
  const std::string locked = dir.write("locked.txt", "secret");
  ::chmod(locked.c_str(), 0);
  // chmod 0 does not stop a process running as root from reading, so the check runs only when
  // reading is really denied.
  if (::access(locked.c_str(), R_OK) != 0) {  // root reads anything
    EXPECT_FALSE(e.editor.beginFile(locked));
    EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Ошибка при обращении к файлу!"});
  }
}

TEST(TextEditor, ViewerPresetsAreClearedAfterwards) {
  Editor e;
  TextViewRequest request;
  request.caption = "Просмотр";
  request.lines = {"a\tb"};
  request.saveFileName = "MODunits.txt";
  request.saveTitle = "Введите имя файла";
  request.openTitle = "А зачем?";
  request.table = true;
  e.editor.beginView(request);
  EXPECT_TRUE(e.editor.bothScrollBars);
  EXPECT_TRUE(e.editor.alignTable);
  EXPECT_EQ(e.editor.saveRequest().fileName, "MODunits.txt");
  EXPECT_EQ(e.editor.openRequest().title, "А зачем?");
  e.editor.end();
  EXPECT_FALSE(e.editor.bothScrollBars);
  EXPECT_FALSE(e.editor.alignTable);
  EXPECT_EQ(e.editor.caption, "Редактор строк");
  EXPECT_EQ(e.editor.saveRequest().title, "");
}

// Lines are joined with CRLF, keeping the empty line and ending the last line too: {"één", "",
// "drei"} gives "één\r\n\r\ndrei\r\n".
TEST(TextEditor, SaveWritesCrLfAndKeepsTheOldFileOnFailure) {
  test::TempDir dir;
  Editor e;
  const std::string target = dir.write("out.txt", "old\r\n");
  e.editor.lines = {"één", "", "drei"};
  // fileSaveAs takes the next path from dialogs.files as the dialog's answer.
  e.dialogs.files = {target};
  e.editor.fileSaveAs(false, true);
  EXPECT_EQ(test::readFile(target), "één\r\n\r\ndrei\r\n");
  EXPECT_TRUE(e.dialogs.shown.empty());

  // A disk that fails while writing or while putting the file in place keeps the old file.
  for (fs::fault::Op op : {fs::fault::Op::Write, fs::fault::Op::Sync, fs::fault::Op::Rename}) {
    e.dialogs.shown.clear();
    e.editor.lines = {"new"};
    e.dialogs.files = {target};
    // Only the first call of op fails; reset() follows at once so that readFile and the later
    // saves run normally.
    fs::fault::failNth(op, 1);
    e.editor.fileSaveAs(false, false);
    fs::fault::reset();
    EXPECT_EQ(test::readFile(target), "één\r\n\r\ndrei\r\n") << fs::fault::name(op);
    EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Ошибка при сохранения в файл!"});
  }
  e.dialogs.shown.clear();

  // A read-only file, a folder and a folder that does not exist are refused.
  const std::string readOnly = dir.write("ro.txt", "keep");
  ::chmod(readOnly.c_str(), 0444);
  ::mkdir(dir.file("folder.txt").c_str(), 0755);
  // The three paths are taken one per call, in order, by the loop below.
  e.dialogs.files = {readOnly, dir.file("folder.txt"), dir.file("absent/x.txt")};
  for (int i = 0; i < 3; ++i) e.editor.fileSaveAs(false, false);
  EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>(3, "Ошибка при сохранения в файл!"));
  EXPECT_EQ(test::readFile(readOnly), "keep");
}

// Closing the file editor with a changed text: a failed write keeps the window (and the
// text) open; outside file mode nothing is asked.
TEST(TextEditor, ClosingWithAChangeThatCannotBeWrittenStays) {
  test::TempDir dir;
  Editor e;
  const std::string file = dir.write("Descriptions.txt", "old\r\n");
  ASSERT_TRUE(e.editor.beginFile(file));
  // Nothing has changed yet, so the editor asks nothing and allows closing.
  EXPECT_TRUE(e.editor.mayClose());  // unchanged
  e.editor.lines.push_back("new");
  // The scripted Yes answers the question whether to save before closing.
  e.dialogs.answers = {Answer::Yes};
  fs::fault::failNth(fs::fault::Op::Rename, 1);
  // The failed rename keeps the window open and leaves the old content on disk.
  EXPECT_FALSE(e.editor.mayClose());
  fs::fault::reset();
  EXPECT_EQ(test::readFile(file), "old\r\n");
  EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Ошибка при сохранения в файл!"});
  e.dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(e.editor.mayClose());
  EXPECT_EQ(test::readFile(file), "old\r\nnew\r\n");
  // After a successful write the text counts as unchanged, so no question is asked.
  EXPECT_TRUE(e.editor.mayClose());  // written: nothing left to ask
  e.editor.end();

  e.dialogs.shown.clear();
  e.editor.beginLine("value");
  e.editor.lines = {"changed"};
  // Outside file mode, changed text closes without a question.
  EXPECT_TRUE(e.editor.mayClose());
  EXPECT_TRUE(e.dialogs.shown.empty());
}

TEST(TextEditor, OpenReplacesTheTextOrKeepsIt) {
  test::TempDir dir;
  Editor e;
  e.editor.lines = {"kept"};
  // The first open gets a file that does not exist, and the second gets "one\r\ntwo", which has no
  // final line end yet still gives two lines.
  e.dialogs.files = {dir.file("gone.txt"), dir.write("good.txt", "one\r\ntwo")};
  EXPECT_FALSE(e.editor.fileOpen(true, true));
  EXPECT_EQ(e.editor.lines, std::vector<std::string>{"kept"});
  EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Ошибка при обращении к файлу!"});
  EXPECT_TRUE(e.editor.fileOpen(true, true));
  EXPECT_EQ(e.editor.lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(e.editor.buttons.undo);  // a text set as a whole is no edit of the user's
  EXPECT_FALSE(e.editor.buttons.copy);
}

TEST(TextEditor, ButtonStates) {
  struct Case {
    bool lines, selection, modified;
    EditButtons expected;
  } cases[] = {
      {false, true, true, {true, true, false, false, false, false, true}},
      {true, false, false, {true, true, true, false, false, true, false}},
      {true, true, true, {true, true, true, true, true, true, true}},
  };
  Editor e;
  EXPECT_EQ(e.editor.buttons, EditButtons{});  // all enabled before the first command
  for (const Case& c : cases) {
    // The text area is either a single line or empty.
    e.editor.lines = c.lines ? std::vector<std::string>{"x"} : std::vector<std::string>{};
    e.editor.UpdateEditButtons(c.selection, c.modified);
    EXPECT_EQ(e.editor.buttons, c.expected);
  }
  e.editor.lines.clear();
  // With no lines, printing is refused and only a message is shown.
  EXPECT_FALSE(e.editor.filePrint());
  EXPECT_EQ(e.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Нечего печатать."});
}

}  // namespace vh
