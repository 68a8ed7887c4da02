#include <gtest/gtest.h>

#include <functional>

#include "editing/checklist.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

using Names = std::vector<std::string>;

class ScriptedCheckList : public CheckListDialog {
 public:
  // Each opening runs the next step; without one the user presses OK unchanged.
  std::deque<std::function<bool(CheckListModel&)>> steps;
  std::vector<CheckListModel> shown;
  bool showModal() override {
    shown.push_back(model);
    if (steps.empty()) return true;
    auto step = steps.front();
    steps.pop_front();
    return step(model);
  }
};

std::vector<std::string> tickedNames(const CheckListModel& m) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m.names.size(); ++i)
    if (m.ticked[i]) out.push_back(m.names[i]);
  return out;
}

struct Fixture {
  test::ScriptedDialogs dialogs;
  Workspace ws{dialogs};
  ScriptedCheckList dlg;
  Fixture() {
    ws.settings.factions = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "OSSMARK", "KETHRAN"};
    ws.settings.buildings = {"BARRACKS", "FORGE", "CHAPEL"};
    auto u = std::make_unique<TVRHUnit>();
    u->Fields.assign(52, "");
    u->Fields.set(0, "Marrow_Levy");
    ws.units.add("Marrow_Levy", std::move(u));
    ws.units.select(0);
  }
  TVRHUnit& unit() { return *ws.units.row(0).unit; }
  bool click(const char* button) { return ListEditorClick(ws, *findListEditorButton(button), &dlg); }
};

}  // namespace

TEST(CheckList, Tokens) {
  struct Case {
    const char* value;
    Names tokens;
  } cases[] = {
      {"", {}},
      {"VALDRIC", {"VALDRIC"}},
      {"\"VALDRIC, OSSMARK\"", {"VALDRIC", "OSSMARK"}},
      {"A1 22 x", {"A1", "22"}},                       // single characters dropped
      {"[a]^_`z{bc}", {"[a]^_`z", "bc"}},              // "[\]^_`" belong to names; braces do not
      {"KETHRAN(1), OSSMARK(12)", {"KETHRAN", "OSSMARK", "12"}},
      {"NEW-ORDER.X", {"NEW", "ORDER"}},
      {"\xc2\xc0LDRIC", {"LDRIC"}},                     // Cyrillic letters separate
  };
  for (const Case& c : cases) EXPECT_EQ(NameTokens(c.value), c.tokens) << c.value;
}

TEST(CheckList, TicksAndValueFormat) {
  Names offered = {"VALDRIC", "OSSMARK", "KETHRAN", "NEW ORDER", "SUL-IME", "valdric"};
  CheckListModel m;
  m.open(offered, "\"KETHRAN(1), VALDRIC, NEW ORDER, SUL-IME\"");
  // List order, exact letter case; names with a blank or hyphen never tick.
  EXPECT_EQ(tickedNames(m), (Names{"VALDRIC", "KETHRAN"}));
  EXPECT_EQ(m.value(), "\"VALDRIC, KETHRAN\"");  // the parameter "(1)" is not kept
  m.open(offered, "kethran");
  EXPECT_TRUE(tickedNames(m).empty());
  m.open(offered, "");
  EXPECT_EQ(m.value(), "");
  m.ticked[1] = true;
  EXPECT_EQ(m.value(), "OSSMARK");
}

TEST(CheckList, BuildingBraces) {
  EXPECT_EQ(WithBuildingBraces(""), "{}");
  EXPECT_EQ(WithBuildingBraces("FORGE"), "{FORGE}");
  EXPECT_EQ(WithBuildingBraces("\"BARRACKS, FORGE\""), "\"{BARRACKS, FORGE}\"");

  Fixture f;
  f.unit().Fields.set(16, "{FORGE}");
  EXPECT_FALSE(f.click("SpeedButton5"));  // FORGE ticked, OK: the same {FORGE}
  EXPECT_EQ(tickedNames(f.dlg.shown.back()), (Names{"FORGE"}));
  EXPECT_FALSE(f.unit().Modified);
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {true, true, false};
    return true;
  });
  EXPECT_TRUE(f.click("SpeedButton5"));
  EXPECT_EQ(f.unit().field(16), "\"{BARRACKS, FORGE}\"");
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {false, false, false};
    return true;
  });
  EXPECT_TRUE(f.click("SpeedButton5"));
  EXPECT_EQ(f.unit().field(16), "{}");
}

TEST(CheckList, RoyalFactionsRefuseFactionLabels) {
  Fixture f;
  f.unit().Fields.set(27, "VALDRIC");
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {false, true, false, false, false};  // ALL_FACTIONS
    return true;
  });
  EXPECT_FALSE(f.click("SpeedButton8"));
  EXPECT_EQ(f.unit().field(27), "VALDRIC");
  EXPECT_FALSE(f.unit().Modified);
  ASSERT_EQ(f.dialogs.texts(MessageKind::Information).size(), 1u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Information)[0],
            "Поле \"Королевские фракции\" оставлено без изменений: значение ALL_FACTIONS содержит \"FACTION\", "
            "а такие названия в этом поле не допускаются.");

  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {false, false, true, true, false};
    return true;
  });
  EXPECT_TRUE(f.click("SpeedButton8"));
  EXPECT_EQ(f.unit().field(27), "\"VALDRIC, OSSMARK\"");
  // The same labels go into field 28 without the rule.
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {false, true, false, false, false};
    return true;
  });
  EXPECT_TRUE(f.click("SpeedButton9"));
  EXPECT_EQ(f.unit().field(28), "ALL_FACTIONS");
}

TEST(CheckList, NamesTheListLacksAreDroppedOnlyAfterAsking) {
  Fixture f;
  f.unit().Fields.set(11, "\"TARRENHOLM, VALDRIC, SULIME\"");
  // First OK: the question is answered No and the dialog comes back with the ticks
  // as the user left them; the second OK is answered Yes.
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked[3] = true;  // OSSMARK
    return true;
  });
  f.dialogs.answers = {Answer::No, Answer::Yes};
  EXPECT_TRUE(f.click("SpeedButton2"));
  ASSERT_EQ(f.dlg.shown.size(), 2u);
  EXPECT_EQ(tickedNames(f.dlg.shown[1]), (Names{"VALDRIC", "OSSMARK"}));
  ASSERT_EQ(f.dialogs.texts(MessageKind::Confirmation).size(), 2u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Confirmation)[0],
            "Этих названий нет в списке, они будут удалены из поля:\r\nTARRENHOLM, SULIME\r\nПродолжить?");
  EXPECT_EQ(f.unit().field(11), "\"VALDRIC, OSSMARK\"");

  // Cancel after No keeps the field whole.
  f.unit().Fields.set(11, "\"TARRENHOLM, VALDRIC\"");
  f.dlg.steps = {[](CheckListModel&) { return true; }, [](CheckListModel&) { return false; }};
  f.dialogs.answers = {Answer::No};
  EXPECT_FALSE(f.click("SpeedButton2"));
  EXPECT_EQ(f.unit().field(11), "\"TARRENHOLM, VALDRIC\"");

  // Nothing to drop: no question.
  f.dialogs.shown.clear();
  f.unit().Fields.set(11, "\"OSSMARK, VALDRIC\"");
  EXPECT_TRUE(f.click("SpeedButton2"));  // reordered into list order
  EXPECT_EQ(f.unit().field(11), "\"VALDRIC, OSSMARK\"");
  EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(CheckList, EmptyListErasesTheField) {
  Fixture f;
  f.unit().Fields.set(12, "GREYCOAST");
  f.dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(f.click("SpeedButton3"));
  EXPECT_TRUE(f.dlg.shown.back().names.empty());
  EXPECT_EQ(f.unit().field(12), "");
}

TEST(ListEditors, ButtonTable) {
  EXPECT_EQ(listEditorButtons().size(), 12u);
  for (int n = 1; n <= 13; ++n) {
    std::string name = "SpeedButton" + std::to_string(n);
    EXPECT_EQ(findListEditorButton(name) == nullptr, n == 7) << name;
  }
  EXPECT_EQ(findListEditorButton("SpeedButton10")->field, 29);
  EXPECT_EQ(findListEditorButton("SpeedButton6")->hint, nullptr);
}

TEST(ListEditors, LineEditorTakesTheFirstLineResult) {
  Fixture f;
  f.unit().Fields.set(44, "OLD VALUE");
  f.dialogs.lineEdits = {std::nullopt, std::string("NEW VALUE")};
  EXPECT_FALSE(f.click("SpeedButton12"));  // Cancel
  EXPECT_EQ(f.unit().field(44), "OLD VALUE");
  EXPECT_TRUE(f.click("SpeedButton12"));
  EXPECT_EQ(f.dialogs.editedLines, (Names{"OLD VALUE", "OLD VALUE"}));
  EXPECT_EQ(f.unit().field(44), "NEW VALUE");
  EXPECT_TRUE(f.unit().Modified);

  // A unit that ends before the field opens no editor.
  f.unit().Fields.assign(20, "");
  f.dialogs.lineEdits = {std::string("X")};
  EXPECT_FALSE(f.click("SpeedButton12"));
  EXPECT_FALSE(f.click("SpeedButton8"));
  EXPECT_EQ(f.dialogs.editedLines.size(), 2u);
  EXPECT_TRUE(f.dlg.shown.empty());
}

}  // namespace vh
