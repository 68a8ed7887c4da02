// The checks of a unit's name and of its field count: the name is the key of every file
// and text of the unit, and the field count decides how the game reads its line.
#include "checks/checkrun.h"
#include "platform/cp1251.h"

namespace vh::checks {
namespace {

std::string rowNumber(std::size_t row) { return std::to_string(row + 1); }

// The character that made the rule refuse a name, when a character did: the finding
// names it, since the rule's explanation lists a whole class of them.
std::string offendingCharacter(const NameRefusal& refusal, std::string_view name) {
  const char* set = nullptr;
  switch (refusal.fault) {
    case NameFault::Separator: set = "\\/"; break;
    case NameFault::KeyDelimiter: set = "\"[]{}"; break;
    case NameFault::WindowsCharacter: set = ":*?<>|"; break;
    default: return {};
  }
  const std::size_t at = name.find_first_of(set);
  return at == std::string_view::npos ? std::string() : " (в нём есть символ " + Quoted(name.substr(at, 1)) + ")";
}

}  // namespace

void CheckNames(Run& run, const Roster& roster, std::size_t r) {
  const UnitRow& row = roster.ws.units.row(r);
  const std::string& name = row.caption;

  bool duplicate = false;
  if (run.wants(Check::DuplicateName) || run.wants(Check::CaseName)) {
    const long first = roster.rowOf(name);
    duplicate = first >= 0 && static_cast<std::size_t>(first) < r;
    if (duplicate && run.wants(Check::DuplicateName))
      run.addField(Check::DuplicateName, row, r, 0,
                   "Имя " + Quoted(name) + " уже носит юнит в строке " + rowNumber(static_cast<std::size_t>(first)) +
                       ": игра и редактор найдут только первый из них, а файлы и тексты у них общие. "
                       "Переименуйте один из юнитов.");
  }
  if (!duplicate && run.wants(Check::CaseName)) {
    const long other = roster.rowOfFolded(name);
    if (other >= 0 && static_cast<std::size_t>(other) < r) {
      const std::string& theirs = roster.ws.units.row(static_cast<std::size_t>(other)).caption;
      run.addField(Check::CaseName, row, r, 0,
                   "Имя " + Quoted(name) + " отличается от имени юнита " + Quoted(theirs) + " в строке " +
                       rowNumber(static_cast<std::size_t>(other)) +
                       " только регистром букв: в Windows их файлы и папки совпадут. Переименуйте один из юнитов.");
    }
  }
  if (run.wants(Check::BadName)) {
    // The rule every name that enters passes (catalogue/entryrules.h): a name the file
    // already held is judged here as it would be judged on its way in.
    if (NameRefusal refusal = roster.names.judge(name))
      run.addField(Check::BadName, row, r, 0,
                   "Имя " + Quoted(name) + " недопустимо" + offendingCharacter(refusal, name) + ": " +
                       refusal.explanation + " Переименуйте юнит.");
  }
  if (run.wants(Check::FieldCount)) {
    const std::size_t n = row.unit->Fields.size();
    if (n != field::Count) {
      Finding& f = run.add(Check::FieldCount, &row, r);
      f.text = "У юнита " + std::to_string(n) + " полей, а в заголовке файла юнитов их " + std::to_string(field::Count) +
               (n < field::Count ? ": последних полей у него нет, игра прочтёт его строку не так, как задумано. "
                                   "Допишите недостающие поля (юниты из модов приходят с 50 полями)."
                                 : ": лишние поля сдвигают разбор его строки. Уберите лишние табуляции из строк юнита.");
    }
  }
}

}  // namespace vh::checks
