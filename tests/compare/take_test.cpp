// Taking the other roster's values and units over, as the window runs it: one step each,
// undone and redone exactly, with the modified flags and the list's changes; the other
// install is only read.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/comparecommands.h"
#include "app/editcommands.h"
#include "app/editor.h"
#include "app/unitactions.h"
#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"
#include "synthetic.h"

namespace vh {
namespace {

// Two copies of a six-unit install; the other roster is then changed in memory (it is a
// workspace of its own, never saved).
struct TwoRosters {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  std::unique_ptr<OtherRoster> other;
  std::string unitFile, otherFile;

  TwoRosters() {
    synthetic::InstallPlan plan;
    plan.units = 6;
    unitFile = synthetic::writeInstall(dir.path() + "/here", plan);
    otherFile = synthetic::writeInstall(dir.path() + "/there", plan);
    FormCreate(ws, dir.path() + "/here/RUDad.INI");
    LoadUnitsFrom(ws, unitFile);
    other = LoadOtherRoster(dialogs, otherFile, dir.path() + "/there/RUDad.INI");
    EXPECT_TRUE(other);
  }
  TVRHUnit& mine(int row) { return *ws.units.row(static_cast<std::size_t>(row)).unit; }
  TVRHUnit& theirs(int row) { return *other->ws.units.row(static_cast<std::size_t>(row)).unit; }
  // A unit only there, with texts of its own.
  void addTheirs(const std::string& name) {
    auto unit = std::make_unique<TVRHUnit>();
    unit->Fields = synthetic::unitFields(name, 40);
    unit->LongDescription = "Came from elsewhere";
    unit->ScreenName = name + " band";
    unit->DeadPageLines = {"5 5 64 48"};
    other->ws.units.add(name, std::move(unit));
  }
  Comparison compare() const { return CompareRosters(ws.units, other->ws.units); }
  std::vector<Difference> lines(DiffKind kind) const {
    std::vector<Difference> out;
    for (const Difference& d : compare().lines)
      if ((kind == DiffKind::Field) == (d.kind != DiffKind::OnlyHere && d.kind != DiffKind::OnlyThere) ||
          d.kind == kind)
        out.push_back(d);
    return out;
  }
  std::string state() {
    std::string s;
    for (UnitRow& r : ws.units.rows()) {
      s += r.caption + "|" + r.unit->Fields.joined() + "|" + r.unit->LongDescription + "|" + r.unit->ScreenName + "|" +
           r.unit->GroupName + "|" + StoredDeadPageLines(r.unit->DeadPageLines) + "|" + (r.unit->Modified ? "M" : "-") +
           (ws.units.deadPagesEdited(r.unit.get()) ? "D" : "-") + "|";
      for (const std::string& c : RowColumns(r, ws.decimalSeparator)) s += c + ",";
      s += "\n";
    }
    return s;
  }
};

// Every file below a folder with its bytes.
std::string tree(const std::string& root) {
  std::string out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) out += e.path().string() + "\n" + test::readFile(e.path().string()) + "\n";
  return out;
}

}  // namespace

TEST(Take, ValuesOfManyUnitsAreOneStep) {
  TwoRosters r;
  const std::string params(r.theirs(1).field(21));
  // Fields, a parameter value, a key only here, a key only there, texts and dead pages.
  r.theirs(0).Fields.set(2, "1234");
  r.theirs(0).Fields.set(21, *WithParamValue(r.theirs(0).field(21), "MELEE_BONUS", "9"));
  std::string changed = params;
  changed.replace(changed.find(", AMMO("), changed.find(")", changed.find(", AMMO(")) + 1 - changed.find(", AMMO("), "");
  changed.insert(changed.find("), ") + 1, ", EXTRA_KEY( 5 )");
  r.theirs(1).Fields.set(21, changed);
  r.theirs(2).LongDescription = "Rewritten";
  r.theirs(3).DeadPageLines = {"7 7 64 48"};
  r.theirs(5).ScreenName = "Renamed band";
  const std::string before = r.state();
  SelectUnit(r.ws, 4);

  const std::vector<Difference> picks = r.lines(DiffKind::Field);
  ASSERT_EQ(picks.size(), 7u);
  const TakeOutcome out = TakeOtherValues(r.ws, *r.other, picks);
  EXPECT_EQ(out.applied.size(), 7u);
  EXPECT_TRUE(out.refused.empty());
  EXPECT_TRUE(r.compare().lines.empty());
  EXPECT_EQ(r.mine(1).field(21), changed);  // the keys put in and taken out where the other string has them
  EXPECT_TRUE(r.mine(0).Modified && r.mine(1).Modified && r.mine(2).Modified && r.mine(5).Modified);
  EXPECT_FALSE(r.mine(3).Modified || r.mine(4).Modified);
  EXPECT_TRUE(r.ws.units.deadPagesEdited(&r.mine(3)));  // dead pages count as a change of the list
  EXPECT_EQ(r.ws.history.undoCount(), 1u);
  UpdateCommands(r.ws);
  EXPECT_EQ(r.ws.commands.undoText, "Отменить: Взять значение — 5 юнитов");
  const std::string after = r.state();

  ASSERT_TRUE(UndoEdit(r.ws));
  EXPECT_EQ(r.state(), before);
  EXPECT_FALSE(r.ws.units.unsaved());
  EXPECT_EQ(r.compare().lines.size(), 7u);
  ASSERT_TRUE(RedoEdit(r.ws));
  EXPECT_EQ(r.state(), after);

  // Lines of a unit gone or renamed since the comparison, or of a field one side lacks.
  std::vector<Difference> stale = picks;
  r.theirs(4).Fields.resize(30);
  r.other->ws.units.row(5).caption = "Someone_Else";
  const std::vector<Difference> more = CompareRosters(r.ws.units, r.other->ws.units).lines;
  r.other->ws.units.row(5).caption = r.ws.units.row(5).caption;
  std::vector<Difference> refusedPicks;
  for (const Difference& d : more)
    if (d.kind == DiffKind::Field && d.field >= 30) refusedPicks.push_back(d);
  ASSERT_FALSE(refusedPicks.empty());
  r.dialogs.shown.clear();
  const TakeOutcome refused = TakeOtherValues(r.ws, *r.other, refusedPicks);
  EXPECT_TRUE(refused.applied.empty());
  EXPECT_EQ(refused.refused.size(), refusedPicks.size());
  EXPECT_EQ(refused.refused.front().reason, "у юнита там только 30 полей");
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text.rfind("Не взято:\r\n\"", 0), 0u) << r.dialogs.shown[0].text;
  EXPECT_EQ(r.ws.history.undoCount(), 1u);  // nothing taken, no step
}

TEST(Take, AddedUnitComesAndGoesWithUndo) {
  TwoRosters r;
  r.addTheirs("Newcomer_Riders");
  // This game folder's files under the name are the new row's; the other install's are not.
  r.dir.write("here/Textures/Men/Newcomer_Riders.txt", "mine\r\n");
  r.dir.write("there/Textures/Men/Newcomer_Riders_w.bif", "theirs\r\n");
  const std::string otherTree = tree(r.dir.path() + "/there");
  const std::string before = r.state();
  SelectUnit(r.ws, 2);

  const TakeOutcome out = AddOtherUnits(r.ws, *r.other, r.lines(DiffKind::OnlyThere));
  ASSERT_EQ(out.applied.size(), 1u);
  ASSERT_EQ(r.ws.units.size(), 7u);
  const TVRHUnit& added = r.mine(6);
  EXPECT_EQ(added.Fields.joined(), r.theirs(6).Fields.joined());
  EXPECT_EQ(added.LongDescription, "Came from elsewhere");
  EXPECT_EQ(added.ScreenName, "Newcomer_Riders band");
  EXPECT_EQ(added.DeadPageLines, std::vector<std::string>{"5 5 64 48"});
  EXPECT_TRUE(added.Modified);
  EXPECT_EQ(added.Files, std::vector<std::string>{r.dir.path() + "/here/Textures/Men/Newcomer_Riders.txt"});
  EXPECT_EQ(r.ws.units.selectedIndex(), 6);
  EXPECT_EQ(r.ws.units.changes().added, 1u);
  EXPECT_NE(r.ws.notice.find("Файлы юнитов не скопированы"), std::string::npos);
  EXPECT_FALSE(RowColumns(r.ws.units.row(6), '.').empty());
  EXPECT_TRUE(r.compare().lines.empty());
  UpdateCommands(r.ws);
  EXPECT_EQ(r.ws.commands.undoText, "Отменить: Добавить юнит — Newcomer_Riders");
  const std::string after = r.state();

  ASSERT_TRUE(UndoEdit(r.ws));
  EXPECT_EQ(r.state(), before);
  EXPECT_FALSE(r.ws.units.unsaved());
  EXPECT_EQ(r.ws.units.selectedIndex(), -1);
  UpdateCommands(r.ws);
  EXPECT_EQ(r.ws.commands.redoText, "Повторить: Добавить юнит — Newcomer_Riders");
  ASSERT_TRUE(RedoEdit(r.ws));
  EXPECT_EQ(r.state(), after);
  EXPECT_EQ(r.ws.units.selectedIndex(), 6);

  // Saved with the unit, then undone: the saved file has it, so its going is a change;
  // redone, the list is the saved one again.
  r.dialogs.answers = {Answer::Yes};
  SaveUnits(r.ws);
  ASSERT_FALSE(r.ws.units.unsaved());
  ASSERT_TRUE(UndoEdit(r.ws));
  EXPECT_EQ(r.ws.units.changes(), (ListChanges{0, 1, 0, 0}));
  ASSERT_TRUE(RedoEdit(r.ws));
  EXPECT_FALSE(r.ws.units.unsaved());
  EXPECT_EQ(tree(r.dir.path() + "/there"), otherTree);  // nothing of the other install was written
}

TEST(Take, NamesThatCannotBeAdded) {
  TwoRosters r;
  r.addTheirs(r.ws.units.row(0).caption);  // a second row of a name this list has once
  r.addTheirs("Line\rBreak");
  r.addTheirs("Twice_Over");
  r.addTheirs("Twice_Over");
  r.addTheirs("Review_Panel");  // the name of a folder on the way to a search folder
  const std::vector<Difference> picks = r.lines(DiffKind::OnlyThere);
  ASSERT_EQ(picks.size(), 5u);
  r.dialogs.shown.clear();
  const TakeOutcome out = AddOtherUnits(r.ws, *r.other, picks);
  ASSERT_EQ(out.applied.size(), 1u);
  EXPECT_EQ(r.ws.units.row(6).caption, "Twice_Over");
  ASSERT_EQ(out.refused.size(), 4u);
  EXPECT_EQ(out.refused[0].reason, "Такое имя уже есть в списке.");
  EXPECT_NE(out.refused[1].reason.find("управляющие символы"), std::string::npos);
  EXPECT_EQ(out.refused[2].reason, "Такое имя уже есть в списке.");
  EXPECT_NE(out.refused[3].reason.find("Так называется папка игры"), std::string::npos) << out.refused[3].reason;
  const std::vector<std::string> boxes = r.dialogs.texts(MessageKind::Information);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\r\n\"Line\xE2\x90\x8D" "Break\": В имени есть управляющие символы"), std::string::npos) << boxes[0];
}

// A row that an undo took out does not come back under a name another row took since:
// the steps to redo go, and the menu says why.
TEST(Take, RedoRefusedWhenTheNameWasTakenMeanwhile) {
  TwoRosters r;
  r.addTheirs("Newcomer_Riders");
  AddOtherUnits(r.ws, *r.other, r.lines(DiffKind::OnlyThere));
  ASSERT_TRUE(UndoEdit(r.ws));
  SelectUnit(r.ws, 0);
  r.dialogs.newNames = {std::string("Newcomer_Riders")};
  r.dialogs.answers = {Answer::No};  // no copy of the files
  CopyUnitBtnClick(r.ws);
  ASSERT_EQ(r.ws.units.find("Newcomer_Riders"), 6);
  EXPECT_FALSE(RedoEdit(r.ws));
  EXPECT_FALSE(r.ws.history.canRedo());
  EXPECT_EQ(r.ws.units.size(), 7u);
  EXPECT_NE(r.ws.commands.historyNote.find("Newcomer_Riders"), std::string::npos);

  // Deleting an added row drops its adding from the history.
  r.addTheirs("Second_Comer");
  AddOtherUnits(r.ws, *r.other, r.lines(DiffKind::OnlyThere));
  ASSERT_EQ(r.ws.units.selectedIndex(), 7);
  r.dialogs.answers.assign(4, Answer::Yes);
  DeleteUnitBtnClick(r.ws);
  ASSERT_EQ(r.ws.units.size(), 7u);
  EXPECT_FALSE(r.ws.history.canUndo());
}

// Keys one string lacks go in after the key that precedes them in the other string, keys
// the other lacks go out with a separator; a key that could not be found where it would
// stand is refused and the string stays as it was.
TEST(Take, KeysOfTheParameterString) {
  struct Case {
    const char* here;
    const char* there;
    const char* taken;  // nullptr: refused
  } cases[] = {
      {"\"A( 1 ), C( 3 )\"", "\"A( 1 ), B( 2 ), C( 3 )\"", "\"A( 1 ), B( 2 ), C( 3 )\""},
      {"\"B( 2 )\"", "\"A(1), B( 2 )\"", "\"A(1), B( 2 )\""},
      {"\"A( 1 ), B( 2 ), C( 3 )\"", "\"B( 2 )\"", "\"B( 2 )\""},
      {"\"A( 1 ), B( 2 )\"", "\"B( 5 ), A( 1 )\"", "\"A( 1 ), B( 5 )\""},
      {"A( 1 )", "\"B( 2 )\"", "B( 2 )"},
      {"\"A( 1 ), BC( 2 )\"", "\"BC( 2 ), A( 1 ), X( BC )\"", nullptr},
      {"\"A( 1 ), BC( 2 )\"", "\"BC( 2 ), A( BC )\"", nullptr},  // a value holding a later key
  };
  for (const Case& c : cases) {
    test::ScriptedDialogs dialogs;
    Workspace here(dialogs), there(dialogs);
    for (auto [ws, params] : {std::pair{&here, c.here}, std::pair{&there, c.there}}) {
      auto unit = std::make_unique<TVRHUnit>();
      unit->Fields = synthetic::unitFields("A_Unit", 1);
      unit->Fields.set(field::Params, params);
      ws->units.add("A_Unit", std::move(unit));
    }
    const TakeOutcome out = TakeValues(here, there, CompareRosters(here.units, there.units).lines);
    const std::string_view now = here.units.row(0).unit->field(field::Params);
    if (c.taken) {
      EXPECT_EQ(now, c.taken) << c.here << " <- " << c.there;
      EXPECT_TRUE(out.refused.empty()) << c.here << " <- " << c.there;
      EXPECT_TRUE(CompareRosters(here.units, there.units).lines.empty()) << c.here << " <- " << c.there;
    } else {
      EXPECT_EQ(now, c.here);
      ASSERT_EQ(out.refused.size(), 1u) << c.there;
      EXPECT_EQ(out.refused[0].line.key, std::string(c.there).find("X(") != std::string::npos ? "X" : "A");
      EXPECT_NE(out.refused[0].reason.find("не может встать"), std::string::npos);
    }
  }
}

// A companion file that one game folder lacks holds no texts to compare: its texts are
// left out (they would all differ, and taking them would blank this roster's), and the
// note names the file; the texts of the files both folders hold are compared as ever.
TEST(Take, CompanionFileMissingOnOneSide) {
  TwoRosters r;
  for (TVRHUnit* u : {&r.mine(0), &r.mine(1)}) {
    u->ScreenName = "Mine";
    u->LongDescription = "Mine too";
  }
  EXPECT_EQ(r.compare().lines.size(), 4u);
  EXPECT_EQ(UncomparedTextsNote(r.ws, *r.other), "");

  std::filesystem::remove(r.dir.path() + "/there/Loc/Eng/names.txt");
  r.other = LoadOtherRoster(r.dialogs, r.otherFile, r.dir.path() + "/there/RUDad.INI");
  ASSERT_TRUE(r.other);
  std::vector<Difference> lines = CompareWithOther(r.ws, *r.other).lines;
  ASSERT_EQ(lines.size(), 2u);
  for (const Difference& d : lines) EXPECT_EQ(d.kind, DiffKind::LongDescription);
  EXPECT_EQ(UncomparedTextsNote(r.ws, *r.other),
            "Нет файла \"" + r.dir.path() + "/there/Loc/Eng/names.txt\": экранные имена и имена групп не сравниваются.");

  // The same when this folder lacks one: a save could not write the texts taken.
  TwoRosters s;
  std::filesystem::remove(s.dir.path() + "/here/Textures/Men/deadpage coords.txt");
  s.theirs(2).DeadPageLines = {"9 9 9 9"};
  s.theirs(2).GroupName = "Theirs";
  lines = CompareWithOther(s.ws, *s.other).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, DiffKind::GroupName);
  EXPECT_NE(UncomparedTextsNote(s.ws, *s.other).find("/here/Textures/Men/deadpage coords.txt\": координаты"),
            std::string::npos);
}

}  // namespace vh
