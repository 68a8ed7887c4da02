// The parameter look-up and the rating of a unit. An input is a unit's fields joined by
// TAB; its field 21 is the parameter string.
#include <cmath>
#include <cstdlib>

#include "catalogue/columns.h"
#include "catalogue/params.h"
#include "platform/numbers.h"
#include "support.h"

using namespace vh;
using namespace vh::fuzz;

namespace {

bool keptCharacter(unsigned char c) { return c == '-' || (c >= '0' && c <= '9') || (c >= 65 && c <= 122); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = asText(data, size);
  TVRHUnit unit;
  unit.Fields = FieldList::split(text);

  const char* keys[] = {"CHARGE_BONUS", "MELEE_BONUS", "DEFENCE_BONUS", "ARMOUR_LEVEL", "HONOUR_LEVEL",
                        "PROJECTILE_TYPE", "", "("};
  for (const char* key : keys) {
    for (std::string_view params : {unit.field(field::Params), text}) {
      const std::string value = GetParamValue(key, params);
      check(FindParamKey(params, key) == params.find(key), std::string("the key search misses ") + key);
      if (params.find(key) == std::string_view::npos) check(value.empty(), "a missing key has a value");
      // A value changed in place: every other byte stays, the key still finds it, and
      // putting the old value back gives the string back.
      if (const std::optional<ParamSpan> span = ParamValueSpan(key, params)) {
        const std::string old(params.substr(span->offset, span->length));
        const std::optional<std::string> changed = WithParamValue(params, key, "12.5");
        check(changed && changed->substr(0, span->offset) == params.substr(0, span->offset) &&
                  changed->substr(span->offset + 4) == params.substr(span->offset + span->length),
              std::string("a value of ") + key + " changed more than its place");
        const std::optional<ParamSpan> again = ParamValueSpan(key, *changed);
        check(again && again->offset == span->offset && again->length == 4, "the changed value is not found again");
        check(WithParamValue(*changed, key, old) == std::string(params), "the old value does not give the string back");
      }
      for (unsigned char c : value) check(keptCharacter(c), std::string("the value of ") + key + " keeps a character it drops");
    }
  }

  for (char sep : {'.', ','}) {
    const std::optional<float> rating = EfficiencyRating(unit, sep);
    if (rating) check(std::isfinite(*rating), "a rating is not a finite number");
    const std::vector<std::string> columns = UnitColumns(unit, sep);
    check(columns.size() == 6, "a unit has other than six value columns");
    for (int i = 0; i < 5; ++i)
      check(columns[static_cast<std::size_t>(i)] == GetParamValue(kBonusKeys[i], unit.field(field::Params)),
            "a bonus column differs from its parameter");
    const std::string& shown = columns[5];
    check(shown.empty() == !rating, "the rating cell and the rating disagree");
    if (rating) {
      double back = 0;
      check(parseDecimal(shown, sep, back) && std::isfinite(back), "the rating cell is not a number: " + shown);
    }
  }
  return 0;
}
