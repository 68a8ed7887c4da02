/*
 * Builds the statistics table as Windows-1251 lines. The header comes first; each unit row then
 * gives its caption, one cell with the five bonus parameters joined by commas, and 28 more cells
 * chosen by kColumns. StatisticsLines keeps list order, and ShowStatistics hands the lines to the
 * dialogs as a table with a default file name.
 */
#include "views/statistics.h"

#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "platform/cp1251.h"

namespace vh {
namespace {

// Field numbers of the columns after the name and the bonuses, in header order; -1,
// -2 and -3 stand for the long description, the screen name and the group name.
constexpr int kLongDescription = -1, kScreenName = -2, kGroupName = -3;
// 28 entries, in the order of the header after its first two columns; with the caption and the
// bonus cell, that makes 30 cells.
constexpr int kColumns[] = {1,  2,  3,  4,  5,  18, 7,  20, 37, 39, 38, 40, 34, 41, 42, 16, 12, 11, 29, 28, 19, 32,
                            kLongDescription, kScreenName, kGroupName, 10, 14, 35};

}  // namespace

const std::string& StatisticsHeader() {
  static const std::string header = utf8ToCp1251(
      "Название юнита\tCharge,Melee,Defence,Armour,Honour\tТип юнита\tСтоимость\tЦена в год\t"
      "Срок подготовки\tМораль\tБонус морали\tКоличество\tУвеличивать\tТип щита\tБонус щита\t"
      "Использует щит\tОружие пробивает броню\tЧисло рядов копий\tБонус атаки на кавалерию\t"
      "Бонус защиты от кавалерии\tТребует здания для тренировки\tБонус в провинциях\t"
      "Бонус во фракциях\tТолько в провинциях\tТолько во фракциях\tТолько в период\t"
      "Только в культуре\tОписание юнита\tЭкранное имя юнита\tЭкранное имя группы юнитов\t"
      "Участие в повстанцах типов\tПредпочтения при производстве\tДисциплинированность");
  return header;
}

std::string StatisticsLine(const UnitRow& row) {
  // A row without a unit is read from one shared default unit, so its line still gets every TAB
  // and keeps its 30 places.
  static const TVRHUnit empty;
  const TVRHUnit& unit = row.unit ? *row.unit : empty;
  std::string_view params = unit.field(field::Params);
  std::string line = row.caption;
  line += '\t';
  // The commas go between the five values only, so they share one cell under
  // "Charge,Melee,Defence,Armour,Honour".
  for (int i = 0; i < 5; ++i) {
    if (i) line += ',';
    line += GetParamValue(kBonusKeys[i], params);
  }
  for (int column : kColumns) {
    line += '\t';
    // Negative entries pick the three text members; any other entry is a field number read from
    // the unit's field list.
    switch (column) {
      case kLongDescription: line += unit.LongDescription; break;
      case kScreenName: line += unit.ScreenName; break;
      case kGroupName: line += unit.GroupName; break;
      // A short field list (a damaged or older unit line) gives empty places.
      default: line += unit.field(static_cast<std::size_t>(column)); break;
    }
  }
  return line;
}

std::vector<std::string> StatisticsLines(const Workspace& ws) {
  std::vector<std::string> lines;
  // One more than the row count makes room for the header.
  lines.reserve(ws.units.size() + 1);
  lines.push_back(StatisticsHeader());
  for (const UnitRow& row : ws.units.rows()) lines.push_back(StatisticsLine(row));
  return lines;
}

void ShowStatistics(Workspace& ws) {
  TextViewRequest request;
  request.caption = "Просмотр статистики всего списка юнитов";
  request.lines = StatisticsLines(ws);
  request.saveFileName = "MODunits.txt";
  request.saveTitle = "Введите имя файла";
  request.openFileName = "MODunits.txt";
  request.openTitle = "А зачем?";
  request.table = true;
  ws.dialogs.showText(request);
}

}  // namespace vh
