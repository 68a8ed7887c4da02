/*
 * Exercises the list-editing buttons beside the unit editor's fields by scripting both the
 * check-list dialog and the message and line-editor dialogs, then checking the field they leave
 * behind. A click looks the button up by name and hands it, the workspace and the scripted check
 * list to ListEditorClick. Each opening of the check list first records a copy of its model and
 * then runs the next queued step, which may change ticks and returns OK or Cancel. Queued answers
 * and line results are consumed in order, so a test must queue them in the order the code asks for
 * them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editing/checklist.h"
#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

using Names = std::vector<std::string>;

class ScriptedCheckList : public CheckListDialog {
 public:
  // Each opening runs the next step; without one the user presses OK unchanged.
  std::deque<std::function<bool(CheckListModel&)>> steps;
  // One copy per opening, in order, so a test can check what each opening offered and how it was
  // ticked before that opening's step ran.
  std::vector<CheckListModel> shown;
  bool showModal() override {
    // The copy is taken before the step, so it shows the ticks the code set from the field's
    // value, not the user's changes.
    shown.push_back(model);
    if (steps.empty()) return true;
    auto step = steps.front();
    steps.pop_front();
    // The step's result is the dialog's result: true stands for OK and false for Cancel.
    return step(model);
  }
};

// Ticked names in list order; it reads ticked by the index of names, so both vectors are expected
// to be the same length.
std::vector<std::string> tickedNames(const CheckListModel& m) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < m.names.size(); ++i)
    if (m.ticked[i]) out.push_back(m.names[i]);
  return out;
}

// One unit with 52 empty fields except its name, already selected, so a click edits that unit's
// fields.
struct Fixture {
  test::ScriptedDialogs dialogs;
  Workspace ws{dialogs};
  ScriptedCheckList dlg;
  Fixture() {
    // The two FACTION labels come first on purpose: the royal-factions tests tick them by position
    // 0 and 1.
    ws.settings.factions = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "OSSMARK", "KETHRAN"};
    ws.settings.buildings = {"BARRACKS", "FORGE", "CHAPEL"};
    auto u = std::make_unique<TVRHUnit>();
    u->Fields.assign(52, "");
    u->Fields.set(0, "Marrow_Levy");
    ws.units.add("Marrow_Levy", std::move(u));
    ws.units.select(0);
  }
  TVRHUnit& unit() { return *ws.units.row(0).unit; }
  // The button name must be one the button table knows, because the looked-up pointer is
  // dereferenced without a check.
  bool click(const char* button) { return ListEditorClick(ws, *findListEditorButton(button), &dlg); }
};

}  // namespace

// NameTokens keeps runs of name characters at least two long; the Cyrillic bytes in the last case
// act as separators, so only the Latin run after them survives.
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

// The offered list holds "valdric" in lower case as well, so the upper-case value ticks only the
// upper-case entry.
TEST(CheckList, TicksAndValueFormat) {
  Names offered = {"VALDRIC", "OSSMARK", "KETHRAN", "NEW ORDER", "SUL-IME", "valdric"};
  CheckListModel m;
  m.open(offered, "\"KETHRAN(1), VALDRIC, NEW ORDER, SUL-IME\"");
  // List order, exact letter case; names with a blank or hyphen never tick.
  EXPECT_EQ(tickedNames(m), (Names{"VALDRIC", "KETHRAN"}));
  EXPECT_EQ(m.value(), "\"VALDRIC, KETHRAN\"");  // the parameter "(1)" is not kept
  // A lower-case value ticks nothing, since matching is by exact case.
  m.open(offered, "kethran");
  EXPECT_TRUE(tickedNames(m).empty());
  m.open(offered, "");
  EXPECT_EQ(m.value(), "");
  // With one name ticked the value is written bare; only two or more names get the surrounding
  // quotes.
  m.ticked[1] = true;
  EXPECT_EQ(m.value(), "OSSMARK");
}

TEST(CheckList, BuildingBraces) {
  // An empty value still gets braces, so a building field is never left blank by this helper.
  EXPECT_EQ(WithBuildingBraces(""), "{}");
  EXPECT_EQ(WithBuildingBraces("FORGE"), "{FORGE}");
  EXPECT_EQ(WithBuildingBraces("\"BARRACKS, FORGE\""), "\"{BARRACKS, FORGE}\"");

  Fixture f;
  f.unit().Fields.set(16, "{FORGE}");
  EXPECT_FALSE(f.click("SpeedButton5"));  // FORGE ticked, OK: the same {FORGE}
  EXPECT_EQ(tickedNames(f.dlg.shown.back()), (Names{"FORGE"}));
  EXPECT_FALSE(f.unit().Modified);
  // Steps assign the whole ticked vector; its three entries follow the fixture's building list,
  // BARRACKS, FORGE, CHAPEL.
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
    // Five entries match the fixture's faction list; position 1 is ALL_FACTIONS, whose name
    // contains FACTION.
    m.ticked = {false, true, false, false, false};  // ALL_FACTIONS
    return true;
  });
  // The refusal returns false and leaves the unit unmodified, with exactly one information message
  // naming the refused label.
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
  // OK on a field that already holds such a label refuses no change: nothing is said.
  f.dialogs.shown.clear();
  // With no step queued the user presses OK unchanged, so the value stays NO_FACTION and the rule
  // has nothing to refuse.
  f.unit().Fields.set(27, "NO_FACTION");
  EXPECT_FALSE(f.click("SpeedButton8"));
  EXPECT_EQ(f.unit().field(27), "NO_FACTION");
  EXPECT_TRUE(f.dialogs.shown.empty());
  // The same labels go into field 28 without the rule.
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked = {false, true, false, false, false};
    return true;
  });
  EXPECT_TRUE(f.click("SpeedButton9"));
  EXPECT_EQ(f.unit().field(28), "ALL_FACTIONS");
}

// Field 11 holds two names absent from the faction list; OK would drop them, so the code asks
// first.
TEST(CheckList, NamesTheListLacksAreDroppedOnlyAfterAsking) {
  Fixture f;
  f.unit().Fields.set(11, "\"TARRENHOLM, VALDRIC, SULIME\"");
  // First OK: the question is answered No and the dialog comes back with the ticks
  // as the user left them; the second OK is answered Yes.
  f.dlg.steps.push_back([](CheckListModel& m) {
    m.ticked[3] = true;  // OSSMARK
    return true;
  });
  // The first answer No sends the user back to the dialog; the second opening has no step, so it
  // is OK unchanged and the Yes then lets the drop go ahead.
  f.dialogs.answers = {Answer::No, Answer::Yes};
  EXPECT_TRUE(f.click("SpeedButton2"));
  // Two openings prove No reopened the dialog instead of ending the click.
  ASSERT_EQ(f.dlg.shown.size(), 2u);
  EXPECT_EQ(tickedNames(f.dlg.shown[1]), (Names{"VALDRIC", "OSSMARK"}));
  ASSERT_EQ(f.dialogs.texts(MessageKind::Confirmation).size(), 2u);
  EXPECT_EQ(f.dialogs.texts(MessageKind::Confirmation)[0],
            "Этих названий нет среди отмеченных в списке, они будут удалены из поля:\r\nTARRENHOLM, SULIME\r\n"
            "Продолжить?");
  EXPECT_EQ(f.unit().field(11), "\"VALDRIC, OSSMARK\"");

  // Cancel after No keeps the field whole.
  f.unit().Fields.set(11, "\"TARRENHOLM, VALDRIC\"");
  // The first step keeps the ticks and presses OK, the No reopens the dialog, and the second step
  // cancels, which ends the click with no change.
  f.dlg.steps = {[](CheckListModel&) { return true; }, [](CheckListModel&) { return false; }};
  f.dialogs.answers = {Answer::No};
  EXPECT_FALSE(f.click("SpeedButton2"));
  EXPECT_EQ(f.unit().field(11), "\"TARRENHOLM, VALDRIC\"");

  // Nothing to drop: no question.
  f.dialogs.shown.clear();
  f.unit().Fields.set(11, "\"OSSMARK, VALDRIC\"");
  // A change of order alone still counts as a change, so the click reports true without asking.
  EXPECT_TRUE(f.click("SpeedButton2"));  // reordered into list order
  EXPECT_EQ(f.unit().field(11), "\"VALDRIC, OSSMARK\"");
  EXPECT_TRUE(f.dialogs.shown.empty());
}

// The question before OK names exactly the labels that OK takes out of the field and
// the user did not untick: never a piece of a label, never a label it keeps.
TEST(CheckList, TheQuestionNamesWhatOkRemoves) {
  using Step = std::function<bool(CheckListModel&)>;
  // Steps are built as values so each case can carry its own user action; the tick and untick
  // helpers act on every list entry with that exact name.
  const Step unchanged = [](CheckListModel&) { return true; };
  auto untick = [](const char* name) {
    return Step([name](CheckListModel& m) {
      for (std::size_t i = 0; i < m.names.size(); ++i)
        if (m.names[i] == name) m.ticked[i] = false;
      return true;
    });
  };
  auto tick = [](const char* name) {
    return Step([name](CheckListModel& m) {
      for (std::size_t i = 0; i < m.names.size(); ++i)
        if (m.names[i] == name) m.ticked[i] = true;
      return true;
    });
  };
  // The list holds a name with a blank and one with a hyphen, which tokenising never ticks, and
  // KETHRAN_FREE for the parameter cases.
  const Names factions = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "KETHRAN_FREE", "NEW ORDER", "SUL-IME"};
  struct Case {
    const char* what;
    const char* button;
    std::string value;
    Step step;
    Names lost;
    std::string field;  // afterwards
  } cases[] = {
      {"a parameter is part of its label", "SpeedButton2", "\"KETHRAN_FREE(12), VALDRIC\"", unchanged,
       {"KETHRAN_FREE(12)"}, "\"VALDRIC, KETHRAN_FREE\""},
      {"a listed name with a blank never ticks", "SpeedButton2", "\"NEW ORDER, VALDRIC\"", unchanged, {"NEW ORDER"},
       "VALDRIC"},
      {"ticked by hand it stays", "SpeedButton2", "\"NEW ORDER, VALDRIC\"", tick("NEW ORDER"), {},
       "\"VALDRIC, NEW ORDER\""},
      {"a hyphen", "SpeedButton9", "SUL-IME", unchanged, {"SUL-IME"}, ""},
      {"Cyrillic letters", "SpeedButton9", "\"\xc2\xc0\xcb\xc4\xd0\xc8\xca, VALDRIC\"", unchanged,
       {"\xc2\xc0\xcb\xc4\xd0\xc8\xca"}, "VALDRIC"},
      {"other letter case", "SpeedButton9", "valdric", unchanged, {"valdric"}, ""},
      {"unticked on purpose", "SpeedButton2", "\"VALDRIC, KETHRAN_FREE\"", untick("VALDRIC"), {}, "KETHRAN_FREE"},
      {"unticked with its parameter", "SpeedButton2", "KETHRAN_FREE(1)", untick("KETHRAN_FREE"), {}, ""},
      {"reordered only", "SpeedButton2", "\"KETHRAN_FREE, VALDRIC\"", unchanged, {}, "\"VALDRIC, KETHRAN_FREE\""},
      {"braces of the building field", "SpeedButton5", "{FORGE}", unchanged, {}, "{FORGE}"},
      {"a building the list lacks", "SpeedButton5", "\"{BARRACKS, TAVERN}\"", unchanged, {"TAVERN"}, "{BARRACKS}"},
      {"a refused value loses nothing", "SpeedButton8", "\"VALDRIC, TARRENHOLM\"", tick("ALL_FACTIONS"), {},
       "\"VALDRIC, TARRENHOLM\""},
  };
  // A fresh fixture per case keeps answers, steps and recorded dialogs from leaking between cases.
  for (const Case& c : cases) {
    Fixture f;
    f.ws.settings.factions = factions;
    const ListEditorButton& button = *findListEditorButton(c.button);
    f.unit().Fields.set(static_cast<std::size_t>(button.field), c.value);
    f.dlg.steps.push_back(c.step);
    // Yes is queued for every case; where no question is asked it is simply never used.
    f.dialogs.answers = {Answer::Yes};
    f.click(c.button);
    Names asked = f.dialogs.texts(MessageKind::Confirmation);
    Names expected;
    if (!c.lost.empty()) {
      std::string list;
      // Labels are stored as file text, so they are converted before being placed in the expected
      // question, which is compared as UTF-8.
      for (const std::string& l : c.lost) list += (list.empty() ? "" : ", ") + cp1251ToUtf8(l);
      expected.push_back("Этих названий нет среди отмеченных в списке, они будут удалены из поля:\r\n" + list +
                         "\r\nПродолжить?");
    }
    EXPECT_EQ(asked, expected) << c.what;
    EXPECT_EQ(f.unit().field(static_cast<std::size_t>(button.field)), c.field) << c.what;
  }
}

TEST(CheckList, ValueLabels) {
  // ValueLabels splits on commas after stripping the outer quotes and braces; empty pieces and
  // surrounding blanks are dropped, but a parameter stays part of its label.
  EXPECT_EQ(ValueLabels(""), Names{});
  EXPECT_EQ(ValueLabels("{}"), Names{});
  EXPECT_EQ(ValueLabels("KETHRAN(1)"), Names{"KETHRAN(1)"});
  EXPECT_EQ(ValueLabels("\"{A, B C}\""), (Names{"A", "B C"}));
  EXPECT_EQ(ValueLabels("\"A,,  B \""), (Names{"A", "B"}));
}

TEST(CheckList, EmptyListErasesTheField) {
  Fixture f;
  f.unit().Fields.set(12, "GREYCOAST");
  // The fixture sets no provinces, so the dialog opens with an empty list and GREYCOAST becomes a
  // label to drop; the Yes lets it go.
  f.dialogs.answers = {Answer::Yes};
  EXPECT_TRUE(f.click("SpeedButton3"));
  EXPECT_TRUE(f.dlg.shown.back().names.empty());
  EXPECT_EQ(f.unit().field(12), "");
}

// Each small button edits its own field and no other: a check-list button offers its
// settings list and stores the last name ticked, a line-editor button hands the field's
// text to the line editor and stores the line that comes back. The button beside the
// parameter string (SpeedButton7) opens the parameters dialog instead.
TEST(ListEditors, EachButtonEditsItsOwnField) {
  // Small lists whose last entries differ, so the stored value shows which list the button
  // offered.
  const Names provinces = {"GREYCOAST", "DUNMARCH"}, specialities = {"SHOCK", "GARRISON"};
  const Names factions = {"NO_FACTION", "ALL_FACTIONS", "VALDRIC", "OSSMARK", "KETHRAN"};
  const Names buildings = {"BARRACKS", "FORGE", "CHAPEL"};
  struct Case {
    const char* button;
    int field;
    const Names* offered;  // nullptr: the line editor
    std::string stored;
  } cases[] = {
      {"SpeedButton2", 11, &factions, "KETHRAN"},     {"SpeedButton8", 27, &factions, "KETHRAN"},
      {"SpeedButton9", 28, &factions, "KETHRAN"},     {"SpeedButton3", 12, &provinces, "DUNMARCH"},
      {"SpeedButton10", 29, &provinces, "DUNMARCH"},  {"SpeedButton5", 16, &buildings, "{CHAPEL}"},
      {"SpeedButton6", 17, &specialities, "GARRISON"}, {"SpeedButton1", 10, nullptr, "NEW"},
      {"SpeedButton4", 14, nullptr, "NEW"},           {"SpeedButton11", 26, nullptr, "NEW"},
      {"SpeedButton12", 44, nullptr, "NEW"},          {"SpeedButton13", 45, nullptr, "NEW"},
  };
  EXPECT_EQ(findListEditorButton("SpeedButton7"), nullptr);
  for (const Case& c : cases) {
    Fixture f;
    f.ws.settings.provinces = provinces;
    f.ws.settings.specialities = specialities;
    // Field 0 keeps the unit's name; every other field gets a distinct text so that any write to
    // the wrong field shows up.
    for (std::size_t i = 1; i < 52; ++i) f.unit().Fields.set(i, "F" + std::to_string(i));
    f.dlg.steps.push_back([](CheckListModel& m) {
      m.ticked.assign(m.names.size(), false);
      // Ticking only the last name makes the expected stored value that list's last entry, for
      // example CHAPEL, written {CHAPEL} for buildings.
      m.ticked.back() = true;
      return true;
    });
    // One line result is queued; check-list buttons must leave it unused, which the empty
    // editedLines check confirms.
    f.dialogs.answers = {Answer::Yes};  // "F<n>" is no name of the list
    f.dialogs.lineEdits = {std::string("NEW")};
    EXPECT_TRUE(f.click(c.button)) << c.button;
    if (c.offered) {
      ASSERT_EQ(f.dlg.shown.size(), 1u) << c.button;
      EXPECT_EQ(f.dlg.shown[0].names, *c.offered) << c.button;
      EXPECT_TRUE(f.dialogs.editedLines.empty()) << c.button;
    } else {
      EXPECT_TRUE(f.dlg.shown.empty()) << c.button;
      EXPECT_EQ(f.dialogs.editedLines, Names{"F" + std::to_string(c.field)}) << c.button;
    }
    // Every field but the button's own must keep its F<n> text, proving the button writes exactly
    // one field.
    for (std::size_t i = 1; i < 52; ++i)
      EXPECT_EQ(f.unit().field(i), static_cast<int>(i) == c.field ? c.stored : "F" + std::to_string(i))
          << c.button << " field " << i;
  }
}

TEST(ListEditors, LineEditorTakesTheFirstLineResult) {
  Fixture f;
  f.unit().Fields.set(44, "OLD VALUE");
  // Line results are consumed in order: nullopt plays Cancel on the first click, the string the
  // second click's result.
  f.dialogs.lineEdits = {std::nullopt, std::string("NEW VALUE")};
  EXPECT_FALSE(f.click("SpeedButton12"));  // Cancel
  EXPECT_EQ(f.unit().field(44), "OLD VALUE");
  EXPECT_TRUE(f.click("SpeedButton12"));
  // The line editor is handed the field's current text each time, and the cancelled first click
  // left it unchanged.
  EXPECT_EQ(f.dialogs.editedLines, (Names{"OLD VALUE", "OLD VALUE"}));
  EXPECT_EQ(f.unit().field(44), "NEW VALUE");
  EXPECT_TRUE(f.unit().Modified);

  // A unit that ends before the field opens no editor.
  f.unit().Fields.assign(20, "");
  f.dialogs.lineEdits = {std::string("X")};
  // Field 27 is also past the end of the 20-field list, so the check-list button opens nothing
  // either.
  EXPECT_FALSE(f.click("SpeedButton12"));
  EXPECT_FALSE(f.click("SpeedButton8"));
  // Still only the two earlier line edits and no check-list opening, so neither short-unit click
  // reached a dialog.
  EXPECT_EQ(f.dialogs.editedLines.size(), 2u);
  EXPECT_TRUE(f.dlg.shown.empty());
}

}  // namespace vh
