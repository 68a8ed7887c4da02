// The parameter look-up and the rating of a unit. An input is a unit's fields joined by
// TAB; its field 21 is the parameter string. What follows a NUL byte is another unit's
// parameter string: when both read key by key, taking every key of the other one over
// leaves no difference, and undo gives the first string back.
#include <cmath>
#include <cstdlib>

#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "catalogue/workspace.h"
#include "compare/take.h"
#include "platform/numbers.h"
#include "support.h"

using namespace vh;
using namespace vh::fuzz;

namespace {

// Allowed are '-', the digits, and bytes 65 to 122, which covers 'A' to 'z' along with the six
// bytes between 'Z' and 'a'. Every looked-up value may hold only these.
bool keptCharacter(unsigned char c) { return c == '-' || (c >= '0' && c <= '9') || (c >= 65 && c <= 122); }

// Every entry is found by its key where it stands, in the string's order.
void checkEntries(std::string_view params) {
  // Only a string that reads as entries is checked. It must give at least one entry, in string
  // order, with no overlap and inside the string, each key found at its own begin and each value
  // span matching ParamValueSpan.
  const std::optional<std::vector<ParamEntry>> entries = ReadParamEntries(params);
  if (!entries) return;
  check(!entries->empty(), "a string reads as parameters with no entry");
  // after is the end of the previous entry, so each entry must start at or past it.
  std::size_t after = 0;
  for (const ParamEntry& e : *entries) {
    check(e.begin >= after && e.end > e.begin && e.end <= params.size(), "the entries overlap or leave the string");
    check(FindParamKey(params, e.key) == e.begin, "a key of an entry is found elsewhere");
    const std::optional<ParamSpan> span = ParamValueSpan(e.key, params);
    check(span && span->offset == e.value.offset && span->length == e.value.length, "an entry's value is not its key's");
    after = e.end;
  }
}

// Every field is "x" except the parameter string, so two such units can differ only there. The
// roster owns the unit, and the returned pointer stays valid while the workspace lives.
TVRHUnit* unitWith(Workspace& ws, std::string_view params) {
  auto unit = std::make_unique<TVRHUnit>();
  unit->Fields.assign(field::Count, "x");
  unit->Fields.set(field::Params, params);
  return ws.units.add("A", std::move(unit)).unit.get();
}

void takeEveryKey(std::string_view a, std::string_view b) {
  // A string holding TAB, CR or LF cannot be one field's text, so the pair is skipped.
  if (b.find_first_of(std::string_view("\t\r\n", 3)) != std::string_view::npos) return;  // not a field's text
  if (!ReadParamEntries(a) || !ReadParamEntries(b)) return;
  QuietDialogs dialogs;
  Workspace here(dialogs), there(dialogs);
  TVRHUnit* mine = unitWith(here, a);
  unitWith(there, b);
  const Comparison c = CompareRosters(here.units, there.units);
  // Since every other field is the same "x", any difference found must be a parameter one.
  for (const Difference& d : c.lines) check(d.kind == DiffKind::Param, "strings that read by key differ as a whole");
  const TakeOutcome out = TakeValues(here, there, c.lines);
  // A refusal is allowed only for a parameter line with one of the two listed reasons.
  for (const TakeOutcome::Refusal& r : out.refused)
    check(r.line.kind == DiffKind::Param && (r.reason.find("не может встать") != std::string::npos ||
                                              r.reason.find("не может уйти") != std::string::npos),
          "a key was refused: " + r.reason);
  const std::string taken(mine->field(field::Params));
  // With nothing refused, comparing again must find no difference. With a refusal, the partly
  // taken string must still read by key.
  if (out.refused.empty()) {
    const Comparison again = CompareRosters(here.units, there.units);
    check(again.lines.empty(), "taking every key leaves a difference", b, taken);
  } else {
    check(ReadParamEntries(taken).has_value(), "a refused take left a string that does not read by key", a, taken);
  }
  // Undo must restore the first string byte for byte.
  if (here.history.canUndo()) {
    here.history.undo(here);
    check(mine->field(field::Params) == a, "undo does not give the string back", a, mine->field(field::Params));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  TVRHUnit unit;
  unit.Fields = FieldList::split(text);

  // The empty key and "(" test the look-up on degenerate keys next to the real ones.
  const char* keys[] = {"CHARGE_BONUS", "MELEE_BONUS", "DEFENCE_BONUS", "ARMOUR_LEVEL", "HONOUR_LEVEL",
                        "PROJECTILE_TYPE", "", "("};
  for (const char* key : keys) {
    // Each key is looked up in field 21 and in the whole raw input.
    for (std::string_view params : {unit.field(field::Params), text}) {
      const std::string value = GetParamValue(key, params);
      // The key search must agree with a plain substring search, including npos when the key is
      // absent.
      check(FindParamKey(params, key) == params.find(key), std::string("the key search misses ") + key);
      if (params.find(key) == std::string_view::npos) check(value.empty(), "a missing key has a value");
      // A value changed in place: every other byte stays, the key still finds it, and
      // putting the old value back gives the string back.
      if (const std::optional<ParamSpan> span = ParamValueSpan(key, params)) {
        const std::string old(params.substr(span->offset, span->length));
        const std::optional<std::string> changed = WithParamValue(params, key, "12.5");
        // "12.5" is 4 bytes, so the tail moves to offset+4. For a value at offset 10 with length
        // 2, changed[14..] must equal params[12..], and the first 10 bytes must stay as they were.
        check(changed && changed->substr(0, span->offset) == params.substr(0, span->offset) &&
                  changed->substr(span->offset + 4) == params.substr(span->offset + span->length),
              std::string("a value of ") + key + " changed more than its place");
        const std::optional<ParamSpan> again = ParamValueSpan(key, *changed);
        check(again && again->offset == span->offset && again->length == 4, "the changed value is not found again");
        check(WithParamValue(*changed, key, old) == std::string(params), "the old value does not give the string back");
      }
      for (unsigned char c : value) check(keptCharacter(c), std::string("the value of ") + key + " keeps a character it drops");
    }
  }

  checkEntries(unit.field(field::Params));
  checkEntries(text);
  // Only the part before the first NUL supplies the first string, taken from its field 21, or
  // empty when it has fewer fields.
  const auto [first, second] = splitAtNul(text);
  if (!second.empty()) {
    checkEntries(second);
    const FieldList firstFields = FieldList::split(first);
    takeEveryKey(firstFields.size() > field::Params ? firstFields[field::Params] : std::string_view(), second);
  }

  // The rating and the columns are checked with both decimal separators.
  for (char sep : {'.', ','}) {
    const std::optional<float> rating = EfficiencyRating(unit, sep);
    if (rating) check(std::isfinite(*rating), "a rating is not a finite number");
    const std::vector<std::string> columns = UnitColumns(unit, sep);
    // Six columns are expected: the five kBonusKeys values in order, then the rating cell.
    check(columns.size() == 6, "a unit has other than six value columns");
    for (int i = 0; i < 5; ++i)
      check(columns[static_cast<std::size_t>(i)] == GetParamValue(kBonusKeys[i], unit.field(field::Params)),
            "a bonus column differs from its parameter");
    const std::string& shown = columns[5];
    // The rating cell is empty exactly when no rating exists. When present, it must parse back as
    // a finite number with the same separator.
    check(shown.empty() == !rating, "the rating cell and the rating disagree");
    if (rating) {
      double back = 0;
      check(parseDecimal(shown, sep, back) && std::isfinite(back), "the rating cell is not a number: " + shown);
    }
  }
  return 0;
}
