#pragma once
// Two rosters side by side: this one (the workspace being edited) and another one, read
// into a workspace of its own and never written. Units are matched by caption, exactly;
// a caption borne by several rows matches them in order (the second row named X here with
// the second row named X there). Every difference is one line: a unit only here or only
// there, a field, one key of the parameter string, a companion text or the dead-page
// lines. Texts are file text (Windows-1251) unless said otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/workspace.h"

namespace vh {

enum class DiffKind : std::uint8_t { OnlyHere, OnlyThere, Field, Param, LongDescription, ScreenName, GroupName, DeadPages };

struct Difference {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  DiffKind kind = DiffKind::Field;
  std::size_t here = kNone;   // the unit's row here when compared (none for OnlyThere)
  UnitId hereId = 0;          // and its identity, which later edits of the list keep
  std::size_t there = kNone;  // its row in the other roster (none for OnlyHere)
  int field = -1;             // Field: the field number
  std::string key;            // Param: the key
  // The values on both sides: a missing field or key is empty; the dead-page lines are
  // joined by "|". Empty for OnlyHere and OnlyThere.
  std::string hereValue, thereValue;
};

// The companion texts that are compared. A companion file that either game folder lacks
// holds no texts to compare: its texts read as empty there, and every unit would show
// them as differing (and taking them over would blank this roster's texts).
struct ComparedTexts {
  bool descriptions = true;  // the long descriptions
  bool names = true;         // the screen and group names
  bool deadPages = true;     // the dead-page lines
};

struct Comparison {
  // In this order: the units of this roster in list order (each with its lines), then
  // the units only there in that roster's list order. Within a unit: the fields by
  // number, then the parameter keys (in the order of this unit's string, then the keys
  // only the other string has, in its order), then description, screen name, group name
  // and dead-page lines.
  std::vector<Difference> lines;
  std::size_t differingUnits = 0;  // units with at least one line, only here or there included
  std::size_t onlyHere = 0;
  std::size_t onlyThere = 0;
};

// Compares every unit of here with its match there. Field 21 is compared key by key
// when both strings read as parameters (ReadParamEntries): a key whose values differ, a
// key missing on one side, are lines of their own, and the order of the entries and the
// blanks around the values are no difference. Otherwise field 21 is one field.
// Companion texts only as texts says.
Comparison CompareRosters(const UnitList& here, const UnitList& there, ComparedTexts texts = {});

// The differences of one matched pair of units, in the order above.
void CompareUnits(const UnitRow& here, std::size_t hereRow, const UnitRow& there, std::size_t thereRow,
                  std::vector<Difference>& out, ComparedTexts texts = {});

// The row there that each row here matches (Difference::kNone for none), and the other
// way round.
struct RowMatches {
  std::vector<std::size_t> hereToThere, thereToHere;
};
RowMatches MatchRows(const UnitList& here, const UnitList& there);

// What differs, for a script: the field number ("7"), the parameter key, "description",
// "screen", "group" or "deadpage"; "" for a unit only on one side.
std::string DiffTarget(const Difference& d);
// What differs, for a user (UTF-8): the field's editor label ("Стоимость", "Поле 13"), the
// key, the label of the companion text; "Только здесь" and "Только там" for a unit.
std::string DiffLabel(const Difference& d);

// The kinds of line the comparison window filters by, with their captions (UTF-8).
enum class DiffFilter { All, Fields, Params, Texts, OnlyHere, OnlyThere };
struct DiffFilterChoice {
  DiffFilter filter;
  const char* caption;
};
const std::vector<DiffFilterChoice>& DiffFilterChoices();
bool ShownBy(DiffFilter filter, DiffKind kind);
// The unit filter: the caption holds the text (both file text), letter case ignored,
// Cyrillic included; an empty text shows every unit.
bool CaptionMatches(std::string_view caption, std::string_view text);

// The dead-page lines joined by "|", as a difference shows them.
std::string JoinedDeadPageLines(const std::vector<std::string>& lines);

}  // namespace vh
