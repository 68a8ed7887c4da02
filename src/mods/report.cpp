// The mod report: every mod unit with its main values, files and folders.
#include "catalogue/params.h"
#include "mods/mods.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// A value taken from the unit's parameter text by key; the labels are plain ASCII, so they go into
// the report without conversion.
struct Labelled {
  const char* label;
  const char* key;
};
constexpr Labelled kParamLines[] = {{"CHARGE :\t", "CHARGE_BONUS"},
                                    {"MELEE :\t", "MELEE_BONUS"},
                                    {"DEFENCE :\t", "DEFENCE_BONUS"},
                                    {"ARMOUR :\t", "ARMOUR_LEVEL"},
                                    {"HONOUR :\t", "HONOUR_LEVEL"}};

// A line showing one field of the unit by its index; the labels are UTF-8 and are converted to
// Windows-1251 as each line is built.
struct FieldLine {
  const char* label;
  std::size_t field;
};
constexpr FieldLine kFieldLines[] = {
    {"Тип :\t", 1},
    {"Стоимость :\t", 2},
    {"Цена в год :\t", 3},
    {"Срок подготовки :\t", 4},
    {"Мораль :\t", 5},
    {"Бонус морали :\t", 18},
    {"Количество :\t", 7},
    {"Увеличивать :\t", 20},
    {"Тип щита :\t", 37},
    {"Бонус щита :\t", 39},
    {"Использует щит :\t", 38},
    {"Оружие пробивает броню :\t", 40},
    {"Число рядов копий :\t", 34},
    {"Бонус атаки на кавалерию :\t", 41},
    {"Бонус защиты от кавалерии :\t", 42},
    {"Требует здания для тренировки :\t", 16},
    {"Бонус в провинциях :\t", 12},
    {"Бонус во фракциях :\t", 11},
    {"Только в провинциях :\t", 29},
    {"Только во фракциях :\t", 28},
    {"Только в период :\t", 19},
    {"Только в культуре :\t", 32},
};

// Appends one unit's block: an empty separator line, the quoted name with its group, the
// description, the five parameter lines, the field lines in table order, then the quoted file and
// folder paths under their headings. The row must hold a unit.
void appendUnit(std::vector<std::string>& lines, const UnitRow& row) {
  // Converted once, on the first call, and reused for every unit.
  static const std::string description = utf8ToCp1251("Описание юнита :\t");
  static const std::string filesHeading = utf8ToCp1251("Файлы описания юнита :");
  static const std::string foldersHeading = utf8ToCp1251("Директории описания юнита :");
  const TVRHUnit& unit = *row.unit;
  const std::string_view params = unit.field(field::Params);

  lines.emplace_back();
  // The name field and the group name are appended as stored, without conversion.
  lines.push_back("\"" + std::string(unit.field(field::Name)) + "\" (\"" + unit.GroupName + "\")");
  lines.push_back(description + unit.LongDescription);
  for (const Labelled& p : kParamLines) lines.push_back(p.label + GetParamValue(p.key, params));
  for (const FieldLine& f : kFieldLines) lines.push_back(utf8ToCp1251(f.label) + std::string(unit.field(f.field)));
  // Paths are the file system's (UTF-8); the report is file text.
  lines.push_back(filesHeading);
  for (const std::string& path : unit.Files) lines.push_back("\"" + utf8ToCp1251(path) + "\"");
  lines.push_back(foldersHeading);
  for (const std::string& path : unit.Folders) lines.push_back("\"" + utf8ToCp1251(path) + "\"");
}

}  // namespace

// Rows without a unit and stock units are skipped; the rest appear in row order, so a list with no
// mod units gives no lines.
std::vector<std::string> ModReportLines(const Workspace& ws) {
  StockNames stock(ws.settings.stockUnits);
  std::vector<std::string> lines;
  for (const UnitRow& row : ws.units.rows())
    if (row.unit && IsModUnit(stock, row)) appendUnit(lines, row);
  return lines;
}

void ShowModReport(Workspace& ws) {
  TextViewRequest request;
  request.caption = "Просмотр списка не стандартных юнитов";
  request.lines = ModReportLines(ws);
  // The same name is offered for saving and for opening the report.
  request.saveFileName = "MODunits.txt";
  request.saveTitle = "Введите имя файла";
  request.openFileName = "MODunits.txt";
  request.openTitle = "А зачем?";
  ws.dialogs.showText(request);
}

}  // namespace vh
