/*
 * Maps the unit's field numbers to the property editor's controls through one static table, built
 * on first use and searched in order by field number. FindFieldControl returns a pointer into that
 * table, which nothing changes afterwards, so the pointer stays valid until the program ends.
 * FieldLabel falls back to a numbered name when the search finds nothing. propertyEditorRows
 * places the same controls by name, so renaming a control in the table means renaming it there
 * too.
 */
#include "editing/fieldcontrols.h"

namespace vh {

const std::vector<FieldControl>& fieldControls() {
  using K = ControlKind;
  // Field numbers skip 13, 15, 31 and 33, so those fields have no control. Control numbers do not
  // follow field numbers: Edit18 shows field 24 and Edit17 shows field 26. Selector items are the
  // file's text as written, including the enclosing double quotes of a multi-label value. An empty
  // item list means the table fixes no items for that selector. Entries without a seventh value go
  // on the properties tab.
  static const std::vector<FieldControl> table = {
      {0, "Edit1", K::Edit, "Название", {}, nullptr},
      {1, "ComboBox1", K::Selector, "Тип", {"INFANTRY", "CAVALRY", "ARTILLERY"}, nullptr},
      {2, "Edit2", K::Edit, "Стоимость", {}, nullptr},
      {3, "Edit3", K::Edit, "Цена в год", {}, nullptr},
      {4, "Edit4", K::Edit, "Срок подготовки, лет", {}, nullptr},
      {5, "Edit5", K::Edit, "Боевой опыт", {}, nullptr},
      {6, "Edit6", K::Edit, "Относительная сила", {}, nullptr},
      {7, "Edit7", K::Edit, "Кол-во человек", {}, nullptr},
      {8, "Edit8", K::Edit, "Сколько убить для повышения ранга", {}, nullptr},
      {9, "ComboBox2", K::Selector, "Какой генерал", {"PREFERRED", "OK", "DISCOURAGED"}, nullptr},
      {10, "Edit9", K::Edit, "Тип повстанцев", {}, "SpeedButton1"},
      {11, "Edit10", K::Edit, "Бонус во фракции", {}, "SpeedButton2"},
      {12, "Edit11", K::Edit, "Бонус в провинции", {}, "SpeedButton3"},
      {14, "Edit12", K::Edit, "Кто предпочитает", {}, "SpeedButton4"},
      {16, "Edit13", K::Edit, "Необходимые здания", {}, "SpeedButton5"},
      {17, "Edit14", K::Edit, "Боевые задачи", {}, "SpeedButton6"},
      {18, "Edit15", K::Edit, "Бонус к морали", {}, nullptr},
      {19, "ComboBox3", K::Selector, "Период",
       {"ALL_PERIODS", "EARLY", "\"EARLY, HIGH\"", "HIGH", "\"HIGH, LATE\"", "LATE"}, nullptr},
      {20, "CheckBox1", K::CheckBox, "Масштабируется", {}, nullptr},
      {21, "Edit16", K::Edit, "Основные параметры", {}, "SpeedButton7"},
      {22, "CheckBox2", K::CheckBox, "Скрыть на карте", {}, nullptr},
      {23, "ComboBox12", K::Selector, "Специальность",
       {"", "\"DEFENDING_RIVER(1), DEFENDING_CASTLE(1)\"", "\"DEFENDING_RIVER(2), DEFENDING_CASTLE(2)\""},
       nullptr},
      {24, "Edit18", K::Edit, "Надписи", {}, nullptr},
      {25, "ComboBox4", K::Selector, "Тип кавалерии", {" ", "CAMEL", "HORSE"}, nullptr},
      {26, "Edit17", K::Edit, "Внешний вид", {}, "SpeedButton11"},
      {27, "Edit20", K::Edit, "Королевские фракции", {}, "SpeedButton8"},
      {28, "Edit21", K::Edit, "Принадлежит фракциям", {}, "SpeedButton9"},
      {29, "Edit22", K::Edit, "Принадлежит провинциям", {}, "SpeedButton10"},
      {30, "ComboBox13", K::Selector, "Порядок построения",
       {"\"Missile, Shocktroop, Spear, Cavalry\"", "\"Cavalry, Shocktroop, Spear\""}, nullptr},
      {32, "ComboBox5", K::Selector, "Принадлежит культуре", {" ", "CATHOLIC", "ORTHODOX", "MUSLIM", "PAGAN"},
       nullptr},
      {34, "Edit25", K::Edit, "Число рядов поддержки", {}, nullptr},
      {35, "ComboBox6", K::Selector, "Дисциплинированность", {" ", "DISCIPLINED", "NORMAL", "UNCONTROLLED"},
       nullptr},
      {36, "ComboBox7", K::Selector, "Организованность",
       {" ", "PERFECTLY_FORMED", "FORMED", "POORLY_FORMED", "UNFORMED"}, nullptr},
      {37, "ComboBox8", K::Selector, "Тип щита", {"NONE", "SMALL", "LARGE", "CAV", "PAVISE"}, nullptr},
      {38, "CheckBox3", K::CheckBox, "Брать щит в рукопашной", {}, nullptr},
      {39, "Edit26", K::Edit, "Бонус щита", {}, nullptr},
      {40, "CheckBox4", K::CheckBox, "Оружие пробивает броню", {}, nullptr},
      {41, "Edit27", K::Edit, "Бонус атаки на кавалерию", {}, nullptr},
      {42, "Edit28", K::Edit, "Бонус защиты от кавалерии", {}, nullptr},
      {43, "ComboBox11", K::Selector, "Кого боится юнит", {" ", "\"BerberCamel, bedouincamelwarriors\""}, nullptr},
      {44, "Edit30", K::Edit, "Влияние на религию", {}, "SpeedButton12"},
      {45, "Edit29", K::Edit, "Влияние на фанатизм", {}, "SpeedButton13"},
      {46, "ComboBox9", K::Selector, "Спешивается в", {}, nullptr},
      {47, "CheckBox6", K::CheckBox, "Спешивается в бою", {}, nullptr},
      {48, "ComboBox10", K::Selector, "Оружие", {"SWORD", "SPEAR", "AXE", "CLUB"}, nullptr},
      {49, "CheckBox7", K::CheckBox, "Служит наёмником", {}, nullptr},
      {50, "Edit19", K::Edit, "Задайте период для произвольных битв", {}, nullptr, EditorTab::Additional},
      {51, "Edit23", K::Edit, "Задайте фракции для произвольных битв", {}, nullptr, EditorTab::Additional},
  };
  return table;
}

const FieldControl* FindFieldControl(int field) {
  // A linear search in which the first entry with the field wins. Each field number appears only
  // once in the table.
  for (const FieldControl& fc : fieldControls())
    if (fc.field == field) return &fc;
  return nullptr;
}

std::string FieldLabel(int field) {
  const FieldControl* fc = FindFieldControl(field);
  // For a field without a control, such as 13, the result is "Поле 13".
  return fc ? fc->caption : "Поле " + std::to_string(field);
}

const std::vector<std::vector<const char*>>& propertyEditorRows() {
  // Each control of the properties tab appears here exactly once, and neither control of the
  // additional tab appears at all. The order differs from the table's: ComboBox4 (field 25) sits
  // in the first row.
  static const std::vector<std::vector<const char*>> rows = {
      {"Edit1", "ComboBox1", "ComboBox4"},
      {"Edit2", "Edit3", "Edit4", "ComboBox10"},
      {"Edit5", "Edit15", "Edit6", "CheckBox2"},
      {"Edit7", "CheckBox1", "Edit8"},
      {"ComboBox2", "ComboBox3"},
      {"Edit9", "Edit12"},
      {"Edit10", "Edit13"},
      {"Edit11", "Edit14"},
      {"Edit16"},
      {"ComboBox12", "Edit18"},
      {"ComboBox13", "Edit17"},
      {"Edit20", "ComboBox8", "Edit26"},
      {"Edit21", "CheckBox3"},
      {"Edit22", "CheckBox4"},
      {"ComboBox5", "Edit25"},
      {"ComboBox6", "Edit27"},
      {"ComboBox7", "Edit28"},
      {"ComboBox11", "ComboBox9"},
      {"Edit30", "CheckBox6"},
      {"Edit29", "CheckBox7"},
  };
  return rows;
}

}  // namespace vh
