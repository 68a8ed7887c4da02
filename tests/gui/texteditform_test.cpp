/*
 * Tests TTextEditForm, the modal text editor, through scripted dialogs: layout and the Tab key,
 * editing one value, editing a text file with its save question, open and save failures, the
 * enabled state of the seven command buttons, the viewer's one-call presets and printing to PDF.
 * Form pairs the editor with ScriptedDialogs. Its run queues a zero-delay timer before a modal
 * call, so the timer fires inside that call's event loop, acts on the visible window and clicks OK
 * or Cancel. Printed jobs are read back by readPdf, which pulls out the PDF's streams, builds a
 * glyph-to-character table from their bfrange entries and turns the text blocks into lines.
 */
#include "gui/texteditform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTimer>
#include <sys/stat.h>

#include "gui/qttext.h"
#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// The order matters: states writes one character per entry in this order, and LayoutAndTabKey
// pairs index i with caption i.
const char* const kButtons[] = {"FileOpenBtn", "FileSaveAsBtn", "FilePrintBtn", "EditCopyBtn",
                                "EditCutBtn",  "EditPasteBtn",  "EditUndoBtn"};

struct Form {
  test::ScriptedDialogs dialogs;
  TTextEditForm form{dialogs};

  QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }
  // The enabled state of the seven command buttons, as "1" and "0" in the order above.
  std::string states() {
    std::string s;
    for (const char* b : kButtons) s += button(b)->isEnabled() ? '1' : '0';
    return s;
  }
  // QPlainTextEdit gives lines joined by \n, so expected texts use \n even where files hold CRLF.
  std::string text() const { return toUtf8(form.memo()->toPlainText()); }

  // Runs call(); while the modal window is up runs act, then presses OK or Cancel.
  // Returns whether the window was shown at all.
  bool run(const std::function<void()>& call, const std::function<void()>& act = {}, bool ok = true) {
    bool shown = false;
    // Parented to the form and queued before call(), so it fires from the modal window's own event
    // loop; if the window never shows, it fires from processEvents below, does nothing and leaves
    // shown false.
    QTimer::singleShot(0, &form, [&] {
      if (!form.isVisible()) return;
      shown = true;
      if (act) act();
      // BitBtn4 is OK and BitBtn5 is Cancel.
      button(ok ? "BitBtn4" : "BitBtn5")->click();
    });
    call();
    QCoreApplication::processEvents();  // the timer, when the window never showed
    return shown;
  }
};

// Sends only a key press, straight to the widget, without going through focus.
void typeKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

// The text of a PDF that Qt wrote: each text block's glyphs mapped back through the
// font's ToUnicode table, a new line wherever the baseline changes.
struct PdfText {
  // Counts "/Type /Page\n" exactly, so the "/Type /Pages" entry is not counted.
  int pages = 0;
  // One entry per text baseline, in stream order.
  QStringList lines;
  // The whole file, kept so tests can search it for bytes such as the job title.
  QByteArray raw;
};

QByteArray inflate(const QByteArray& data) {
  // The PDF's Flate streams are zlib data, which qUncompress accepts once a four-byte size header
  // stands in front.
  QByteArray withSize(4, '\0');
  withSize[0] = 0x01;  // a size hint; Qt grows the buffer as needed
  return qUncompress(withSize + data);
}

// Whether the stream that starts at begin is compressed, from its dictionary.
bool deflated(const QByteArray& raw, qsizetype begin) {
  QByteArray before = raw.left(begin);
  // Only the text from the last " obj" before the stream is searched, so another object's
  // dictionary cannot decide.
  return before.mid(before.lastIndexOf(" obj")).contains("/FlateDecode");
}

PdfText readPdf(const std::string& path) {
  PdfText out;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return out;
  out.raw = file.readAll();
  out.pages = static_cast<int>(out.raw.count("/Type /Page\n"));
  QList<QByteArray> streams;
  // Each stream runs from just after "stream\n", 7 characters, to the next "endstream"; the search
  // resumes 9 characters later, past that keyword.
  for (qsizetype at = 0;;) {
    qsizetype begin = out.raw.indexOf("stream\n", at);
    if (begin < 0) break;
    begin += 7;
    qsizetype end = out.raw.indexOf("endstream", begin);
    if (end < 0) break;
    QByteArray s = out.raw.mid(begin, end - begin);
    streams << (deflated(out.raw, begin) ? inflate(s) : s);
    at = end + 9;
  }
  QHash<uint, QChar> glyphs;
  // Matches one bfrange entry: the first and last codes, then either a single target code or an
  // array of them.
  static const QRegularExpression range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]+>))");
  static const QRegularExpression hex("<([0-9A-Fa-f]+)>");
  for (const QByteArray& s : streams) {
    qsizetype b = s.indexOf("beginbfrange"), e = s.indexOf("endbfrange");
    if (b < 0 || e < 0) continue;
    QString table = QString::fromLatin1(s.mid(b, e - b));
    for (auto m = range.globalMatch(table); m.hasNext();) {
      auto r = m.next();
      uint first = r.captured(1).toUInt(nullptr, 16), last = r.captured(2).toUInt(nullptr, 16);
      QString to = r.captured(3);
      if (to.startsWith('[')) {
        uint g = first;
        // Array form: each code in the array maps the next glyph in turn, starting at first.
        for (auto h = hex.globalMatch(to); h.hasNext(); ++g) glyphs[g] = QChar(h.next().captured(1).toUInt(nullptr, 16));
      } else {
        uint u = to.mid(1, to.size() - 2).toUInt(nullptr, 16);
        // Single form: consecutive glyphs map to consecutive characters, so <0003> <0005> <0041>
        // gives 3 to A, 4 to B and 5 to C.
        for (uint g = first; g <= last; ++g) glyphs[g] = QChar(u + (g - first));
      }
    }
  }
  // Non-greedy, so each BT to ET text block is matched on its own.
  static const QRegularExpression block(R"(BT(.*?)ET)", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression move(R"((-?[\d.]+) (-?[\d.]+) Td)");
  static const QRegularExpression show(R"(<([0-9A-Fa-f]+)> Tj)");
  for (const QByteArray& s : streams) {
    // Page content is plain ASCII; font programs are not.
    if (std::any_of(s.begin(), s.end(), [](char c) { return (c < 32 && c != '\n' && c != '\r') || c > 126; }))
      continue;
    QString content = QString::fromLatin1(s);
    QString lastY;
    for (auto m = block.globalMatch(content); m.hasNext();) {
      QString body = m.next().captured(1);
      auto first = move.match(body);
      // The y of the block's first Td move; a block whose y differs from the previous one starts a
      // new line, and blocks with no Td share an empty y.
      QString y = first.hasMatch() ? first.captured(2) : QString();
      if (out.lines.isEmpty() || y != lastY) out.lines << QString();
      lastY = y;
      for (auto t = show.globalMatch(body); t.hasNext();) {
        QString codes = t.next().captured(1);
        // Codes are read four hex digits at a time; ids missing from the table become '?', and a
        // trailing group shorter than four digits is dropped.
        for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) out.lines.last() += glyphs.value(codes.mid(i, 4).toUInt(nullptr, 16), QLatin1Char('?'));
      }
    }
  }
  return out;
}

}  // namespace

// Checks title, size, no close button, captions and OK as default, then that Tab and Return typed
// after "ab" go into the text as a tab and a newline.
TEST(TextEditForm, LayoutAndTabKey) {
  Form f;
  EXPECT_EQ(toUtf8(f.form.windowTitle()), "Редактор строк");
  EXPECT_EQ(f.form.size(), QSize(800, 600));
  EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
  const char* captions[] = {"Открыть..", "Сохранить..", "Печатать..", "Копировать", "Вырезать", "Вставить", "Отменить"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(toUtf8(f.button(kButtons[i])->text()), captions[i]);
  EXPECT_TRUE(f.button("BitBtn4")->isDefault());
  // Before the first command every button is enabled.
  EXPECT_EQ(f.states(), "1111111");
  EXPECT_EQ(f.form.memo()->lineWrapMode(), QPlainTextEdit::NoWrap);

  f.form.setLines({"ab"});
  f.form.memo()->moveCursor(QTextCursor::End);
  typeKey(f.form.memo(), Qt::Key_Tab, "\t");
  typeKey(f.form.memo(), Qt::Key_Return, "\r");
  EXPECT_EQ(f.text(), "ab\t\n");
}

TEST(TextEditForm, EditLine) {
  struct Case {
    const char* typed;  // the text area's content when OK is pressed; nullptr cancels
    bool confirmed;
    const char* value;
  } cases[] = {
      {"first\nsecond\nthird", true, "first"},
      {"", true, ""},
      {"a\tb", true, "a\tb"},  // the field change, not the window, turns it into a blank
      {"last\n", true, "last"},
      {"changed", false, "old value"},
  };
  // A fresh Form for each case, so no state carries from one to the next.
  for (const Case& c : cases) {
    Form f;
    std::string value = "old value";
    bool result = false;
    std::string shownText;
    ASSERT_TRUE(f.run([&] { result = f.form.editLine(value); },
                      [&] {
                        shownText = f.text();
                        f.form.memo()->setPlainText(QString::fromUtf8(c.typed));
                      },
                      c.confirmed));
    // The window opens showing the old value; on OK only the first line is kept, with a trailing
    // newline dropped, and Cancel leaves the value alone.
    EXPECT_EQ(shownText, "old value");
    EXPECT_EQ(result, c.confirmed) << c.typed;
    EXPECT_EQ(value, c.value) << c.typed;
  }

  // File text keeps its bytes: Windows-1251 in, Windows-1251 out.
  Form f;
  std::string value = utf8ToCp1251("Копейщики");
  // OK with the text untouched: the Windows-1251 bytes come back the same, so the form converts in
  // both directions.
  ASSERT_TRUE(f.run([&] { f.form.editLine(value); }));
  EXPECT_EQ(value, utf8ToCp1251("Копейщики"));
}

TEST(TextEditForm, EditTextFileAsksBeforeDroppingAChange) {
  test::TempDir dir;
  const std::string original = utf8ToCp1251("первая\r\nвторая\r\n");
  const std::string path = dir.write("Loc/Eng/names.TXT", original);
  // The question quotes the full path.
  const std::string question = "Сохранить изменения в файле \"" + path + "\"?";

  // Unchanged: OK closes without a word.
  Form f;
  std::string caption;
  // While the file is open the title names it; after closing it is back to the default.
  ASSERT_TRUE(f.run([&] { f.form.editTextFile(path); }, [&] { caption = toUtf8(f.form.windowTitle()); }));
  EXPECT_EQ(caption, "Редактируется файл: [" + path + "]");
  EXPECT_TRUE(f.dialogs.shown.empty());
  EXPECT_EQ(toUtf8(f.form.windowTitle()), "Редактор строк");

  // Changed, OK, "Нет": closed, the file as it was.
  f.dialogs.answers = {Answer::No};
  ASSERT_TRUE(f.run([&] { f.form.editTextFile(path); }, [&] { f.form.memo()->appendPlainText("третья"); }));
  ASSERT_EQ(f.dialogs.shown.size(), 1u);
  EXPECT_EQ(f.dialogs.shown[0].text, question);
  EXPECT_EQ(f.dialogs.shown[0].buttons, Buttons::YesNoCancel);  // Enter answers Cancel
  EXPECT_EQ(test::readFile(path), original);

  // Changed, Cancel (Escape alike), "Отмена": the window stays with the text; then OK,
  // "Да": written through the safe write.
  f.dialogs.shown.clear();
  // Answers are used in order: Cancel for the Cancel click, which keeps the window, then Yes for
  // the OK that run presses, which writes the third line with CRLF in Windows-1251.
  f.dialogs.answers = {Answer::Cancel, Answer::Yes};
  bool stayed = false;
  ASSERT_TRUE(f.run([&] { f.form.editTextFile(path); },
                    [&] {
                      f.form.memo()->appendPlainText("третья");
                      f.button("BitBtn5")->click();
                      stayed = f.form.isVisible() && f.text().find("третья") != std::string::npos;
                    }));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(f.dialogs.shown.size(), 2u);
  EXPECT_EQ(test::readFile(path), utf8ToCp1251("первая\r\nвторая\r\nтретья\r\n"));

  // "Сохранить.." keeps its dialog, proposing the file; what it saved is not asked about.
  f.dialogs.shown.clear();
  // The scripted save path; run then presses Cancel, and because the save left nothing unsaved, no
  // question follows.
  f.dialogs.files.push_back(path);
  ASSERT_TRUE(f.run([&] { f.form.editTextFile(path); },
                    [&] {
                      f.form.memo()->appendPlainText("четвёртая");
                      f.form.fileSaveAs();
                    },
                    false));
  ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
  const FileRequest& save = f.dialogs.fileRequests[0];
  EXPECT_EQ(save.mode, FileRequest::Mode::Save);
  EXPECT_EQ(save.fileName, path);
  EXPECT_EQ(save.title, "Редактируется файл: [" + path + "]");
  EXPECT_EQ(save.filter, "Text Files (*.txt)|*.txt");
  // Saving back over the file being edited does not ask about overwriting.
  EXPECT_FALSE(save.askOverwrite);
  EXPECT_TRUE(f.dialogs.shown.empty());
  EXPECT_EQ(test::readFile(path), utf8ToCp1251("первая\r\nвторая\r\nтретья\r\nчетвёртая\r\n"));

  // Missing files and other extensions show nothing.
  for (const std::string& other : {dir.file("missing.txt"), dir.write("data.dat", "x"), dir.write("noext", "x")})
    EXPECT_FALSE(f.run([&] { f.form.editTextFile(other); })) << other;
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(TextEditForm, OpenAndSaveFailures) {
  test::TempDir dir;
  const std::string good = dir.write("good.txt", "one\r\ntwo");
  Form f;
  f.form.setLines({"kept"});
  // The first open gets a file that does not exist and leaves the text as it was; the second loads
  // good.txt, whose CRLF becomes \n.
  f.dialogs.files = {dir.file("gone.txt"), good};
  f.form.fileOpen();
  EXPECT_EQ(f.text(), "kept");
  f.form.fileOpen();
  EXPECT_EQ(f.text(), "one\ntwo");
  EXPECT_TRUE(f.dialogs.fileRequests[0].mustExist);

  // A read-only file and a folder are not replaced.
  const std::string locked = dir.write("locked.txt", "old\r\n");
  ::chmod(locked.c_str(), 0444);
  // Both saves fail, the read-only file and a folder path, so three messages are expected: one
  // from the failed open and one from each save.
  f.dialogs.files = {locked, dir.path()};
  f.form.fileSaveAs();
  f.form.fileSaveAs();
  EXPECT_EQ(test::readFile(locked), "old\r\n");
  EXPECT_EQ(f.dialogs.texts(MessageKind::Information),
            (std::vector<std::string>{"Ошибка при обращении к файлу!", "Ошибка при сохранения в файл!",
                                      "Ошибка при сохранения в файл!"}));
}

TEST(TextEditForm, ButtonStatesAfterEachCommand) {
  Form f;
  f.form.setLines({"abc"});
  f.form.editUndo();  // nothing to undo; the states are computed all the same
  // The order is open, save, print, copy, cut, paste, undo: with no selection, copy, cut and undo
  // are off.
  EXPECT_EQ(f.states(), "1110010");
  f.form.memo()->selectAll();
  f.form.editCopy();
  EXPECT_EQ(toUtf8(QApplication::clipboard()->text()), "abc");
  // With a selection, copy and cut turn on.
  EXPECT_EQ(f.states(), "1111110");
  f.form.editCut();
  EXPECT_EQ(f.text(), "");
  // After the cut the text is empty, so print, copy, cut and paste are off and only undo is on.
  EXPECT_EQ(f.states(), "1100001");
  f.form.editUndo();
  EXPECT_EQ(f.text(), "abc");
  EXPECT_EQ(f.states(), "1110011");
  f.form.memo()->moveCursor(QTextCursor::End);
  f.form.editPaste();
  EXPECT_EQ(f.text(), "abcabc");
  EXPECT_EQ(f.states(), "1110011");

  // Typing and showing the window do not recompute them.
  f.form.memo()->selectAll();
  f.form.memo()->textCursor().removeSelectedText();
  // Removing text through the cursor recomputes nothing, so the states still show the text from
  // before.
  EXPECT_EQ(f.states(), "1110011");
  f.form.filePrint();  // empty now: nothing to print
  EXPECT_EQ(f.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Нечего печатать."});
  // filePrint on the empty text shows its message and recomputes the states.
  EXPECT_EQ(f.states(), "1100001");
  std::string value = "x";
  std::string during;
  f.run([&] { f.form.editLine(value); }, [&] { during = f.states(); });
  // While the window is up the states stay as filePrint left them.
  EXPECT_EQ(during, "1100001");
}

TEST(TextEditForm, ViewerPresetsLastOneCall) {
  Form f;
  TextViewRequest request;
  request.caption = "Просмотр статистики всего списка юнитов";
  request.lines = {utf8ToCp1251("Название\tCharge"), "Unit\t1"};
  // The presets hold for this one call: inside it the open and save dialogs get the preset names
  // and titles, and afterwards the title, scroll bar and dialog names return to their defaults.
  request.saveFileName = request.openFileName = "MODunits.txt";
  request.saveTitle = "Введите имя файла";
  request.openTitle = "А зачем?";
  std::string caption, text;
  Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
  ASSERT_TRUE(f.run([&] { f.form.showText(request); },
                    [&] {
                      caption = toUtf8(f.form.windowTitle());
                      text = f.text();
                      vertical = f.form.memo()->verticalScrollBarPolicy();
                      f.form.fileOpen();
                      f.form.fileSaveAs();
                    }));
  EXPECT_EQ(caption, request.caption);
  // The first line was given in Windows-1251 and is shown as the same text.
  EXPECT_EQ(text, "Название\tCharge\nUnit\t1");
  EXPECT_EQ(vertical, Qt::ScrollBarAlwaysOn);
  ASSERT_EQ(f.dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(f.dialogs.fileRequests[0].fileName, "MODunits.txt");
  EXPECT_EQ(f.dialogs.fileRequests[0].title, "А зачем?");
  EXPECT_EQ(f.dialogs.fileRequests[1].fileName, "MODunits.txt");
  EXPECT_EQ(f.dialogs.fileRequests[1].title, "Введите имя файла");

  EXPECT_EQ(toUtf8(f.form.windowTitle()), "Редактор строк");
  EXPECT_EQ(f.form.memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  std::string value = "x";
  f.run([&] { f.form.editLine(value); }, [&] { f.form.fileSaveAs(); });
  ASSERT_EQ(f.dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(f.dialogs.fileRequests[2].fileName, "");
  EXPECT_EQ(f.dialogs.fileRequests[2].title, "");
}

TEST(TextEditForm, PrintsOneJobPerCopy) {
  test::TempDir dir;
  Form f;
  int dialogs = 0;
  int copies = 2;
  // Takes the place of the print dialog: it sets PDF output and the copy count, then accepts.
  f.form.printDialog = [&](QPrinter& printer) {
    ++dialogs;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setCopyCount(copies);
    return true;
  };
  std::vector<std::string> jobs;
  // Called once per copy with its number, so each job gets its own file.
  f.form.beforePrintJob = [&](QPrinter& printer, int copy) {
    jobs.push_back(dir.file("job" + std::to_string(copy) + ".pdf"));
    printer.setOutputFileName(QString::fromStdString(jobs.back()));
  };

  f.form.setLines({"alpha-1", "beta-2", "gamma-3"});
  f.form.filePrint();
  ASSERT_EQ(jobs.size(), 2u);
  for (const std::string& job : jobs) {
    PdfText pdf = readPdf(job);
    EXPECT_EQ(pdf.lines.join('|').toStdString(), "alpha-1|beta-2|gamma-3") << job;
    EXPECT_EQ(pdf.pages, 1);
    // The title is looked for as UTF-16BE behind an FE FF byte-order mark, a zero byte before each
    // Latin-1 character.
    QByteArray title("\xfe\xff", 2);
    for (QChar c : QString::fromLatin1(TTextEditForm::kPrintJobTitle)) title += '\0', title += c.toLatin1();
    EXPECT_TRUE(pdf.raw.contains(title)) << "job title";
  }

  // A long text runs over several pages, in order.
  QStringList many;
  // 150 lines are expected to need more than one page.
  for (int i = 1; i <= 150; ++i) many << QStringLiteral("line-%1").arg(i);
  f.form.setLines(many);
  jobs.clear();
  copies = 1;
  f.form.filePrint();
  ASSERT_EQ(jobs.size(), 1u);
  PdfText pdf = readPdf(jobs[0]);
  EXPECT_GT(pdf.pages, 1);
  EXPECT_EQ(pdf.lines.join('|').toStdString(), many.join('|').toStdString());

  // No copies, no job; an empty text does not even ask.
  copies = 0;
  jobs.clear();
  f.form.filePrint();
  EXPECT_TRUE(jobs.empty());
  f.form.setLines({});
  f.form.filePrint();
  EXPECT_EQ(dialogs, 3);
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(f.dialogs.texts(MessageKind::Information), std::vector<std::string>{"Нечего печатать."});
}

}  // namespace vh
