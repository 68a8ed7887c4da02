// The window's bulk edit: its three target sets as the list shows them, the preview,
// and OK as one step.
#include <gtest/gtest.h>

#include "app/bulkedit.h"
#include "app/editcommands.h"
#include "editing/fieldcontrols.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

// The quoted parameter text of each test unit; only CHARGE_BONUS varies, and every unit has
// PROJECTILE_TYPE NONE.
std::string params(int charge) {
  return "\"CHARGE_BONUS( " + std::to_string(charge) +
         " ), MELEE_BONUS( 1 ), DEFENCE_BONUS( 1 ), ARMOUR_LEVEL( 1 ), PROJECTILE_TYPE( NONE )\"";
}

struct Roster {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  Roster() {
    // Items in this order give VALDRIC index 2, next to the fixed shields 0 (NO_FACTION) and 1
    // (ALL_FACTIONS).
    ws.settings.factions = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "OSSMARK"};
    ws.factionSelector.items = ws.settings.factions;
    struct U {
      const char* name;
      const char* factions;
      int charge;
      const char* cost;
    } units[] = {{"Valdric_Foot", "VALDRIC", 1, "100"},
                 {"Anyone", "ALL_FACTIONS", 5, "200"},
                 {"Nobody", "\"VALDRIC, NO_FACTION\"", 5, "300"},
                 {"Ossmark_Foot", "OSSMARK", 5, "x"},
                 {"Both", "\"OSSMARK, VALDRIC\"", 1, "50"}};
    for (const U& u : units) {
      auto unit = std::make_unique<TVRHUnit>();
      // Field 2 holds the cost, field 21 the parameters and field 28 the factions. Row 3's cost
      // "x" is the non-number that the bulk edit has to skip.
      unit->Fields.assign(52, "");
      unit->Fields.set(0, u.name);
      unit->Fields.set(1, "INFANTRY");
      unit->Fields.set(2, u.cost);
      unit->Fields.set(21, params(u.charge));
      unit->Fields.set(28, u.factions);
      ws.units.add(u.name, std::move(unit));
    }
  }
};

// The index of a bulk target by its label; a missing label fails the test but returns 0 so the
// test can go on.
std::size_t choice(const char* label) {
  const auto& choices = BulkTargetChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].label == label) return i;
  ADD_FAILURE() << label;
  return 0;
}

}  // namespace

TEST(BulkEdit, TargetSetsAsTheListShowsThem) {
  Roster r;
  TypeFaction(r.ws, "VALDRIC");
  // Charge 5 to 5, no projectile, infantry: this matches rows 1, 2 and 3, whose charge is 5, and
  // not rows 0 and 4, whose charge is 1.
  TypeFilter(r.ws, "Charge 5,5/5,0/9,0/9,0/9,NONE,INFANTRY");
  SelectUnit(r.ws, 3);
  r.ws.listSelection = {0, 3, 4};  // Ctrl and Shift in the list

  EXPECT_EQ(BulkRows(r.ws, BulkUnits::Selection), (std::vector<std::size_t>{0, 3, 4}));
  EXPECT_EQ(BulkRows(r.ws, BulkUnits::Marked), (std::vector<std::size_t>{1, 2, 3}));
  // The faction's shield or the all-factions shield; "NO_FACTION" wins over both.
  EXPECT_EQ(BulkRows(r.ws, BulkUnits::Faction), (std::vector<std::size_t>{0, 1, 4}));
  EXPECT_EQ(BulkUnitsCaption(r.ws, BulkUnits::Faction), "Юниты фракции VALDRIC (3 юнита)");
  r.ws.listSelection = {0, 4};  // chosen before the list changed: no longer holds the selected row
  EXPECT_EQ(BulkRows(r.ws, BulkUnits::Selection), std::vector<std::size_t>{3});
  EXPECT_EQ(BulkUnitsCaption(r.ws, BulkUnits::Selection), "Выбранные в списке (1 юнит)");
}

TEST(BulkEdit, PreviewThenOneStep) {
  Roster r;
  TypeFilter(r.ws, "Charge 5,5/5,0/9,0/9,0/9,NONE,INFANTRY");
  SelectUnit(r.ws, 1);
  BulkEditState state;
  state.units = BulkUnits::Marked;
  // Scaling by 1.5 gives 200 → 300 for row 1 and 300 → 450 for row 2; row 3's "x" is skipped.
  state.target = choice("Стоимость (поле 2)");
  state.op = BulkOp::Scale;
  state.operand = "1.5";
  BulkPreview preview = PreviewBulkEdit(r.ws, state);
  ASSERT_EQ(preview.problem, "");
  ASSERT_EQ(preview.plan.lines.size(), 3u);
  EXPECT_EQ(preview.plan.lines[0].newValue, "300");
  EXPECT_EQ(preview.plan.lines[1].newValue, "450");
  EXPECT_NE(preview.plan.lines[2].skipped.find("не число"), std::string::npos);

  state.op = BulkOp::Add;  // a fraction cannot be added to a whole-number field
  EXPECT_NE(PreviewBulkEdit(r.ws, state).problem.find("только целое"), std::string::npos);
  // A refused operand applies nothing and changes no unit.
  EXPECT_EQ(ApplyBulkEdit(r.ws, state), 0u);
  state.op = BulkOp::Scale;
  state.operand = "1";  // nothing would change
  EXPECT_EQ(PreviewBulkEdit(r.ws, state).problem, "Ни один юнит не изменится.");

  state.target = choice("Параметр CHARGE_BONUS (Бонус удара)");
  state.op = BulkOp::Add;
  state.operand = "-2";
  // CHARGE_BONUS 5 - 2 = 3 on each of the three marked rows, applied as one undoable step.
  ASSERT_EQ(ApplyBulkEdit(r.ws, state), 3u);
  EXPECT_EQ(r.ws.units.row(2).unit->field(21), params(3));
  for (std::size_t i = 0; i < fieldControls().size(); ++i)  // the editor shows the selected unit's new value
    if (fieldControls()[i].field == 21) {
      EXPECT_EQ(r.ws.editor.controls[i].text, params(3));
    }
  EXPECT_EQ(r.ws.commands.undoText, "Отменить: CHARGE_BONUS + -2 — 3 юнита");
  ASSERT_TRUE(UndoEdit(r.ws));
  // One undo returns all three rows to charge 5.
  for (int i : {1, 2, 3}) EXPECT_EQ(r.ws.units.row(static_cast<std::size_t>(i)).unit->field(21), params(5)) << i;
}

}  // namespace vh
