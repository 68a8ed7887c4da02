// The main window driven as a user drives it, on a copy of the sample install: the keys,
// the sorted view, the status bar and what closing asks after the list changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/editor.h"
#include "gui/mainwindow.h"
#include "gui/qtdialogs.h"
#include "gui/qttext.h"
#include "gui/unitmodel.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

struct GameWindow {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<TVRHueMain> main;
  std::string units;

  GameWindow() {
    std::filesystem::copy(VH_SAMPLE_DIR, dir.path() + "/game", std::filesystem::copy_options::recursive);
    units = dir.path() + "/game/crusaders_unit_prod11.txt";
    FormCreate(ws, dir.path() + "/game/RUDad.INI");
    main = std::make_unique<TVRHueMain>(ws);
    main->show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->loadFile(QString::fromStdString(units));
  }
  ~GameWindow() {
    dialogs.answers = {Answer::Discard};  // whatever a test left unsaved
    main->close();
  }
  // A key as the user presses it where the focus is; a button's key clicks it after a
  // short animation.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : main.get();
    QTest::keySequence(at, QKeySequence(QKeyCombination(modifiers, key)));
    QTest::qWait(250);
  }
  void focusList() {
    main->unitsView()->setFocus();
    QApplication::processEvents();
  }
  std::string selected() const {
    const int row = ws.units.selectedIndex();
    return row < 0 ? std::string() : ws.units.row(static_cast<std::size_t>(row)).caption;
  }
  QString status(const char* label) { return main->findChild<QLabel*>(QString::fromLatin1(label))->text(); }
};

}  // namespace

TEST(Keyboard, EveryCommandKeyOnce) {
  GameWindow g;
  g.main->selectRow(g.ws.units.find("Heron_Spears"));  // a mod unit: no stock questions
  g.focusList();

  g.key(Qt::Key_D, Qt::ControlModifier);  // duplicate: asks for the new name (cancelled)
  ASSERT_EQ(g.dialogs.askedNames, std::vector<std::string>{"Heron_Spears"});
  g.key(Qt::Key_F2);  // rename: asks for the new name (cancelled)
  g.key(Qt::Key_Delete);  // delete: its question, answered No
  ASSERT_EQ(g.dialogs.shown.size(), 1u);
  EXPECT_EQ(g.dialogs.shown[0].text.rfind("Удалить юнит: \"Heron_Spears\"", 0), 0u);
  EXPECT_EQ(g.dialogs.shown[0].buttons, Buttons::YesNoDefaultNo);
  EXPECT_EQ(g.selected(), "Heron_Spears");

  // In a field Delete deletes a character, never the unit.
  auto* name = g.main->findChild<QLineEdit*>("Edit1");
  name->setFocus();
  name->setCursorPosition(0);
  QApplication::processEvents();
  g.key(Qt::Key_Delete);
  EXPECT_EQ(g.dialogs.shown.size(), 1u);
  EXPECT_EQ(g.selected(), "eron_Spears");
  name->setText("Heron_Spears");

  g.dialogs.newNames = {std::string("lanc")};
  g.key(Qt::Key_F, Qt::ControlModifier);  // find: the first name that holds the text
  EXPECT_EQ(g.selected(), "Copper_Lancers");
  g.key(Qt::Key_F3);  // again: the next one after the selected row
  EXPECT_EQ(g.selected(), "Copper_Lancers_Elite");
  EXPECT_EQ(g.main->unitsView()->currentIndex(), g.main->viewIndex(g.ws.units.selectedIndex()));
  g.dialogs.newNames = {std::string("zzz")};
  g.key(Qt::Key_F, Qt::ControlModifier);  // nothing found: said in the status bar, no box
  EXPECT_EQ(g.selected(), "Copper_Lancers_Elite");
  EXPECT_EQ(toUtf8(g.main->statusBar()->currentMessage()), "Юнит не найден: \"zzz\"");
  EXPECT_EQ(g.dialogs.shown.size(), 1u);

  g.key(Qt::Key_E, Qt::ControlModifier);  // statistics
  EXPECT_EQ(g.dialogs.textViews.size(), 1u);

  g.key(Qt::Key_R, Qt::ControlModifier);  // the roster check: its panel with the findings
  EXPECT_TRUE(g.main->checkDock()->isVisible());
  EXPECT_TRUE(g.ws.checked);
  EXPECT_EQ(g.ws.findings.size(), CheckRoster(g.ws).size());
}

// The view sorts by a header and back; the roster keeps its order, and so does the file.
TEST(SortedView, SavesInTheFilesOrder) {
  GameWindow g;
  const std::string before = test::readFile(g.units);
  std::vector<std::string> order;
  for (const UnitRow& row : g.ws.units.rows()) order.push_back(row.caption);
  QHeaderView* header = g.main->unitsView()->header();
  QAbstractItemModel* view = g.main->unitsView()->model();
  auto shownAt = [&](int r) { return toUtf8(view->index(r, 0).data().toString()); };

  emit header->sectionClicked(6);
  emit header->sectionClicked(6);  // the rating, highest first
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 6);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  const double top = view->index(0, 6).data().toString().toDouble();
  for (int r = 1; r < view->rowCount(); ++r) {
    const QString cell = view->index(r, 6).data().toString();
    if (!cell.isEmpty()) {
      EXPECT_LE(cell.toDouble(), top) << r;
    }
  }
  ASSERT_NE(shownAt(0), order[0]);

  // Editing the top row keeps the view sorted and the list as it was.
  g.main->unitsView()->setCurrentIndex(view->index(0, 0));
  const std::string edited = g.selected();
  g.main->findChild<QLineEdit*>("Edit2")->setText("1");  // a cost of 1 gives the highest rating
  EXPECT_EQ(shownAt(0), edited);
  g.dialogs.answers = {Answer::Yes};  // overwrite the copy
  g.main->saveUnits();
  std::vector<std::string> saved;
  for (const UnitRow& row : g.ws.units.rows()) saved.push_back(row.caption);
  EXPECT_EQ(saved, order);
  LoadUnitsFrom(g.ws, g.units);
  std::vector<std::string> reread;
  for (const UnitRow& row : g.ws.units.rows()) reread.push_back(row.caption);
  EXPECT_EQ(reread, order);
  EXPECT_NE(test::readFile(g.units), before);  // the cost did change
  g.main->syncFromCore();

  emit header->sectionClicked(6);  // a third click: the file's order again
  EXPECT_FALSE(header->isSortIndicatorShown());
  for (int r = 0; r < view->rowCount(); ++r) EXPECT_EQ(shownAt(r), order[static_cast<std::size_t>(r)]);
  emit header->sectionClicked(0);  // names, A to Z, then back by the header's menu
  EXPECT_EQ(shownAt(0), "Amberfield_Yeomen");
  header->actions().first()->trigger();
  EXPECT_EQ(shownAt(0), order[0]);
}

// Deleting a unit removes its files at once; the unit file still lists it until saved.
TEST(CloseQuestion, NamesTheDeletedUnitAndSavesIt) {
  GameWindow g;
  EXPECT_EQ(toUtf8(g.status("StatusChanged")), "Изменено после сохранения: 0");
  g.main->selectRow(g.ws.units.find("Heron_Spears"));
  g.focusList();
  g.dialogs.answers = {Answer::Yes};
  g.key(Qt::Key_Delete);
  ASSERT_EQ(g.ws.units.find("Heron_Spears"), -1);
  EXPECT_EQ(toUtf8(g.status("StatusChanged")), "Изменено после сохранения: 1");
  EXPECT_NE(test::readFile(g.units).find("Heron_Spears"), std::string::npos);

  g.dialogs.shown.clear();
  g.dialogs.answers = {Answer::Cancel};
  EXPECT_FALSE(g.main->close());
  ASSERT_EQ(g.dialogs.shown.size(), 1u);
  EXPECT_EQ(g.dialogs.shown[0].text, "Изменения списка юнитов не сохранены (удалено юнитов: 1). Закрыть редактор всё равно ?");
  EXPECT_EQ(g.dialogs.shown[0].buttons, Buttons::SaveDiscardCancel);

  g.dialogs.answers = {Answer::Save, Answer::Yes};  // "Сохранить", then the save's own question
  EXPECT_TRUE(g.main->close());
  EXPECT_EQ(test::readFile(g.units).find("Heron_Spears"), std::string::npos);
}

// The message boxes: Enter never destroys, the buttons say what they do, every kind has
// its icon drawn for the screen.
TEST(MessageBoxes, DefaultButtonsAndCaptions) {
  QtDialogs dialogs;
  struct Case {
    MessageKind kind;
    Buttons buttons;
    const char* captions;  // sorted
    Answer onEnter;
  } cases[] = {
      {MessageKind::Confirmation, Buttons::YesNo, "Да|Нет", Answer::Yes},
      {MessageKind::Confirmation, Buttons::YesNoDefaultNo, "Да|Нет", Answer::No},
      {MessageKind::Confirmation, Buttons::YesNoCancel, "Да|Нет|Отмена", Answer::Cancel},
      {MessageKind::Confirmation, Buttons::SaveDiscardCancel, "Не сохранять|Отмена|Сохранить", Answer::Cancel},
      {MessageKind::Error, Buttons::Ok, "OK", Answer::Ok},
      {MessageKind::Warning, Buttons::Ok, "OK", Answer::Ok},
      {MessageKind::Information, Buttons::Ok, "OK", Answer::Ok},
  };
  for (const Case& c : cases) {
    QStringList captions;
    bool icon = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) captions << b->text().remove(QLatin1Char('&'));
      icon = !box->iconPixmap().isNull();
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.message(c.kind, "?", c.buttons), c.onEnter) << c.captions;
    captions.sort();
    EXPECT_EQ(captions.join("|").toStdString(), c.captions);
    EXPECT_TRUE(icon) << c.captions;
  }
}

}  // namespace vh
