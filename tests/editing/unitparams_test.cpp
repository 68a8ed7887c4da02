#include <gtest/gtest.h>

#include <functional>

#include "editing/unitparams.h"
#include "support/scripted_dialogs.h"
#include "support/tempdir.h"

namespace vh {
namespace {

// A dialog double: the test's hand edits the model, then OK or Cancel.
class ScriptedParamsDialog : public UnitParamsDialog {
 public:
  explicit ScriptedParamsDialog(const std::string& settings = {}) : UnitParamsDialog(settings) {}
  std::function<bool(UnitParamsModel&)> user = [](UnitParamsModel&) { return true; };
  std::vector<UnitParamsModel> shown;  // the model as each opening showed it
  bool showModal() override {
    shown.push_back(model);
    return user(model);
  }
};

const std::string kAllEmpty =
    "\"HEIGHT(  ), RADIUS(  ), SCALE(  ), PROJECTILE_TYPE(  ), SAMURAI( NO ), MARCH_SPEED(  ), RUN_SPEED(  ), "
    "CHARGE_SPEED(  ), MIN_TURNSPEED(  ), MAX_TURNSPEED(  ), TURN_TO_MOTION_SPEED(  ), MAX_INMOTION_TURN(  ), "
    "FORMATION_WIDTH_SPACING(  ), FORMATION_LENGTH_SPACING(  ), ENGAGEMENT_THRESHOLD(  ), CHARGE_BONUS(  ), "
    "MELEE_BONUS(  ), DEFENCE_BONUS(  ), ARMOUR_LEVEL(  ), HONOUR_LEVEL(  ), AMMO(  ), "
    "FORMATIONS_PREFERRED_NUM_ROWS(  )\"";

std::string composed(std::string params) {
  ScriptedParamsDialog dlg;
  EXPECT_TRUE(EditParams(dlg, params));
  return params;
}

}  // namespace

// Whatever the user puts into any of the twenty-two controls is in the composed string,
// and opening that string again shows it in the same control: no key is lost, and none
// reads another's value (a key that stood inside an earlier one would).
TEST(UnitParams, EveryControlComesBackThroughTheString) {
  ASSERT_EQ(paramControls().size(), 22u);
  ScriptedParamsDialog dlg;
  dlg.user = [](UnitParamsModel& m) {
    int n = 0;
    for (const ParamControl& c : paramControls())
      if (!c.checkBox) m.text(c.key) = "v" + std::to_string(++n);
    m.samurai = true;
    return true;
  };
  std::string params;
  ASSERT_TRUE(EditParams(dlg, params));
  UnitParamsModel back;
  back.load(params);
  int n = 0;
  for (const ParamControl& c : paramControls()) {
    if (!c.checkBox) {
      EXPECT_EQ(back.text(c.key), "v" + std::to_string(++n)) << c.key;
    }
  }
  EXPECT_TRUE(back.samurai);
}

TEST(UnitParams, CanonicalComposition) {
  // An empty string opens with every field empty and comes back as the full form.
  EXPECT_EQ(composed(""), kAllEmpty);

  // Extra keys, odd spacing, another order, "yes" in small letters, a decimal value:
  // the known values survive (the decimal point included), the rest is dropped.
  std::string odd = "\"SAMURAI(yes),BOGUS( 7 ),  HEIGHT(1.5)  , AMMO(   -3 ), PROJECTILE_TYPE( Jav ), MARCH_SPEED( 1 2 )\"";
  std::string out = composed(odd);
  EXPECT_EQ(out.rfind("\"HEIGHT( 1.5 ), RADIUS(  ), SCALE(  ), PROJECTILE_TYPE( Jav ), SAMURAI( YES ), ", 0), 0u);
  EXPECT_NE(out.find(", MARCH_SPEED( 1 2 ), "), std::string::npos);
  EXPECT_NE(out.find(", AMMO( -3 ), FORMATIONS_PREFERRED_NUM_ROWS(  )\""), std::string::npos);
  EXPECT_EQ(out.find("BOGUS"), std::string::npos);

  // A canonical string comes back byte for byte.
  EXPECT_EQ(composed(out), out);
}

TEST(UnitParams, SamuraiCheckBox) {
  struct Case {
    const char* params;
    bool checked;
  } cases[] = {{"\"HEIGHT( 2 )\"", false}, {"\"SAMURAI( yes )\"", true}, {"\"SAMURAI( YES )\"", true},
               {"\"SAMURAI( NO )\"", false}, {"\"SAMURAI( YESS )\"", false}};
  for (const Case& c : cases) {
    UnitParamsModel m;
    m.load(c.params);
    EXPECT_EQ(m.samurai, c.checked) << c.params;
    EXPECT_NE(m.compose().find(c.checked ? "SAMURAI( YES )" : "SAMURAI( NO )"), std::string::npos);
  }
}

TEST(UnitParams, ValuesAsWritten) {
  struct Case {
    const char* key;
    const char* params;
    const char* value;
  } cases[] = {
      {"HEIGHT", "\"HEIGHT( 1.5 )\"", "1.5"},
      {"AMMO", "\"HEIGHT( 2 )\"", ""},
      {"HEIGHT", "\"XHEIGHT( 2 ), HEIGHT( 3 )\"", "2"},  // the first occurrence, as the lookup finds it
      {"HEIGHT", "\"HEIGHT( 4\"", "4"},                  // no ")": to the end, not the closing quote
      {"HEIGHT", "\"HEIGHT", ""},
      {"SCALE", "\"SCALE)2 )\"", "2"},                   // the character after the key is skipped
  };
  for (const Case& c : cases) EXPECT_EQ(ParamValueAsWritten(c.key, c.params), c.value) << c.params;
}

TEST(UnitParams, EveryOpeningOverwritesEveryControl) {
  ScriptedParamsDialog dlg;
  std::string first = "\"HEIGHT( 9 ), SAMURAI( YES ), AMMO( 12 )\"";
  EditParams(dlg, first);
  std::string second = "\"RADIUS( 1 )\"";
  dlg.user = [](UnitParamsModel&) { return false; };
  EXPECT_FALSE(EditParams(dlg, second));
  EXPECT_EQ(second, "\"RADIUS( 1 )\"");  // Cancel leaves the string alone
  const UnitParamsModel& shown = dlg.shown.back();
  EXPECT_EQ(shown.text("HEIGHT"), "");
  EXPECT_EQ(shown.text("AMMO"), "");
  EXPECT_EQ(shown.text("RADIUS"), "1");
  EXPECT_FALSE(shown.samurai);
}

TEST(UnitParams, TypedValuesGoInVerbatim) {
  ScriptedParamsDialog dlg;
  dlg.user = [](UnitParamsModel& m) {
    m.text("PROJECTILE_TYPE") = "ROCKS";  // not in the list
    m.text("HEIGHT") = "2,5";
    m.samurai = true;
    return true;
  };
  std::string params = "\"HEIGHT( 2 )\"";
  ASSERT_TRUE(EditParams(dlg, params));
  EXPECT_EQ(params.rfind("\"HEIGHT( 2,5 ), RADIUS(  ), SCALE(  ), PROJECTILE_TYPE( ROCKS ), SAMURAI( YES ), ", 0), 0u);
}

TEST(UnitParams, ProjectileList) {
  test::TempDir dir;
  EXPECT_EQ(ProjectileTypes(dir.file("RUDad.INI")), builtInProjectileTypes());
  ASSERT_EQ(builtInProjectileTypes().size(), 21u);
  EXPECT_EQ(builtInProjectileTypes()[1], "BALISTA");
  EXPECT_EQ(builtInProjectileTypes()[4], "TREBUCHE");

  std::string ini = dir.write("with/RUDad.INI", "[Faction list]\r\nF=X\r\n[Projectile Type]\r\nA=SPEAR\r\nB=JAV\r\nC=X=Y\r\n");
  // The dialog is made with the list of its settings file.
  EXPECT_EQ(ScriptedParamsDialog(ini).model.projectileTypes, (std::vector<std::string>{"SPEAR", "JAV", "X=Y"}));
  std::string empty = dir.write("empty/RUDad.INI", "[Projectile Type]\r\n[Faction list]\r\nF=X\r\n");
  EXPECT_TRUE(ProjectileTypes(empty).empty());
  std::string none = dir.write("none/RUDad.INI", "[Faction list]\r\nF=X\r\n");
  EXPECT_TRUE(ProjectileTypes(none).empty());
  // The template an installed editor gives a new user offers the built-in names too.
  EXPECT_EQ(ProjectileTypes(VH_SETTINGS_TEMPLATE), builtInProjectileTypes());
}

TEST(UnitParams, SpeedButton7StoresThroughTheEditorAndRefreshesColumns) {
  test::ScriptedDialogs dialogs;
  Workspace ws(dialogs);
  auto u = std::make_unique<TVRHUnit>();
  u->Fields.assign(52, "1");
  u->Fields.set(0, "Ashford_Spearmen");
  u->Fields.set(21, "\"MELEE_BONUS( 3 ), HEIGHT( 1.5 )\"");
  ws.units.add("Ashford_Spearmen", std::move(u));
  TVRHUnit& unit = *ws.units.row(0).unit;

  ScriptedParamsDialog dlg;
  EXPECT_FALSE(SpeedButton7Click(ws, dlg));  // no selected unit: nothing opens
  EXPECT_TRUE(dlg.shown.empty());

  ws.units.select(0);
  dlg.user = [](UnitParamsModel& m) {
    m.text("MELEE_BONUS") = "5";
    return false;
  };
  EXPECT_FALSE(SpeedButton7Click(ws, dlg));
  EXPECT_EQ(dlg.shown.back().caption, "Редактор параметров юнита [Ashford_Spearmen]");
  EXPECT_FALSE(unit.Modified);
  ASSERT_EQ(ws.units.row(0).columns.size(), 6u);  // refreshed after Cancel too
  EXPECT_EQ(ws.units.row(0).columns[1], "3");

  dlg.user = [](UnitParamsModel& m) {
    m.text("MELEE_BONUS") = "5";
    return true;
  };
  EXPECT_TRUE(SpeedButton7Click(ws, dlg));
  EXPECT_TRUE(unit.Modified);
  EXPECT_NE(unit.field(21).find("HEIGHT( 1.5 ), "), std::string_view::npos);  // not "15"
  EXPECT_EQ(ws.units.row(0).columns[1], "5");

  // OK on a string already canonical changes nothing.
  unit.Modified = false;
  dlg.user = [](UnitParamsModel&) { return true; };
  EXPECT_FALSE(SpeedButton7Click(ws, dlg));
  EXPECT_FALSE(unit.Modified);
}

}  // namespace vh
