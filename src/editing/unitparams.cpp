/*
 * Backs the unit parameters editor: fixed tables for the dialog's controls, the order in which
 * keys are written and the built-in projectile names, plus the model that turns a parameter string
 * into one text per key and back. load must run before the dialog is shown so no earlier texts
 * survive, and compose writes every key afresh. SpeedButton7Click feeds the selected unit's params
 * field through EditParams and stores the result only when it differs.
 */
#include "editing/unitparams.h"

#include <stdexcept>

#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "editing/binding.h"
#include "platform/cp1251.h"
#include "platform/fs.h"
#include "platform/ini.h"

namespace vh {

// Dialog order, not write order: ENGAGEMENT_THRESHOLD follows CHARGE_SPEED here but follows
// FORMATION_LENGTH_SPACING in the composed string. SAMURAI is the only entry with checkBox set.
const std::vector<ParamControl>& paramControls() {
  static const std::vector<ParamControl> table = {
      {"HEIGHT", "HEIGHTEdit", "Рост (высота)", nullptr, false},
      {"RADIUS", "RADIUSEdit", "Площадь (радиус)", nullptr, false},
      {"SCALE", "SCALEEdit", "Масштаб (шкала)", nullptr, false},
      {"PROJECTILE_TYPE", "PROJECTILE_TYPEComboBox", "Тип снарядов", nullptr, false},
      {"AMMO", "AMMOEdit", "Число снарядов", nullptr, false},
      {"CHARGE_BONUS", "CHARGE_BONUSEdit", "Бонус удара", nullptr, false},
      {"MELEE_BONUS", "MELEE_BONUSEdit", "Бонус атаки", nullptr, false},
      {"DEFENCE_BONUS", "DEFENCE_BONUSEdit", "Бонус защиты", nullptr, false},
      {"ARMOUR_LEVEL", "ARMOUR_LEVELEdit", "Бонус брони", nullptr, false},
      {"HONOUR_LEVEL", "HONOUR_LEVELEdit", "Мораль", nullptr, false},
      {"SAMURAI", "SAMURAICheckBox", "Самурай", nullptr, true},
      {"MARCH_SPEED", "MARCH_SPEEDEdit", "на марше", "Скорость", false},
      {"RUN_SPEED", "RUN_SPEEDEdit", "бегом", "Скорость", false},
      {"CHARGE_SPEED", "CHARGE_SPEEDEdit", "в атаке", "Скорость", false},
      {"ENGAGEMENT_THRESHOLD", "ENGAGEMENT_THRESHOLDEdit", "Разгон", "Скорость", false},
      {"MIN_TURNSPEED", "MIN_TURNSPEEDEdit", "минимум", "Поворот", false},
      {"MAX_TURNSPEED", "MAX_TURNSPEEDEdit", "максимум", "Поворот", false},
      {"TURN_TO_MOTION_SPEED", "TURN_TO_MOTION_SPEEDEdit", "в движении", "Поворот", false},
      {"MAX_INMOTION_TURN", "MAX_INMOTION_TURNEdit", "величина", "Поворот", false},
      {"FORMATION_WIDTH_SPACING", "FORMATION_WIDTH_SPACINGEdit", "Интервал строя", "Построение", false},
      {"FORMATION_LENGTH_SPACING", "FORMATION_LENGTH_SPACINGEdit", "Интервал шеренг", "Построение", false},
      {"FORMATIONS_PREFERRED_NUM_ROWS", "FORMATIONS_PREFERRED_NUM_ROWSEdit", "Число рядов", "Построение", false},
  };
  return table;
}

// compose writes the keys in exactly this order, and texts_ slots are indexed by position in this
// list.
const std::vector<const char*>& canonicalParamKeys() {
  static const std::vector<const char*> keys = {
      "HEIGHT",        "RADIUS",        "SCALE",
      "PROJECTILE_TYPE", "SAMURAI",     "MARCH_SPEED",
      "RUN_SPEED",     "CHARGE_SPEED",  "MIN_TURNSPEED",
      "MAX_TURNSPEED", "TURN_TO_MOTION_SPEED", "MAX_INMOTION_TURN",
      "FORMATION_WIDTH_SPACING", "FORMATION_LENGTH_SPACING", "ENGAGEMENT_THRESHOLD",
      "CHARGE_BONUS",  "MELEE_BONUS",   "DEFENCE_BONUS",
      "ARMOUR_LEVEL",  "HONOUR_LEVEL",  "AMMO",
      "FORMATIONS_PREFERRED_NUM_ROWS",
  };
  return keys;
}

const std::vector<std::string>& builtInProjectileTypes() {
  static const std::vector<std::string> names = {
      "NONE",       "BALISTA",  "MANGONEL", "CATAPULT",    "TREBUCHE", "BOMBARDIER", "MORTAR",
      "DEMI_CULVERIN", "CULVERIN", "DEMI_CANNON", "SERPENTINE", "SIEGE_CANNON", "JAV", "SBOW",
      "LONG",       "XBOW",     "ARBALEST", "HGUN",        "ARQB",     "GREN",       "MTLG",
  };
  return names;
}

const ParamControl* FindParamControl(std::string_view key) {
  for (const ParamControl& c : paramControls())
    if (key == c.key) return &c;
  return nullptr;
}

std::vector<std::string> ProjectileTypes(const std::string& settingsPath) {
  // Only a missing file falls back to the built-in names; an existing file is always read instead.
  if (!fs::exists(settingsPath)) return builtInProjectileTypes();
  return IniFile::load(settingsPath).sectionValues("Projectile Type");
}

std::string ParamValueAsWritten(std::string_view key, std::string_view params) {
  std::optional<ParamSpan> span = ParamValueSpan(key, params);
  // An absent key gives "", so load leaves that control empty.
  return span ? std::string(params.substr(span->offset, span->length)) : std::string();
}

namespace {

// A linear scan over the 22 keys; a key outside them throws rather than yielding a slot, so
// text("FOO") throws.
std::size_t keyIndex(std::string_view key) {
  const auto& keys = canonicalParamKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (key == keys[i]) return i;
  throw std::out_of_range("unknown parameter key: " + std::string(key));
}

}  // namespace

std::string& UnitParamsModel::text(std::string_view key) { return texts_[keyIndex(key)]; }
const std::string& UnitParamsModel::text(std::string_view key) const { return texts_[keyIndex(key)]; }

void UnitParamsModel::load(std::string_view params) {
  const auto& keys = canonicalParamKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) texts_[i] = ParamValueAsWritten(keys[i], params);
  // SAMURAI's value lives in the check box; compose never reads this slot, so it is kept empty.
  texts_[keyIndex("SAMURAI")].clear();
  // Compared upper-cased, so "yes" or "Yes" sets the box; any other value leaves it cleared.
  samurai = asciiUpper(GetParamValue("SAMURAI", params)) == "YES";
}

std::string UnitParamsModel::compose() const {
  const auto& keys = canonicalParamKeys();
  std::string out = "\"";
  // With samurai set and HEIGHT holding "1.5" this gives "\"HEIGHT( 1.5 ), RADIUS( … ), …,
  // SAMURAI( YES ), …\"", and an empty text gives "KEY(  )".
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ", ";
    out += keys[i];
    out += "( ";
    out += std::string_view(keys[i]) == "SAMURAI" ? (samurai ? "YES" : "NO") : texts_[i];
    out += " )";
  }
  out += '"';
  return out;
}

bool EditParams(UnitParamsDialog& dialog, std::string& params) {
  dialog.model.load(params);
  // On cancel params is untouched; the model keeps the loaded texts until the next load.
  if (!dialog.showModal()) return false;
  params = dialog.model.compose();
  return true;
}

bool SpeedButton7Click(Workspace& ws, UnitParamsDialog& dialog) {
  TVRHUnit* unit = ws.units.selectedUnit();
  // No selection, or a unit whose fields stop before field::Params: nothing opens and false is
  // returned.
  if (!unit || unit->Fields.size() <= field::Params) return false;
  const std::string& name = ws.units.row(static_cast<std::size_t>(ws.units.selectedIndex())).caption;
  // The row caption is file text (Windows-1251), while the dialog caption is UTF-8.
  dialog.model.caption = std::string(kUnitParamsCaption) + " [" + cp1251ToUtf8(name) + "]";
  std::string text(unit->field(field::Params));
  // The copy lets an OK with unchanged text skip storing the field.
  const std::string before = text;
  bool changed = false;
  if (EditParams(dialog, text) && text != before)
    changed = ChangeEditorFields(ws, static_cast<int>(field::Params) + 1, ControlKind::Edit, text, false,
                                 EditMerge::Separate);
  // Runs whether or not the dialog was confirmed or the field changed.
  UpdateUnitColumns(ws);
  return changed;
}

}  // namespace vh
