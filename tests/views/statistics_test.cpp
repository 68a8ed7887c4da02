/*
 * Tests the statistics export. It checks the tab-separated header of column captions and the line
 * built for one unit row: a parameter summary, then fields in a fixed column order. It also checks
 * how missing parameter keys and short field lists are handled, and that ShowStatistics hands the
 * dialogs a text view request and then enables the save and copy commands. Units get numbered
 * fields, so each expected column names the field it came from.
 */
#include "app/window.h"
#include "views/statistics.h"

#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "platform/text.h"
#include "support/scripted_dialogs.h"
#include "views/filters.h"

namespace vh {
namespace {

// A unit whose field i holds "f<i>", so every column shows where it came from.
std::unique_ptr<TVRHUnit> numberedUnit(const std::string& name, const std::string& params) {
  auto unit = std::make_unique<TVRHUnit>();
  // All field::Count fields are filled before the name and params are overridden, so every other
  // index still reads "f<i>".
  for (std::size_t i = 0; i < field::Count; ++i) unit->Fields.push_back("f" + std::to_string(i));
  unit->Fields.set(field::Name, name);
  unit->Fields.set(field::Params, params);
  return unit;
}

// HEIGHT is not one of the five summary keys, so the expected summary is "1,2,3,-4,5" in the
// charge, melee, defence, armour, honour order of the second caption.
const char* kParams =
    "\"HEIGHT( 2 ), CHARGE_BONUS( 1 ), MELEE_BONUS( 2 ), DEFENCE_BONUS( 3 ), ARMOUR_LEVEL( -4 ), HONOUR_LEVEL( 5 )\"";

TEST(Statistics, HeaderNamesEveryColumn) {
  const char* captions[] = {"Название юнита", "Charge,Melee,Defence,Armour,Honour", "Тип юнита", "Стоимость",
                            "Цена в год", "Срок подготовки", "Мораль", "Бонус морали", "Количество", "Увеличивать",
                            "Тип щита", "Бонус щита", "Использует щит", "Оружие пробивает броню", "Число рядов копий",
                            "Бонус атаки на кавалерию", "Бонус защиты от кавалерии", "Требует здания для тренировки",
                            "Бонус в провинциях", "Бонус во фракциях", "Только в провинциях", "Только во фракциях",
                            "Только в период", "Только в культуре", "Описание юнита", "Экранное имя юнита",
                            "Экранное имя группы юнитов", "Участие в повстанцах типов",
                            "Предпочтения при производстве", "Дисциплинированность"};
  std::string expected;
  // The first caption is added without a tab because expected is still empty at that point.
  for (const char* caption : captions) expected += (expected.empty() ? "" : "\t") + std::string(caption);
  // StatisticsHeader gives CP1251 bytes, so they are converted to UTF-8 to match the literals
  // here.
  EXPECT_EQ(cp1251ToUtf8(StatisticsHeader()), expected);
}

TEST(Statistics, UnitLineColumnsInHeaderOrder) {
  UnitRow row;
  row.caption = "Ashen";
  row.unit = numberedUnit("Ashen", kParams);
  row.unit->LongDescription = "Long";
  row.unit->ScreenName = utf8ToCp1251("Пепельные");
  row.unit->GroupName = "Group";
  // Fields appear out of index order (f18 before f7, f37 before f39), and the three unit texts sit
  // between f32 and f10.
  EXPECT_EQ(StatisticsLine(row),
            "Ashen\t1,2,3,-4,5\tf1\tf2\tf3\tf4\tf5\tf18\tf7\tf20\tf37\tf39\tf38\tf40\tf34\tf41\tf42\tf16\tf12\tf11\t"
            "f29\tf28\tf19\tf32\tLong\t" + utf8ToCp1251("Пепельные") + "\tGroup\tf10\tf14\tf35");
}

TEST(Statistics, EmptyTextsAndMissingKeysKeepTheirPlaces) {
  UnitRow row;
  row.caption = "Bare";
  row.unit = numberedUnit("Bare", "\"CHARGE_BONUS( 1 ), MELEE_BONUS( 2 ), DEFENCE_BONUS( 3 ), HONOUR_LEVEL( 5 )\"");
  const std::string line = StatisticsLine(row);
  // 29 tabs make 30 columns, one per header caption, even with keys missing.
  EXPECT_EQ(countOccurrences("\t", line), 29);
  // The absent ARMOUR_LEVEL leaves an empty slot between 3 and 5.
  EXPECT_EQ(GetSeparatedField(1, "\t", line), "1,2,3,,5");
  // The unset long description, screen name and group name give three empty columns.
  EXPECT_NE(line.find("\tf32\t\t\t\tf10\t"), std::string::npos) << line;

  // A unit line too short for the later columns leaves them empty.
  row.unit->Fields.resize(20);
  // Truncating to 20 fields still yields 30 columns.
  EXPECT_EQ(countOccurrences("\t", StatisticsLine(row)), 29);
}

TEST(Statistics, ShowsTheTableWithItsPresetsThenRefreshesCommands) {
  test::ScriptedDialogs dialogs;
  MainWindow ws(dialogs);
  ShowStatistics(ws);
  ASSERT_EQ(dialogs.textViews.size(), 1u);
  // With no units, the view holds only the header line.
  EXPECT_EQ(dialogs.textViews[0].lines, std::vector<std::string>{StatisticsHeader()});

  ws.UnitFileName = "/game/crusaders_unit_prod11.txt";
  ws.units.add("One", numberedUnit("One", kParams));
  ws.units.add("Two", numberedUnit("Two", ""));
  ws.units.select(1);
  // Commands are reset so that the checks at the end show that ShowStatistics set them.
  ws.commands = Commands{};
  ShowStatistics(ws);
  ASSERT_EQ(dialogs.textViews.size(), 2u);
  const TextViewRequest& shown = dialogs.textViews[1];
  EXPECT_EQ(shown.caption, "Просмотр статистики всего списка юнитов");
  // The save name stays fixed even though UnitFileName was set.
  EXPECT_EQ(shown.saveFileName, "MODunits.txt");
  EXPECT_EQ(shown.saveTitle, "Введите имя файла");
  EXPECT_EQ(shown.openFileName, "MODunits.txt");
  EXPECT_EQ(shown.openTitle, "А зачем?");
  ASSERT_EQ(shown.lines.size(), 3u);
  EXPECT_EQ(shown.lines[1],
            "One\t1,2,3,-4,5\tf1\tf2\tf3\tf4\tf5\tf18\tf7\tf20\tf37\tf39\tf38\tf40\tf34\tf41\tf42\tf16\tf12\tf11\t"
            "f29\tf28\tf19\tf32\t\t\t\tf10\tf14\tf35");
  EXPECT_TRUE(shown.table);  // the window aligns its columns
  // Unit "Two" has empty params, so its summary is four bare commas.
  EXPECT_TRUE(startsWith(shown.lines[2], "Two\t,,,,\tf1\t"));
  EXPECT_TRUE(ws.commands.save);
  EXPECT_TRUE(ws.commands.copy);
}

}  // namespace
}  // namespace vh
