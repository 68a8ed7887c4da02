/*
 * Checks the mod-unit report. A workspace with one stock name and three units is shown through
 * scripted dialogs, and the single text view must list a block for each non-stock unit in list
 * order, with its bonuses, numbered fields, files and folders. The shown lines are in CP1251 and
 * are compared in UTF-8. An empty roster must give no lines at all.
 */
#include <gtest/gtest.h>

#include "mods/mods.h"
#include "platform/cp1251.h"
#include "support/scripted_dialogs.h"

namespace vh {
namespace {

// Builds a unit of 50 fields where field i holds "v<i>", so each report line shows which field it
// was read from. Field 0 carries the name and field 21 the bonus text.
std::unique_ptr<TVRHUnit> unitWith(const std::string& name, const std::string& params) {
  auto unit = std::make_unique<TVRHUnit>();
  std::vector<std::string> f(50);
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = "v" + std::to_string(i);
  f[0] = name;
  f[21] = params;
  unit->Fields = f;
  return unit;
}

}  // namespace

TEST(ModReport, BlocksOfModUnitsInListOrder) {
  test::ScriptedDialogs dialogs;
  Workspace ws(dialogs);
  ws.settings.stockUnits = {"Stock"};
  auto a = unitWith("Alpha",
                    "\"CHARGE_BONUS( 1 ), MELEE_BONUS( 2 ), DEFENCE_BONUS( 3 ), ARMOUR_LEVEL( 4 ), HONOUR_LEVEL( 5 )\"");
  a->LongDescription = utf8ToCp1251("Лучники");
  a->GroupName = "Alphas";
  a->Files = {"/g/Textures/Men/Alpha_w.bif", "/g/Textures/Men/Alpha_s.bif"};
  a->Folders = {"/g/Textures/Men/Alpha"};
  ws.units.add("Alpha", std::move(a));
  ws.units.add("stock", unitWith("stock", ""));  // a stock unit in another letter case
  ws.units.add("Beta", unitWith("Beta", "\"CHARGE_BONUS( 7 )\""));

  std::vector<std::string> expected;
  // Appends the lines one unit's block should hold: a blank separator, the quoted name with its
  // quoted group, the description, the five bonus values, the fixed field lines, then the quoted
  // files and folders.
  auto block = [&](const std::string& head, const std::string& desc, std::vector<std::string> values,
                   std::vector<std::string> files, std::vector<std::string> folders) {
    expected.push_back("");
    expected.push_back(head);
    expected.push_back("Описание юнита :\t" + desc);
    const char* labels[] = {"CHARGE :\t", "MELEE :\t", "DEFENCE :\t", "ARMOUR :\t", "HONOUR :\t"};
    for (int i = 0; i < 5; ++i) expected.push_back(labels[i] + values[i]);
    const std::pair<const char*, int> fieldLines[] = {
        {"Тип :\t", 1}, {"Стоимость :\t", 2}, {"Цена в год :\t", 3}, {"Срок подготовки :\t", 4},
        {"Мораль :\t", 5}, {"Бонус морали :\t", 18}, {"Количество :\t", 7}, {"Увеличивать :\t", 20},
        {"Тип щита :\t", 37}, {"Бонус щита :\t", 39}, {"Использует щит :\t", 38},
        {"Оружие пробивает броню :\t", 40}, {"Число рядов копий :\t", 34},
        {"Бонус атаки на кавалерию :\t", 41}, {"Бонус защиты от кавалерии :\t", 42},
        {"Требует здания для тренировки :\t", 16}, {"Бонус в провинциях :\t", 12},
        {"Бонус во фракциях :\t", 11}, {"Только в провинциях :\t", 29}, {"Только во фракциях :\t", 28},
        {"Только в период :\t", 19}, {"Только в культуре :\t", 32}};
    // For example, {"Стоимость :\t", 2} expects "Стоимость :\tv2", the value unitWith put in field
    // 2.
    for (auto [label, field] : fieldLines) expected.push_back(label + ("v" + std::to_string(field)));
    expected.push_back("Файлы описания юнита :");
    for (const std::string& f : files) expected.push_back("\"" + f + "\"");
    expected.push_back("Директории описания юнита :");
    for (const std::string& f : folders) expected.push_back("\"" + f + "\"");
  };
  // Alpha's values 1 to 5 come in label order from the text in field 21. The unit "stock" gets no
  // block between Alpha and Beta because it matches the stock name "Stock" in another letter case.
  block("\"Alpha\" (\"Alphas\")", "Лучники", {"1", "2", "3", "4", "5"},
        {"/g/Textures/Men/Alpha_w.bif", "/g/Textures/Men/Alpha_s.bif"}, {"/g/Textures/Men/Alpha"});
  // No HONOUR_LEVEL (nor the others): the label with nothing after the TAB.
  block("\"Beta\" (\"\")", "", {"7", "", "", "", ""}, {}, {});

  ShowModReport(ws);
  ASSERT_EQ(dialogs.textViews.size(), 1u);
  const TextViewRequest& shown = dialogs.textViews[0];
  std::vector<std::string> got;
  for (const std::string& line : shown.lines) got.push_back(cp1251ToUtf8(line));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(shown.caption, "Просмотр списка не стандартных юнитов");
  EXPECT_EQ(shown.saveFileName, "MODunits.txt");
  EXPECT_EQ(shown.saveTitle, "Введите имя файла");
  EXPECT_EQ(shown.openFileName, "MODunits.txt");
  EXPECT_EQ(shown.openTitle, "А зачем?");

  ws.units.clear();
  EXPECT_TRUE(ModReportLines(ws).empty());
}

}  // namespace vh
