/*
 * Computes the two marks the unit list shows and writes them into every UnitRow: the shield comes
 * from the faction selector and the mark from the marking selector. ApplyFactionFilter fills
 * shield, and FactionRows reads it back. ApplyMarkingFilter parses the selector text into four
 * ranges plus a projectile and a unit type, then compares each unit's parameters with them;
 * MatchingRows reads back the marks it left. TypeSelectorText keeps a selector's index in step
 * with its text, and IsMarkingFilter repeats the test ApplyMarkingFilter uses to decide whether to
 * mark at all.
 */
#include "views/filters.h"


#include "catalogue/params.h"
#include "platform/cp1251.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vh {
namespace {

// "Нет фильтра" in the code page of the settings file, where the selector texts come from.
const std::string& noFilterText() {
  // Converted once on first use; the selector texts are compared against these bytes, not against
  // the UTF-8 literal.
  static const std::string text = utf8ToCp1251("Нет фильтра");
  return text;
}

struct Range {
  double min = 0;
  double max = 0;
};

// "min/max", or a single minimum with 999 as its maximum. On failure the text that did
// not convert is left in bad.
bool readRange(std::string_view text, char sep, Range& range, std::string& bad) {
  // Only the first slash splits the text. For example, "5/5" gives 5 to 5, and "7" gives 7 to 999.
  std::size_t slash = text.find('/');
  std::string_view minText = slash == std::string_view::npos ? text : text.substr(0, slash);
  if (!parseDecimal(minText, sep, range.min)) {
    bad = std::string(minText);
    return false;
  }
  if (slash == std::string_view::npos) {
    range.max = 999;
    return true;
  }
  std::string_view maxText = text.substr(slash + 1);
  if (!parseDecimal(maxText, sep, range.max)) {
    bad = std::string(maxText);
    return false;
  }
  return true;
}

bool inRange(double value, const Range& r) { return r.min <= value && value <= r.max; }

}  // namespace

std::string GetSeparatedField(int n, std::string_view sep, std::string_view text) {
  // Each pass drops one field and its separator. For example, n = 2 on "a,b,c" drops "a," and "b,"
  // and leaves "c". n = 5 on "a,b" stops after one pass, so the last field "b" is returned.
  for (int i = 0; i < n; ++i) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + sep.size());
  }
  // The rest up to the next separator is the field; without one, the whole rest is the field.
  std::size_t at = text.find(sep);
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}


std::string NotAFloatMessage(std::string_view text) {
  return "'" + cp1251ToUtf8(text) + "' is not a valid floating point value";
}

void ApplyFactionFilter(Workspace& ws, const Selector& faction, int& factionImage) {
  const int index = faction.index;
  const std::string& text = faction.text;
  // Without a chosen item the large shield keeps what it showed.
  if (index >= 0) factionImage = index;
  // Every row loses its shield first, so a row with no unit ends with kShieldNone.
  for (UnitRow& row : ws.units.rows()) {
    row.shield = kShieldNone;
    if (!row.unit) continue;
    std::string_view factions = row.unit->field(field::Factions);
    // Later tests override earlier ones: "no faction" wins over "all", "all" over
    // the chosen faction.
    if (!text.empty() && contains(factions, text)) row.shield = index;
    // A substring test, so a factions field such as "\"VALDRIC, NO_FACTION\"" passes all three
    // tests and ends with kShieldNoFaction.
    if (contains(factions, "ALL_FACTIONS")) row.shield = kShieldAllFactions;
    if (contains(factions, "NO_FACTION")) row.shield = kShieldNoFaction;
  }
}

void ApplyMarkingFilter(Workspace& ws, const Selector& filter) {
  const std::string& text = filter.text;
  if (contains(text, noFilterText())) {
    StockNames stock(ws.settings.stockUnits);
    // With "Нет фильтра" in the text, each row is marked stock or mod by whether its caption is in
    // the settings' stock list.
    for (UnitRow& row : ws.units.rows()) row.mark = stock.contains(row.caption) ? MarkStock : MarkMod;
    return;
  }
  // A text still being typed, or an entry that is only a label: leave the marks.
  if (countOccurrences(",", text) <= 5) return;

  const char sep = ws.decimalSeparator;
  Range charge, melee, defence, armour;
  std::string bad;
  Range* ranges[] = {&charge, &melee, &defence, &armour};
  for (int i = 0; i < 4; ++i) {
    // Field 0 is a label and is skipped; fields 1 to 4 are charge, melee, defence and armour. In
    // "Charge 5,5/5,0/9,0/9,0/9,NONE,INFANTRY", charge is 5 to 5 and the other three are 0 to 9.
    if (!readRange(GetSeparatedField(i + 1, ",", text), sep, *ranges[i], bad)) {
      ws.dialogs.error(NotAFloatMessage(bad));
      return;
    }
  }
  // In that example these are "NONE" and "INFANTRY"; with more commas, the unit type stops at the
  // seventh.
  const std::string projectile = GetSeparatedField(5, ",", text);
  const std::string unitType = GetSeparatedField(6, ",", text);

  for (UnitRow& row : ws.units.rows()) {
    if (!row.unit) continue;
    const TVRHUnit& unit = *row.unit;
    std::string_view params = unit.field(field::Params);
    double values[4];
    // The key order fixes the order of values[], which the next names unpack.
    const char* keys[] = {"MELEE_BONUS", "DEFENCE_BONUS", "CHARGE_BONUS", "ARMOUR_LEVEL"};
    for (int k = 0; k < 4; ++k) {
      std::string value = GetParamValue(keys[k], params);
      // A value that does not parse stops the pass: rows before this one keep their new marks,
      // while this row and later rows keep their old ones.
      if (!parseDecimal(value, sep, values[k])) {
        ws.dialogs.error(NotAFloatMessage(value));
        return;
      }
    }
    const double meleeValue = values[0], defenceValue = values[1], chargeValue = values[2],
                 armourValue = values[3];
    const std::string projectileValue = GetParamValue("PROJECTILE_TYPE", params);
    // "ALL" accepts any projectile except "NONE"; any other text must equal the parameter exactly.
    const bool projectileOk = projectile == "ALL" ? projectileValue != "NONE" : projectileValue == projectile;
    const bool match = inRange(chargeValue, charge) && inRange(meleeValue, melee) &&
                       inRange(defenceValue, defence) && inRange(armourValue, armour) && projectileOk &&
                       unit.field(field::UnitType) == unitType;
    row.mark = match ? MarkMatch : MarkNoMatch;
  }
}

bool IsMarkingFilter(std::string_view text) {
  return !contains(text, noFilterText()) && countOccurrences(",", text) > 5;
}

std::vector<std::size_t> MatchingRows(const Workspace& ws) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < ws.units.size(); ++i)
    if (ws.units.row(i).mark == MarkMatch) rows.push_back(i);
  return rows;
}

std::vector<std::size_t> FactionRows(const Workspace& ws, int factionIndex) {
  std::vector<std::size_t> rows;
  if (factionIndex < 0) return rows;
  for (std::size_t i = 0; i < ws.units.size(); ++i) {
    const int shield = ws.units.row(i).shield;
    // Rows with kShieldNoFaction or kShieldNone never count, even for a faction they list.
    if (shield == factionIndex || shield == kShieldAllFactions) rows.push_back(i);
  }
  return rows;
}

void TypeSelectorText(Selector& selector, std::string text) {
  selector.index = -1;
  // The first item whose bytes equal the text wins; a typed text that matches no item leaves index
  // at -1.
  for (std::size_t i = 0; i < selector.items.size(); ++i)
    if (selector.items[i] == text) {
      selector.index = static_cast<int>(i);
      break;
    }
  selector.text = std::move(text);
}

}  // namespace vh
