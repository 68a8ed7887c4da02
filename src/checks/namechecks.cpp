// The checks of a unit's name and of its field count: the name is the key of every file
// and text of the unit, and the field count decides how the game reads its line.
#include <array>

#include "checks/checkrun.h"
#include "platform/cp1251.h"

namespace vh::checks {
namespace {

std::string rowNumber(std::size_t row) { return std::to_string(row + 1); }

// Why Windows cannot give a file the unit's name ("" when it can). The unit's files are
// named after it (NAME_w.bif, NAME.txt) and its folder is the name itself.
std::string windowsFault(std::string_view name) {
  if (name.empty()) return {};  // the name rule refuses it already
  for (char c : std::string_view(":*?<>|"))
    if (name.find(c) != std::string_view::npos)
      return std::string("в нём есть символ \"") + c + "\", запрещённый в именах файлов";
  if (name.back() == '.') return "оно кончается точкой, а Windows отбрасывает точку в конце имени папки";
  if (name.back() == ' ') return "оно кончается пробелом, а Windows отбрасывает пробел в конце имени папки";
  // The names of devices, alone or before an extension (CON, CON.txt), name no file.
  const std::string upper = asciiUpper(name.substr(0, name.find('.')));
  static const std::array<const char*, 4> devices = {"CON", "PRN", "AUX", "NUL"};
  bool device = false;
  for (const char* d : devices) device = device || upper == d;
  if (upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) && upper[3] >= '1' &&
      upper[3] <= '9')
    device = true;
  if (device) return "так в Windows называется устройство " + cp1251ToUtf8(upper) + ", а не файл";
  return {};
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
    if (NameRefusal refusal = roster.names.judge(name))
      run.addField(Check::BadName, row, r, 0,
                   "Имя " + Quoted(name) + " недопустимо. " + refusal.explanation + " Переименуйте юнит.");
  }
  if (run.wants(Check::WindowsName)) {
    const std::string fault = windowsFault(name);
    if (!fault.empty())
      run.addField(Check::WindowsName, row, r, 0,
                   "Имя " + Quoted(name) + " не годится для файла в Windows: " + fault +
                       ". Файлы и папка юнита называются по его имени: переименуйте юнит.");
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
