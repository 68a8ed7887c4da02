// Undo and redo of every kind of edit, as the window runs them: each step takes the
// values, the modified flags, the columns and the selection back and forth, and undoing
// back to the load leaves nothing for the close question.
#include <gtest/gtest.h>

#include <functional>

#include "app/editcommands.h"
#include "app/editor.h"
#include "app/unitactions.h"
#include "catalogue/columns.h"
#include "companions/companions.h"
#include "editing/bulk.h"
#include "editing/checklist.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"
#include "synthetic.h"

namespace vh {
namespace {

class OkParamsDialog : public UnitParamsDialog {
 public:
  OkParamsDialog() : UnitParamsDialog("") {}
  std::string key, value;
  bool showModal() override {
    model.text(key) = value;
    return true;
  }
};

// A synthetic install of six units with its companion files, loaded.
struct Game {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::string unitFile;
  Game() {
    synthetic::InstallPlan plan;
    plan.units = 6;
    unitFile = synthetic::writeInstall(dir.path() + "/game", plan);
    FormCreate(ws, dir.path() + "/game/RUDad.INI");
    LoadUnitsFrom(ws, unitFile);
  }
  TVRHUnit& unit(int row) { return *ws.units.row(static_cast<std::size_t>(row)).unit; }
  // Everything an edit may change, and what the list and the close question see of it.
  std::string state() {
    std::string s;
    for (UnitRow& r : ws.units.rows()) {
      s += r.caption + "|" + r.unit->Fields.joined() + "|" + r.unit->LongDescription + "|" + r.unit->ScreenName +
           "|" + r.unit->GroupName + "|" + StoredDeadPageLines(r.unit->DeadPageLines) + "|" +
           (r.unit->Modified ? "M" : "-") + (ws.units.deadPagesEdited(r.unit.get()) ? "D" : "-") + "|";
      for (const std::string& c : RowColumns(r, ws.decimalSeparator)) s += c + ",";
      s += "\n";
    }
    return s;
  }
  void type(int tag, const std::string& text) { ChangeEditorFields(ws, tag, ControlKind::Edit, text, false); }
};

}  // namespace

TEST(History, EveryKindOfStepGoesBackAndForth) {
  struct Case {
    const char* what;
    std::function<void(Game&)> edit;
    const char* undoText;  // with the selected unit's name after "— "
  } cases[] = {
      {"typing in a field, one step for every keystroke",
       [](Game& g) {
         for (const char* t : {"1", "12", "123"}) g.type(3, t);
       },
       "Отменить: Стоимость — "},
      {"the parameters dialog",
       [](Game& g) {
         OkParamsDialog d;
         d.key = "MELEE_BONUS";
         d.value = "9";
         SpeedButton7Click(g.ws, d);
       },
       "Отменить: Основные параметры — "},
      {"a line editor",
       [](Game& g) {
         g.dialogs.lineEdits = {std::string("REBELS")};
         ListEditorClick(g.ws, *findListEditorButton("SpeedButton1"), nullptr);
       },
       "Отменить: Тип повстанцев — "},
      {"the description", [](Game& g) { LongDescEditChange(g.ws, "New words"); }, "Отменить: Полное описание — "},
      {"the screen name", [](Game& g) { ShortDescEditChange(g.ws, "Shown"); }, "Отменить: Экранное имя — "},
      {"the group name", [](Game& g) { ShortDescsEditChange(g.ws, "Shown ones"); }, "Отменить: Имя группы — "},
      {"the dead-page memo",
       [](Game& g) { DeadPageMemoChange(g.ws, {"1 2 3 4", "", "5 6 7 8"}); },
       "Отменить: Координаты дохлого юнита — "},
  };
  for (const Case& c : cases) {
    Game g;
    SelectUnit(g.ws, 2);
    const std::string name = g.ws.units.row(2).caption;
    const std::string before = g.state();
    c.edit(g);
    const std::string after = g.state();
    ASSERT_NE(after, before) << c.what;
    EXPECT_EQ(g.ws.history.undoCount(), 1u) << c.what;
    UpdateCommands(g.ws);
    EXPECT_EQ(g.ws.commands.undoText, c.undoText + name) << c.what;

    SelectUnit(g.ws, 4);  // undo goes back to the unit it touched
    ASSERT_TRUE(UndoEdit(g.ws)) << c.what;
    EXPECT_EQ(g.state(), before) << c.what;
    EXPECT_EQ(g.ws.units.selectedIndex(), 2) << c.what;
    EXPECT_EQ(g.ws.commands.redoText, "Повторить: " + std::string(c.undoText).substr(std::string("Отменить: ").size()) + name) << c.what;
    ASSERT_TRUE(RedoEdit(g.ws)) << c.what;
    EXPECT_EQ(g.state(), after) << c.what;
    ASSERT_TRUE(UndoEdit(g.ws)) << c.what;
    EXPECT_EQ(g.state(), before) << c.what;
    EXPECT_FALSE(UndoEdit(g.ws)) << c.what;
  }
}

TEST(History, ABulkEditIsOneStepOverAllItsUnits) {
  Game g;
  SelectUnit(g.ws, 1);
  const std::string before = g.state();
  BulkOperation op{EditTarget::ofField(2), BulkOp::Add, "10"};
  ASSERT_EQ(RunBulkEdit(g.ws, {0, 3, 5}, op), 3u);
  const std::string after = g.state();
  EXPECT_TRUE(g.unit(0).Modified && g.unit(3).Modified && g.unit(5).Modified);
  EXPECT_FALSE(g.unit(1).Modified);
  UpdateCommands(g.ws);
  EXPECT_EQ(g.ws.commands.undoText, "Отменить: Стоимость + 10 — 3 юнита");
  ASSERT_TRUE(UndoEdit(g.ws));
  EXPECT_EQ(g.state(), before);
  EXPECT_EQ(g.ws.units.selectedIndex(), 0);  // the first of its units: the selected one was not among them
  ASSERT_TRUE(RedoEdit(g.ws));
  EXPECT_EQ(g.state(), after);
  EXPECT_EQ(g.ws.units.selectedIndex(), 0);
}

TEST(History, TypingJoinsOneStepAndTypingBackLeavesNone) {
  Game g;
  SelectUnit(g.ws, 0);
  const std::string cost(g.unit(0).field(2));
  const std::string before = g.state();
  g.type(3, cost + "5");
  g.type(3, cost);  // back where it began: no step, not modified
  EXPECT_EQ(g.ws.history.undoCount(), 0u);
  EXPECT_EQ(g.state(), before);

  g.type(3, "1");
  g.type(8, "77");  // another control: a step of its own
  g.type(3, "2");
  EXPECT_EQ(g.ws.history.undoCount(), 3u);
  g.type(3, "3");  // the same control again: joins its step
  EXPECT_EQ(g.ws.history.undoCount(), 3u);
  SelectUnit(g.ws, 1);
  SelectUnit(g.ws, 0);
  g.type(3, "4");  // after another selection the typing starts a new step
  EXPECT_EQ(g.ws.history.undoCount(), 4u);
  // An undo ends the typing: the next keystroke does not join the redone step.
  ASSERT_TRUE(UndoEdit(g.ws));
  g.type(3, "5");
  EXPECT_EQ(g.ws.history.undoCount(), 4u);
  EXPECT_FALSE(g.ws.history.canRedo());  // a new edit drops what was undone
  while (UndoEdit(g.ws)) {
  }
  EXPECT_EQ(g.state(), before);
}

TEST(History, UndoingBackToTheLoadLeavesNothingToAsk) {
  Game g;
  const std::string before = g.state();
  SelectUnit(g.ws, 0);
  g.type(3, "5");
  LongDescEditChange(g.ws, "x");
  SelectUnit(g.ws, 4);
  ChangeEditorFields(g.ws, 21, ControlKind::CheckBox, "", true);
  DeadPageMemoChange(g.ws, {"9 9 9 9"});
  RunBulkEdit(g.ws, {0, 1, 2, 3, 4, 5}, {EditTarget::ofParam("MELEE_BONUS"), BulkOp::Add, "1"});
  ASSERT_TRUE(g.ws.units.firstModified() >= 0);
  ASSERT_EQ(g.ws.units.changes().deadPages, 1u);
  while (UndoEdit(g.ws)) {
  }
  EXPECT_EQ(g.state(), before);
  EXPECT_FALSE(g.ws.units.unsaved());
  EXPECT_TRUE(CloseQuery(g.ws));
  EXPECT_TRUE(g.dialogs.shown.empty());

  // After a save, going either way from the saved values marks the unit again, and
  // coming back to them clears the mark.
  while (RedoEdit(g.ws)) {
  }
  g.dialogs.answers = {Answer::Yes};
  SaveUnits(g.ws);
  ASSERT_FALSE(g.ws.units.unsaved());
  ASSERT_TRUE(UndoEdit(g.ws));  // the bulk edit: every unit differs from the saved file
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(g.unit(i).Modified) << i;
  EXPECT_EQ(g.ws.units.changes().deadPages, 0u);
  ASSERT_TRUE(UndoEdit(g.ws));  // the dead-page lines differ from the saved file again
  EXPECT_EQ(g.ws.units.changes().deadPages, 1u);
  ASSERT_TRUE(RedoEdit(g.ws));
  ASSERT_TRUE(RedoEdit(g.ws));
  EXPECT_FALSE(g.ws.units.unsaved());
}

TEST(History, DiskOperationsKeepTheStepsOfTheOtherUnits) {
  Game g;
  SelectUnit(g.ws, 1);
  const std::string cost(g.unit(1).field(2)), time(g.unit(1).field(4));
  g.type(3, "111");
  RunBulkEdit(g.ws, {1, 2}, {EditTarget::ofField(4), BulkOp::Set, "9"});
  SelectUnit(g.ws, 2);
  g.type(1, "Typed_Name");  // a name edit of the unit about to be deleted
  SelectUnit(g.ws, 1);
  g.type(1, "Typed_Too");   // and of the unit about to be renamed

  // Rename with the files: the unit's name edits go, its other edits stay.
  g.dialogs.newNames = {std::string("Renamed_One")};
  RenameUnitBtnClick(g.ws);
  ASSERT_EQ(g.ws.units.row(1).caption, "Renamed_One");
  UpdateCommands(g.ws);
  EXPECT_NE(g.ws.commands.historyNote.find("Renamed_One"), std::string::npos);
  EXPECT_EQ(g.ws.history.undoCount(), 3u);

  // Delete: the unit's values leave every step, and a step of it alone goes.
  SelectUnit(g.ws, 2);
  g.dialogs.answers.assign(8, Answer::Yes);
  DeleteUnitBtnClick(g.ws);
  ASSERT_EQ(g.ws.units.size(), 5u);
  EXPECT_EQ(g.ws.history.undoCount(), 2u);
  UpdateCommands(g.ws);
  EXPECT_EQ(g.ws.commands.undoText, "Отменить: Срок подготовки, лет = 9 — Renamed_One");

  ASSERT_TRUE(UndoEdit(g.ws));
  EXPECT_EQ(g.unit(1).field(4), time);
  EXPECT_EQ(g.unit(1).field(2), "111");
  ASSERT_TRUE(UndoEdit(g.ws));
  EXPECT_EQ(g.unit(1).field(2), cost);
  EXPECT_EQ(g.unit(1).field(0), "Renamed_One");  // the name stays with the files
  EXPECT_FALSE(UndoEdit(g.ws));

  // A load starts afresh and says why the steps are gone.
  g.type(3, "1");
  LoadUnitsFrom(g.ws, g.unitFile);
  EXPECT_FALSE(g.ws.history.canUndo());
  UpdateCommands(g.ws);
  EXPECT_EQ(g.ws.commands.historyNote, "История правок очищена: загружен файл");
}

// Many steps of every kind in a random order, taken back and forth at random: every undo
// and redo lands exactly on the state the step left or found (values, flags, columns,
// rows), also with two keys of one parameter string changed in one step, and with rows
// added.
TEST(History, RandomStepsGoBackExactly) {
  Game g;
  std::uint32_t seed = 11;
  auto next = [&seed](std::uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  const char* keys[] = {"MELEE_BONUS", "CHARGE_BONUS", "HEIGHT", "AMMO"};
  const char* values[] = {"1", "22", "", "-3", "4.5", "a b", "7"};
  std::vector<std::string> states{g.state()};  // states[k]: after k steps
  std::size_t k = 0;
  for (int round = 0; round < 400; ++round) {
    const int what = static_cast<int>(next(10));
    if (what < 2 && k > 0) {
      ASSERT_TRUE(UndoEdit(g.ws));
      --k;
      ASSERT_EQ(g.state(), states[k]) << "undo, round " << round;
      continue;
    }
    if (what < 4 && k + 1 < states.size()) {
      ASSERT_TRUE(RedoEdit(g.ws));
      ++k;
      ASSERT_EQ(g.state(), states[k]) << "redo, round " << round;
      continue;
    }
    std::vector<ValueEdit> edits;
    const std::size_t row = next(6);
    const std::size_t before = g.ws.history.undoCount();
    switch (next(5)) {
      case 4: {  // a row added, with a value of another unit in the same step
        auto unit = std::make_unique<TVRHUnit>();
        unit->Fields = synthetic::unitFields("Added_" + std::to_string(round), 7);
        unit->ScreenName = "new";
        ValueChanges changes(g.ws, "add");
        changes.addRow(std::move(unit));
        changes.change(row, EditTarget::ofField(2), values[next(7)]);
        break;
      }
      case 0: edits.push_back({row, EditTarget::ofField(static_cast<int>(1 + next(51))), values[next(7)]}); break;
      case 1:  // two keys of one string, then a third unit's
        edits.push_back({row, EditTarget::ofParam(keys[next(4)]), values[next(7)]});
        edits.push_back({row, EditTarget::ofParam(keys[next(4)]), values[next(7)]});
        edits.push_back({next(6), EditTarget::ofParam(keys[next(4)]), values[next(7)]});
        break;
      case 2: edits.push_back({row, EditTarget::of(EditTarget::Kind::ScreenName), values[next(7)]}); break;
      default: edits.push_back({row, EditTarget::of(EditTarget::Kind::DeadPages), std::string(values[next(7)]) + "\n"});
    }
    if (!edits.empty()) ChangeValues(g.ws, "x", edits);
    if (g.ws.history.undoCount() == before) {
      ASSERT_EQ(g.state(), states[k]) << "a change that made no step changed something, round " << round;
      continue;
    }
    states.resize(++k);
    states.push_back(g.state());
  }
  while (UndoEdit(g.ws)) {
  }
  EXPECT_EQ(g.state(), states[0]);
  EXPECT_FALSE(g.ws.units.unsaved());
  EXPECT_EQ(g.ws.units.size(), 6u);
}

TEST(History, KeepsABoundedNumberOfSteps) {
  Game g;
  SelectUnit(g.ws, 0);
  for (std::size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i)
    ChangeEditorFields(g.ws, 3, ControlKind::Edit, std::to_string(i), false, EditMerge::Separate);
  EXPECT_EQ(g.ws.history.undoCount(), EditHistory::kMaxSteps);
  EXPECT_FALSE(g.ws.history.note().empty());
  EXPECT_LT(g.ws.history.memoryBytes(), std::size_t(4) << 20);
}

}  // namespace vh
