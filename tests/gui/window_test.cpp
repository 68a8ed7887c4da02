// The main window as a user meets it: readable at its start size and at full HD,
// selectors that keep what was typed, memos and fields that show their text whole,
// modified rows, shortcuts and Qt's own texts in Russian.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include "app/editor.h"
#include "app/window.h"
#include "app/windowmemory.h"
#include "editing/fieldcontrols.h"
#include "gui/mainwindow.h"
#include "gui/qtdialogs.h"
#include "gui/qttext.h"
#include "gui/texteditform.h"
#include "gui/unitmodel.h"
#include "platform/cp1251.h"
#include "support/sample.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

struct Window {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  explicit Window(const std::string& settings = test::SampleInstall() + "/RUDad.INI") {
    FormCreate(ws, settings);
    main = std::make_unique<TVRHueMain>(ws);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
  }
  void load() { main->loadFile(QString::fromStdString(test::SampleInstall() + "/crusaders_unit_prod11.txt")); }
  template <class T>
  T* find(const char* name) {
    T* w = main->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TVRHUnit& unit(const char* name) { return *ws.units.row(static_cast<std::size_t>(ws.units.find(name))).unit; }
  void select(const char* name) {
    main->selectRow(ws.units.find(name));
    QApplication::processEvents();
  }
  // Puts the keyboard focus on w and waits until it arrived.
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
  }
};

// Every tab caption whole inside the tab bar, every column header whole inside the list.
void expectReadable(Window& w, const char* size) {
  auto* tabs = w.find<QTabWidget>("PageControl");
  QTabBar* bar = tabs->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    const QRect r = bar->tabRect(i);
    EXPECT_LE(r.right(), bar->width()) << size << " tab " << i;
    EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(tabs->tabText(i))) << size << " tab " << i;
  }
  auto* view = w.find<UnitsListView>("UnitsListView");
  QHeaderView* header = view->header();
  for (int c = 0; c < header->count(); ++c) {
    EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), header->viewport()->width())
        << size << " column " << c;
    EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << size << " column " << c;
  }
}

}  // namespace

TEST(Window, ReadableAtTheStartSizeAndAtFullHd) {
  Window w;
  w.load();
  QApplication::processEvents();
  // The Part's size, unless this font needs more width for the captions.
  EXPECT_GE(w.main->width(), 913);
  EXPECT_EQ(w.main->height(), 625);
  EXPECT_GE(w.find<QTabWidget>("PageControl")->width(), 527);
  expectReadable(w, "start");

  auto* view = w.find<UnitsListView>("UnitsListView");
  auto* area = w.find<QWidget>("UnitArea");
  auto* tabs = w.find<QTabWidget>("PageControl");
  w.main->resize(1920, 1080);
  QApplication::processEvents();
  expectReadable(w, "1920x1080");
  for (int row = 0; row < static_cast<int>(w.ws.units.size()); ++row) EXPECT_FALSE(view->nameElided(row)) << row;
  // The spare width goes to the form; the value columns stand beside the names, and the
  // list ends where its last column does.
  EXPECT_GT(tabs->width(), 1000);
  int columns = 0;
  for (int c = 0; c < 7; ++c) columns += view->columnWidth(c);
  EXPECT_LT(view->viewport()->width() - columns, 60);
  EXPECT_LT(view->columnWidth(0), 400);
  // The selectors do not stretch across the whole list.
  EXPECT_LT(w.find<QComboBox>("ComboBox14")->width(), area->width());
}

TEST(Window, SplitFollowsTheWindowAndIsRemembered) {
  test::TempDir dir;
  const std::string memory = dir.file("config/window.ini");
  double kept = 0;
  {
    Window w;
    w.load();
    // A long name: the list can use more width than its minimum.
    w.ws.units.row(0).caption = "Copper_Lancers_of_the_Northern_Marches";
    w.main->syncFromCore();
    w.main->setLayoutMemory(memory);
    // Wide enough for the whole list beside the form in any system's font.
    w.main->resize(3000, 800);
    QApplication::processEvents();
    auto* splitter = w.find<QSplitter>("BodySplitter");
    auto* view = w.find<UnitsListView>("UnitsListView");
    // At first the list is as wide as its names need, the form takes the rest.
    int columns = 0;
    for (int c = 0; c < 7; ++c) columns += view->columnWidth(c);
    EXPECT_FALSE(view->nameElided(0));
    EXPECT_LT(view->viewport()->width() - columns, 4);
    // The user gives the list less room: the share is kept as the window grows.
    const int body = splitter->width() - splitter->handleWidth();
    const int list = splitter->sizes()[0] - 60;
    splitter->setSizes({list, body - list});
    emit splitter->splitterMoved(list, 1);
    kept = w.main->listShare();
    EXPECT_NEAR(kept, double(list) / body, 0.005);
    w.main->resize(3100, 800);
    QApplication::processEvents();
    const QList<int> sizes = splitter->sizes();
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), kept, 0.005);
    EXPECT_TRUE(view->nameElided(0));
    EXPECT_TRUE(w.main->close());  // nothing unsaved: no question
  }
  EXPECT_NEAR(ReadWindowMemory(memory).listShare, kept, 0.0001);
  Window again;
  again.main->setLayoutMemory(memory);
  EXPECT_NEAR(again.main->listShare(), kept, 0.0001);
}

TEST(Window, NarrowWindowKeepsNamesReadableAndScrollsTheForm) {
  Window w;
  w.load();
  w.main->resize(1024, 600);
  QApplication::processEvents();
  auto* view = w.find<UnitsListView>("UnitsListView");
  for (int row = 0; row < static_cast<int>(w.ws.units.size()); ++row)
    if (w.ws.units.row(static_cast<std::size_t>(row)).caption.size() <= 20) {
      EXPECT_FALSE(view->nameElided(row)) << row;
    }
  QHeaderView* header = view->header();
  for (int c = 1; c < 7; ++c)
    EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), header->viewport()->width()) << c;
  // The form scrolls rather than squeezing the list.
  auto* form = w.find<QScrollArea>("PropertiesScroll");
  EXPECT_LT(form->viewport()->width(), form->widget()->minimumSizeHint().width());
  EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
}

TEST(Window, CutNamesShowWholeAsTooltips) {
  Window w;
  w.load();
  auto* view = w.find<UnitsListView>("UnitsListView");
  const int row = w.ws.units.find("Copper_Lancers_Elite");
  const std::string name = "Copper_Lancers_Elite_of_the_Northern_Marches_and_the_Eastern_Fens";
  w.ws.units.row(static_cast<std::size_t>(row)).caption = name;
  w.main->model()->refreshRow(row);
  QApplication::processEvents();
  ASSERT_TRUE(view->nameElided(row));
  const QPoint at = view->visualRect(w.main->viewIndex(row)).center();
  QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), name);
  EXPECT_FALSE(view->nameElided(0));
  QToolTip::hideText();
}

TEST(Window, SelectorsKeepExactlyWhatWasTyped) {
  Window w;
  w.load();
  w.unit("Copper_Lancers").Fields.set(25, "horse");
  w.select("Copper_Lancers");
  auto* mount = w.find<QComboBox>("ComboBox4");
  EXPECT_EQ(mount->currentText(), "horse");

  // Moving the focus through the selector, or pressing Enter in it, stores nothing.
  w.focus(mount);
  w.focus(w.find<QLineEdit>("Edit2"));
  QTest::keyClick(mount->lineEdit(), Qt::Key_Return);
  w.focus(mount);
  QTest::keyClick(mount->lineEdit(), Qt::Key_Return);
  w.focus(w.find<QLineEdit>("Edit2"));
  EXPECT_EQ(w.unit("Copper_Lancers").Fields[25], "horse");
  EXPECT_FALSE(w.unit("Copper_Lancers").Modified);

  // Typing a text stores it as typed.
  w.focus(mount);
  mount->lineEdit()->selectAll();
  QTest::keyClicks(mount->lineEdit(), "ca");
  w.focus(w.find<QLineEdit>("Edit2"));
  EXPECT_EQ(w.unit("Copper_Lancers").Fields[25], "ca");

  // The faction selector: "kethran" and Enter is a text of its own, not the item.
  auto* factions = w.find<QComboBox>("ComboBox14");
  w.focus(factions);
  factions->lineEdit()->selectAll();
  QTest::keyClicks(factions->lineEdit(), "kethran");
  QTest::keyClick(factions->lineEdit(), Qt::Key_Return);
  w.focus(w.find<QLineEdit>("Edit2"));
  EXPECT_EQ(w.ws.factionSelector.text, "kethran");
  EXPECT_EQ(w.ws.factionSelector.index, -1);
  for (const UnitRow& row : w.ws.units.rows())
    EXPECT_TRUE(row.shield == -1 || row.shield == 0 || row.shield == 1) << row.caption;  // no KETHRAN shield
}

TEST(Window, SelectorsOpenOnTheItemOfTheirText) {
  Window w;
  w.load();
  auto* type = w.find<QComboBox>("ComboBox1");
  auto* mount = w.find<QComboBox>("ComboBox4");
  w.select("Copper_Lancers");
  EXPECT_EQ(type->currentIndex(), type->findText("CAVALRY"));
  EXPECT_EQ(mount->currentIndex(), mount->findText("HORSE"));
  w.select("Greyhill_Archers");  // MISSILE is no item; no mount
  EXPECT_EQ(type->currentIndex(), -1);
  EXPECT_EQ(type->currentText(), "MISSILE");
  EXPECT_EQ(mount->currentIndex(), -1);
  w.select("Ashford_Spearmen");
  EXPECT_EQ(type->currentIndex(), type->findText("INFANTRY"));
}

TEST(Window, DeadPageMemoKeepsItsLines) {
  Window w;
  w.load();
  w.select("Copper_Lancers");
  auto* memo = w.find<QPlainTextEdit>("DeadPageMemo");
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  memo->setPlainText("1 2 3 4\n5 6 7 8\n");  // a final line break, as Enter after the last line leaves
  EXPECT_EQ(w.unit("Copper_Lancers").DeadPageLines, (std::vector<std::string>{"1 2 3 4", "5 6 7 8"}));
  memo->setPlainText("1 2 3 4\n\n5 6 7 8");
  EXPECT_EQ(w.unit("Copper_Lancers").DeadPageLines, (std::vector<std::string>{"1 2 3 4", "", "5 6 7 8"}));
  memo->setPlainText(QString(400, QLatin1Char('9')));  // one long line stays one line
  EXPECT_EQ(w.unit("Copper_Lancers").DeadPageLines.size(), 1u);
}

TEST(Window, LongTextsShowFromTheirStart) {
  test::TempDir dir;
  const std::string longFilter = std::string(200, 'x') + ",0/999,3/999,3/999,2/999,NONE,INFANTRY";
  Window w(dir.write("RUDad.INI", "[Unit Filters]\r\n1=" + longFilter + "\r\n"));
  w.load();
  w.unit("Copper_Lancers").LongDescription = std::string(300, 'd');
  w.unit("Copper_Lancers").ScreenName = std::string(300, 's');
  w.unit("Copper_Lancers").GroupName = std::string(300, 'g');
  w.select("Copper_Lancers");
  for (const char* name : {"LongDescEdit", "ShortDescEdit", "ShortDescsEdit"})
    EXPECT_EQ(w.find<QLineEdit>(name)->cursorPosition(), 0) << name;
  EXPECT_EQ(w.find<QComboBox>("ComboBox15")->lineEdit()->cursorPosition(), 0);
}

TEST(Window, CheckBoxRowsDoNotGrowWithTheWindow) {
  Window w;
  w.load();
  w.select("Copper_Lancers");
  auto* experience = w.find<QLineEdit>("Edit5");  // in a row with "Скрыть на карте"
  auto* people = w.find<QLineEdit>("Edit7");      // in a row with "Масштабируется"
  const int gap = people->y() - experience->y();
  w.main->resize(1920, 1080);
  QApplication::processEvents();
  EXPECT_EQ(people->y() - experience->y(), gap);
}

TEST(Window, ModifiedRowsAreShownInItalics) {
  test::TempDir dir;  // outlives the window, which holds a lock file in it
  Window w;
  const std::string copy = dir.write("game/crusaders_unit_prod11.txt", test::readFile(test::SampleInstall() + "/crusaders_unit_prod11.txt"));
  w.main->loadFile(QString::fromStdString(copy));
  w.select("Copper_Lancers");
  UnitModel* model = w.main->model();
  const int row = w.ws.units.find("Copper_Lancers");
  auto italic = [&] { return qvariant_cast<QFont>(model->index(row, 0).data(Qt::FontRole)).italic(); };
  EXPECT_FALSE(italic());
  EXPECT_TRUE(model->index(row, 0).data(Qt::ToolTipRole).toString().isEmpty());
  w.find<QLineEdit>("Edit2")->setText("801");
  EXPECT_TRUE(italic());
  EXPECT_EQ(toUtf8(model->index(row, 0).data(Qt::ToolTipRole).toString()), UnitModel::kModifiedHint);
  EXPECT_EQ(w.main->windowTitle().toStdString(), captionFor(copy));  // the caption stays as it is

  w.dialogs.answers = {Answer::Yes};  // overwrite the copy
  w.main->saveUnits();
  EXPECT_FALSE(italic());
}

TEST(Window, ShortcutsAndLabelBuddies) {
  Window w;
  // A button's shortcut clicks it after a short animation.
  QTest::keyClick(w.main.get(), Qt::Key_O, Qt::ControlModifier);
  QTest::qWait(300);
  ASSERT_EQ(w.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(w.dialogs.fileRequests[0].title, kUnitFileTitle);

  w.load();
  w.dialogs.answers = {Answer::No};  // do not overwrite the sample
  QTest::keyClick(w.main.get(), Qt::Key_S, Qt::ControlModifier);
  QTest::qWait(300);
  ASSERT_EQ(w.dialogs.shown.size(), 1u);
  EXPECT_EQ(w.dialogs.shown[0].text.rfind("Переписать файл:", 0), 0u);

  // Every field has a label that names it and moves the focus to it.
  std::vector<std::string> fields = {"DeadPageMemo", "LongDescEdit", "ShortDescEdit", "ShortDescsEdit", "ComboBox14",
                                     "ComboBox15"};
  for (const FieldControl& fc : fieldControls())
    if (fc.kind != ControlKind::CheckBox) fields.push_back(fc.name);
  const QList<QLabel*> labels = w.main->findChildren<QLabel*>();
  for (const std::string& name : fields) {
    QWidget* field = w.find<QWidget>(name.c_str());
    const bool named = std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->buddy() == field; });
    EXPECT_TRUE(named) << name;
  }
}

TEST(Window, QtTextsAreRussian) {
  QtDialogs dialogs;
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(QLatin1Char('&'));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs.message(MessageKind::Confirmation, "?", Buttons::YesNo), Answer::No);
  buttons.sort();
  EXPECT_EQ(buttons.join("|").toStdString(), "Да|Нет");
}

TEST(Window, StatisticsColumnsLineUp) {
  test::ScriptedDialogs dialogs;
  TTextEditForm form(dialogs);
  TextViewRequest request;
  request.caption = "Просмотр статистики всего списка юнитов";
  request.lines = {"Название юнита\tCharge\tТип", "Ox\t1,2\tINFANTRY", "A_very_long_unit_name_indeed\t3\tCAVALRY",
                   "Mid_name\t10,20,30,40,50\tX"};
  for (std::string& line : request.lines) line = utf8ToCp1251(line);
  request.table = true;
  std::vector<std::vector<int>> starts;  // x of each cell, per line
  QTimer::singleShot(0, &form, [&] {
    form.resize(800, 600);
    QApplication::processEvents();
    QPlainTextEdit* memo = form.memo();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
      std::vector<int> xs;
      const QString text = block.text();
      for (int i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\t')) {
          QTextCursor c(block);
          c.setPosition(block.position() + i + 1);
          xs.push_back(memo->cursorRect(c).x());
        }
      starts.push_back(xs);
    }
    form.reject();
  });
  form.showText(request);
  ASSERT_EQ(starts.size(), 4u);
  for (const auto& xs : starts) EXPECT_EQ(xs, starts[0]);
  // A plain text afterwards keeps the usual tab stops.
  EXPECT_TRUE(form.memo()->document()->defaultTextOption().tabs().isEmpty());
}

}  // namespace vh
