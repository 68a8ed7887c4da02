// One edit over many units: the exact decimal arithmetic, the parameter value changed
// in place, the units skipped and why, and the operations refused before any unit is
// looked at.
#include <gtest/gtest.h>

#include "app/window.h"
#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "editing/bulk.h"
#include "editing/decimal.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

const std::string kParams = "\"HEIGHT( 180 ), XMELEE_BONUS( 9 ), MELEE_BONUS( 5 ), SCALE(1.5), AMMO( abc ), RADIUS(  )\"";

struct OneUnit {
  test::ScriptedDialogs dialogs;
  MainWindow ws{dialogs};
  OneUnit() {
    auto u = std::make_unique<TVRHUnit>();
    u->Fields.assign(52, "");
    u->Fields.set(0, "Solo");
    u->Fields.set(21, kParams);
    ws.units.add("Solo", std::move(u));
  }
  BulkLine plan(const BulkOperation& op) {
    EXPECT_EQ(BulkOperationProblem(op), "");
    BulkPlan p = PlanBulkEdit(ws, {0}, op);
    EXPECT_EQ(p.lines.size(), 1u);
    return p.lines.empty() ? BulkLine{} : p.lines[0];
  }
};

}  // namespace

TEST(Bulk, Arithmetic) {
  struct Case {
    int field;        // -1: the parameter key below
    const char* key;
    const char* old;  // the field's text (for a key: set into the string's value)
    BulkOp op;
    const char* operand;
    const char* result;   // the new value, or "" when skipped
    const char* skipped;  // a part of the reason
  } cases[] = {
      {39, "", "1.5", BulkOp::Add, "1", "2.5", ""},
      {39, "", "2", BulkOp::Add, "0.25", "2.25", ""},
      {39, "", "0.5", BulkOp::Add, "-0.5", "0", ""},
      {39, "", "-0.5", BulkOp::Add, "0.5", "0", ""},  // "-0" is written "0"
      {39, "", "-1.25", BulkOp::Add, "-0.75", "-2", ""},
      {2, "", "7", BulkOp::Scale, "1.5", "11", ""},  // 10.5 rounds to 11
      {2, "", "-7", BulkOp::Scale, "1.5", "-11", ""},  // half away from zero
      {2, "", "7.5", BulkOp::Scale, "1", "8", ""},  // a whole-number field rounds to a whole number
      {2, "", "100", BulkOp::Add, "-125", "-25", ""},
      {39, "", "0.25", BulkOp::Scale, "3", "0.75", ""},
      {39, "", "1.5", BulkOp::Scale, "1.5", "2.3", ""},
      {39, "", "-1.5", BulkOp::Scale, "1.5", "-2.3", ""},
      {39, "", "0.5", BulkOp::Scale, "0.04", "0", ""},  // 0.02 to one place
      {39, "", "1.50", BulkOp::Scale, "2", "3", ""},  // 3.00: trailing zeros dropped
      {39, "", "12345678901234567890.1", BulkOp::Add, "0.9", "12345678901234567891", ""},
      {39, "", "1234567890123456789.5", BulkOp::Scale, "0.5", "617283945061728394.8", ""},  // past 64 bits
      {39, "", "0.05", BulkOp::Scale, "0.1", "0.01", ""},  // 0.005 to two places
      {-1, "MELEE_BONUS", "5", BulkOp::Scale, "1.1", "6", ""},  // 5.5
      {-1, "MELEE_BONUS", "4", BulkOp::Scale, "1.1", "", "не меняется"},  // 4.4 rounds back to 4
      {-1, "SCALE", "1.5", BulkOp::Add, "0.25", "1.75", ""},
      {39, "", "abc", BulkOp::Add, "1", "", "не число"},
      {39, "", "1,5", BulkOp::Add, "1", "", "не число"},
      {39, "", " 1", BulkOp::Add, "1", "", "не число"},
      {39, "", "", BulkOp::Scale, "2", "", "пустое"},
      {-1, "AMMO", "abc", BulkOp::Add, "1", "", "не число"},
      {-1, "RADIUS", "", BulkOp::Add, "1", "", "пустое"},
      {-1, "DEFENCE_BONUS", nullptr, BulkOp::Add, "1", "", "нет ключа DEFENCE_BONUS"},
      {-1, "RADIUS", "", BulkOp::Set, "40", "40", ""},
      {24, "", "TT_X", BulkOp::Set, "a\tb\r\nc", "a b  c", ""},  // the one field change's rule
      {24, "", "same", BulkOp::Set, "same", "", "не меняется"},
  };
  for (const Case& c : cases) {
    OneUnit u;
    BulkOperation op;
    op.op = c.op;
    op.operand = c.operand;
    if (c.field >= 0) {
      op.target = EditTarget::ofField(c.field);
      u.ws.units.row(0).unit->Fields.set(static_cast<std::size_t>(c.field), c.old);
    } else {
      op.target = EditTarget::ofParam(c.key);
      if (c.old) u.ws.units.row(0).unit->Fields.set(21, *WithParamValue(kParams, c.key, c.old));
    }
    const BulkLine line = u.plan(op);
    const std::string what = std::string(c.old ? c.old : "(none)") + " " + c.operand;
    if (*c.skipped) {
      EXPECT_NE(line.skipped.find(c.skipped), std::string::npos) << what << ": " << line.skipped;
      continue;
    }
    EXPECT_EQ(line.skipped, "") << what;
    EXPECT_EQ(line.newValue, c.result) << what;
    if (c.old) {
      EXPECT_EQ(line.oldValue, c.old) << what;
    }
  }
}

TEST(Bulk, AParameterChangesInPlaceAndNothingElse) {
  OneUnit u;
  BulkOperation op{EditTarget::ofParam("MELEE_BONUS"), BulkOp::Add, "2"};
  ASSERT_EQ(RunBulkEdit(u.ws, {0}, op), 1u);
  // The first occurrence of the key counts, as the game reads it, even inside a longer word.
  EXPECT_EQ(u.ws.units.row(0).unit->field(21),
            "\"HEIGHT( 180 ), XMELEE_BONUS( 11 ), MELEE_BONUS( 5 ), SCALE(1.5), AMMO( abc ), RADIUS(  )\"");
  EXPECT_TRUE(u.ws.units.row(0).unit->Modified);
  EXPECT_EQ(RowColumns(u.ws.units.row(0), '.')[1], "11");  // the row's columns follow the same look-up
}

TEST(Bulk, OperationsRefusedBeforeAnyUnit) {
  struct Case {
    EditTarget target;
    BulkOp op;
    const char* operand;
    const char* problem;  // a part of the message; "" when accepted
  } cases[] = {
      {EditTarget::ofField(2), BulkOp::Add, "10", ""},
      {EditTarget::ofField(2), BulkOp::Scale, "1.1", ""},
      {EditTarget::ofField(39), BulkOp::Add, "0.25", ""},
      {EditTarget::ofField(24), BulkOp::Set, "any text", ""},
      {EditTarget::ofParam("MELEE_BONUS"), BulkOp::Scale, "-2", ""},
      {EditTarget::ofField(2), BulkOp::Add, "1.5", "только целое"},
      {EditTarget::ofField(1), BulkOp::Add, "1", "не числовое"},
      {EditTarget::ofField(21), BulkOp::Scale, "2", "не числовое"},
      {EditTarget::ofField(2), BulkOp::Add, "ten", "Не число"},
      {EditTarget::ofField(2), BulkOp::Scale, "1.", "Не число"},
      {EditTarget::ofField(2), BulkOp::Scale, ".5", "Не число"},
      {EditTarget::ofField(2), BulkOp::Scale, "+2", "Не число"},
      {EditTarget::ofField(0), BulkOp::Set, "Same_Name", "Переименовать"},
      {EditTarget::ofField(52), BulkOp::Set, "x", "Нет поля 52"},
      {EditTarget::ofParam(""), BulkOp::Set, "1", "Не задан ключ"},
      {EditTarget::ofParam("MELEE BONUS"), BulkOp::Set, "1", "не может содержать"},
      {EditTarget::ofParam("MELEE_BONUS"), BulkOp::Set, "1 )", "разбили бы"},
      {EditTarget::ofParam("MELEE_BONUS"), BulkOp::Set, "\"1", "разбили бы"},
  };
  for (const Case& c : cases) {
    const std::string problem = BulkOperationProblem({c.target, c.op, c.operand});
    if (*c.problem)
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.operand << ": " << problem;
    else
      EXPECT_EQ(problem, "") << c.operand;
  }
}

}  // namespace vh
