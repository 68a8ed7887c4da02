// The checks of a unit's values: numbers, the fields of a few fixed words, the names of
// other units, the labels of the settings lists, and the parameter string.
#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "checks/checkrun.h"
#include "editing/checklist.h"
#include "editing/unitparams.h"
#include "platform/cp1251.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace vh::checks {
namespace {

// checkNumbers compares each field against this index to choose isDecimal over isInteger, so "0.5"
// passes in field 39 but is reported in field 2.
constexpr int kShieldBonusField = 39;  // a decimal number; the other number fields are whole
// This field holds a list of unit names, split by ValueLabels; checkFear looks up each name in the
// roster.
constexpr int kFearField = 43;

// Whole numbers as the game's file writes them: an optional "-" and digits.
bool isInteger(std::string_view s) {
  // Only one leading minus is stripped. A lone "-" becomes empty and is refused below. "--5" keeps
  // a '-' and fails the digit loop. A plus sign is never accepted.
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  // Only ASCII digits count, so "12 ", "+3" and "1.0" are all refused.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A decimal number with a full stop: "-0.5", "2", "1.", ".25".
bool isDecimal(std::string_view s) {
  // The minus is handled as in isInteger. A lone "-" then has no digit and is refused at the end.
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  // point lets exactly one full stop through: "1.2.3" fails at its second stop. A comma is always
  // refused here, whatever decimal separator the workspace uses.
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  // A lone "." or "-." has no digit and is refused.
  return digit;
}

// One field of fixed words: its index, the accepted words, whether an empty value passes, and the
// fix sentence appended to its finding.
struct WordField {
  int field;
  std::vector<const char*> words;  // letter case ignored
  // Only field 9 has this false, so an empty field 9 is the only case reported as "Поле пустое.".
  bool emptyAllowed;
  const char* fix;
};

// The table is built on the first call and kept. Its entries go in ascending field order, which
// lets checkWords stop at the first field past a short row's end.
const std::vector<WordField>& wordFields() {
  static const std::vector<WordField> table = {
      {9, {"PREFERRED", "OK", "DISCOURAGED"}, false, "Выберите PREFERRED, OK или DISCOURAGED."},
      {20, {"YES", "NO"}, true, "Поставьте или снимите флажок: поле станет YES или NO."},
      {25, {"NONE", "CAMEL", "HORSE"}, true, "Оставьте поле пустым или выберите NONE, CAMEL или HORSE."},
      {38, {"YES", "NO"}, true, "Поставьте или снимите флажок: поле станет YES или NO."},
      {40, {"YES", "NO"}, true, "Поставьте или снимите флажок: поле станет YES или NO."},
      {47, {"YES", "NO"}, true, "Поставьте или снимите флажок: поле станет YES или NO."},
      {49, {"YES", "NO"}, true, "Поставьте или снимите флажок: поле станет YES или NO."},
  };
  return table;
}

// " (есть "Name" — буквы другого регистра)" when a row bears name in other letter case.
std::string caseHint(const Roster& roster, std::string_view name) {
  // Callers use this only after an exact lookup failed, so a row found here bears the name in
  // other letter case.
  const long other = roster.rowOfFolded(name);
  if (other < 0) return {};
  return " (есть " + Quoted(roster.ws.units.row(static_cast<std::size_t>(other)).caption) +
         " — буквы другого регистра)";
}

// Gives the phrase inserted after "нет в списке". None yields an empty string, but checkLabels
// skips None buttons before calling this.
const char* listWord(ListSource source) {
  switch (source) {
    case ListSource::Factions: return "фракций (раздел \"Faction list\")";
    case ListSource::Provinces: return "провинций (раздел \"Provincial list\")";
    case ListSource::Buildings: return "строений (раздел \"Building list\")";
    case ListSource::Specialities: return "боевых задач (раздел \"Unit Speciality\")";
    case ListSource::None: break;
  }
  return "";
}

// A label as its list editor takes it: itself, or the name before a parameter in
// parentheses ("KETHRAN(1)" ticks KETHRAN).
std::string_view labelName(std::string_view label) {
  // For "KETHRAN(1)", rfind finds '(' at 7 and the result is trimBlanks of "KETHRAN". Because open
  // must be above 0, "(1)" stays whole. The last '(' is taken, so "A(B)(1)" gives "A(B)".
  if (!label.empty() && label.back() == ')') {
    const std::size_t open = label.rfind('(');
    if (open != std::string_view::npos && open > 0) return trimBlanks(label.substr(0, open));
  }
  return label;
}

void checkNumbers(Run& run, const UnitRow& row, std::size_t r) {
  const TVRHUnit& unit = *row.unit;
  // The message quotes the field's current text, and each call adds one finding.
  auto flag = [&](int field, const char* what, const char* fix) {
    run.addField(Check::NotNumber, row, r, field,
                 "Значение " + Quoted(unit.field(static_cast<std::size_t>(field))) + " — не " + what + ". " + fix);
  };
  // In field order, the shield bonus between the others.
  for (int field : {2, 3, 4, 5, 6, 7, 8, 18, 34, 39, 41, 42}) {
    // Breaking is correct because the list ascends: once one index is past the row's size, every
    // later one is too. A row of 10 fields is checked on 2 to 8 only.
    if (static_cast<std::size_t>(field) >= unit.Fields.size()) break;
    const std::string_view v = unit.field(static_cast<std::size_t>(field));
    // Empty number fields are never reported.
    if (v.empty()) continue;
    if (field == kShieldBonusField) {
      if (!isDecimal(v)) flag(field, "дробное число", "Впишите число с точкой, например 0.5.");
    } else if (!isInteger(v)) {
      flag(field, "целое число", "Впишите целое число без пробелов, например 120.");
    }
  }
}

void checkWords(Run& run, const UnitRow& row, std::size_t r) {
  const TVRHUnit& unit = *row.unit;
  for (const WordField& w : wordFields()) {
    // Same early stop as in checkNumbers; it relies on the table's ascending order.
    if (static_cast<std::size_t>(w.field) >= unit.Fields.size()) break;
    const std::string_view v = unit.field(static_cast<std::size_t>(w.field));
    if (v.empty() && w.emptyAllowed) continue;
    // Upper-casing the value makes "yes" match "YES". Comparing a std::string with a const char*
    // compares their contents.
    const std::string upper = asciiUpper(v);
    bool known = false;
    for (const char* word : w.words) known = known || upper == word;
    if (known) continue;
    // The finding is attached to the word's own field, so it points at that column.
    run.addField(Check::Enum, row, r, w.field,
                 (v.empty() ? std::string("Поле пустое. ") : "Значение " + Quoted(v) + " игре не известно. ") + w.fix);
  }
}

void checkDismount(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  // A row too short to have the dismount field is not checked.
  if (row.unit->Fields.size() <= field::DismountTarget) return;
  const std::string_view target = row.unit->field(field::DismountTarget);
  // An empty target means the unit does not dismount. A target in roster.unmounted is acceptable.
  if (target.empty() || roster.unmounted.count(target)) return;
  // Any other target is either a listed unit, whose mount type the message quotes, or no listed
  // unit at all, where caseHint may name a case variant.
  const long at = roster.rowOf(target);
  std::string text;
  if (at >= 0)
    text = "Юнит " + Quoted(target) + ", в которого спешивается этот юнит, сам верхом (тип кавалерии " +
           Quoted(roster.ws.units.row(static_cast<std::size_t>(at)).unit->field(field::MountType)) +
           "). Выберите юнит без кавалерии или очистите поле.";
  else
    text = "Юнита " + Quoted(target) + " нет в списке" + caseHint(roster, target) +
           ": спешиться будет не в кого. Выберите юнит без кавалерии или очистите поле.";
  run.addField(Check::Dismount, row, r, static_cast<int>(field::DismountTarget), std::move(text));
}

void checkFear(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  if (row.unit->Fields.size() <= static_cast<std::size_t>(kFearField)) return;
  // Each name missing from the roster gives its own finding, so a field naming two unknown units
  // yields two.
  for (const std::string& name : ValueLabels(row.unit->field(kFearField))) {
    if (roster.rowOf(name) >= 0) continue;
    run.addField(Check::Fear, row, r, kFearField,
                 "Юнита " + Quoted(name) + " нет в списке" + caseHint(roster, name) +
                     ". Исправьте имя или уберите его из поля.");
  }
}

void checkLabels(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  const TVRHUnit& unit = *row.unit;
  for (const ListEditorButton& button : listEditorButtons()) {
    if (button.source == ListSource::None) continue;
    // Here the code skips rather than breaks, since the buttons are not known to be in field
    // order.
    if (static_cast<std::size_t>(button.field) >= unit.Fields.size()) continue;
    const Roster::Names& names = roster.listOf(button.source);
    if (names.exact.empty()) continue;  // no such list in the settings file: nothing to hold the labels against
    for (const std::string& label : ValueLabels(unit.field(static_cast<std::size_t>(button.field)))) {
      // The label's parameter is dropped before lookup, so "KETHRAN(1)" is held against KETHRAN.
      const std::string_view name = labelName(label);
      if (names.exact.count(name)) continue;
      // The folded map's value is the list's own spelling, which the message quotes when only
      // letter case differs.
      auto otherCase = names.folded.find(Folded(name));
      run.addField(Check::Label, row, r, button.field,
                   "Названия " + Quoted(name) + " нет в списке " + listWord(button.source) + " файла настроек" +
                       (otherCase == names.folded.end()
                            ? std::string()
                            : " (есть " + Quoted(otherCase->second) + " — буквы другого регистра)") +
                       ": редактор списка его не отметит и уберёт из поля по OK. Исправьте название или добавьте "
                       "его в список.");
    }
  }
}

// "MELEE_BONUS ("Бонус атаки")".
std::string keyWithLabel(std::string_view key) {
  // A key with no parameter control gets no label and is shown bare.
  const ParamControl* c = FindParamControl(key);
  return c ? std::string(key) + " (\"" + c->label + "\")" : std::string(key);
}

void checkParams(Run& run, const Roster& roster, const UnitRow& row, std::size_t r) {
  const TVRHUnit& unit = *row.unit;
  // A row without the parameter field gets none of the three parameter checks.
  if (unit.Fields.size() <= field::Params) return;
  const std::string_view params = unit.field(field::Params);
  // These findings are placed in the parameter string under their key, not in a field column.
  auto add = [&](Check check, std::string_view key, std::string text) {
    Finding& f = run.add(check, &row, r);
    f.place = FindingPlace::Param;
    f.key = key;
    f.text = std::move(text);
  };
  // The rating's inputs from the string, in the order of the value columns.
  if (run.wants(Check::ParamMissing))
    for (const char* key : kBonusKeys)
      if (FindParamKey(params, key) == std::string_view::npos)
        add(Check::ParamMissing, key,
            "В параметрах нет ключа " + keyWithLabel(key) +
                ": эффективность юнита не считается. Впишите значение в редакторе параметров.");
  // A missing key is reported only by ParamMissing and is skipped at 271, so one key never gets
  // both findings.
  if (run.wants(Check::ParamValue))
    for (const char* key : kBonusKeys) {
      if (FindParamKey(params, key) == std::string_view::npos) continue;
      double value;
      // Unlike isDecimal, this parse uses the workspace's decimal separator. The message then
      // quotes the value as written, not as GetParamValue gives it.
      if (parseDecimal(GetParamValue(key, params), roster.ws.decimalSeparator, value)) continue;
      add(Check::ParamValue, key,
          "Значение " + keyWithLabel(key) + " " + Quoted(ParamValueAsWritten(key, params)) +
              " — не число: эффективность юнита не считается. Впишите число в редакторе параметров.");
    }
  if (run.wants(Check::Projectile)) {
    const std::vector<std::string>& types = roster.ws.settings.projectileTypes;
    // Returning here is safe because the projectile check is the last step of checkParams.
    if (types.empty()) return;  // the settings file offers no list to hold it against
    const char* key = "PROJECTILE_TYPE";
    if (FindParamKey(params, key) == std::string_view::npos) {
      add(Check::Projectile, key,
          "В параметрах нет ключа " + keyWithLabel(key) + ". Выберите тип в редакторе параметров.");
      return;
    }
    const std::string value = ParamValueAsWritten(key, params);
    // The match is exact, letter case included.
    for (const std::string& t : types)
      if (t == value) return;
    add(Check::Projectile, key,
        "Типа снарядов " + Quoted(value) +
            " нет в списке редактора параметров (раздел \"Projectile Type\" файла настроек). Выберите тип из списка.");
  }
}

}  // namespace

// A row's findings come out in this order: numbers, words, dismount, fear, labels, then
// parameters.
void CheckValues(Run& run, const Roster& roster, std::size_t r) {
  const UnitRow& row = roster.ws.units.row(r);
  if (run.wants(Check::NotNumber)) checkNumbers(run, row, r);
  if (run.wants(Check::Enum)) checkWords(run, row, r);
  if (run.wants(Check::Dismount)) checkDismount(run, roster, row, r);
  if (run.wants(Check::Fear)) checkFear(run, roster, row, r);
  if (run.wants(Check::Label)) checkLabels(run, roster, row, r);
  // Not gated here, because checkParams tests each of its three checks itself.
  checkParams(run, roster, row, r);
}

}  // namespace vh::checks
