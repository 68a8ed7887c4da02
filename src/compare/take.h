#pragma once
// Taking over what the other roster has: its values into the units here, and its units
// that are only there into the list. Each call is one undoable step of the edit history;
// the other roster is only read.
#include <string>
#include <vector>

#include "compare/compare.h"

namespace vh {

inline constexpr const char* kTakeValueLabel = "Взять значение";
inline constexpr const char* kAddUnitLabel = "Добавить юнит";

struct TakeOutcome {
  // The lines as taken: hereValue as this roster held it, thereValue as it holds it now;
  // for an added unit, its line only there with its new row here.
  std::vector<Difference> applied;
  struct Refusal {
    Difference line;
    std::string reason;  // UTF-8
  };
  std::vector<Refusal> refused;
};

// "Взять значение": the other roster's value of each picked line into this roster, as one
// step (named kTakeValueLabel). Each line is taken for the unit it names, by identity (the
// rows may have moved since the comparison), with the value the other roster holds; a
// line whose values are equal by now changes nothing. A parameter key missing here is put
// into the string after the key that precedes it there (or before the first entry), as
// the other string writes it; a key missing there is taken out with its separator. Refused:
// a unit gone or renamed since, a field that the unit lacks here or there, a key of a
// string that no longer reads as parameters. Lines of units only on one side are passed
// over.
TakeOutcome TakeValues(Workspace& here, const Workspace& there, const std::vector<Difference>& picks);

// "Добавить юнит": the units of the picked lines only there, appended as one step (named
// kAddUnitLabel), with their fields, companion texts and dead-page lines, marked modified.
// Their files are not copied: the file set of a new row is what this game folder holds
// under its name, as a load would find it (and the units listed already keep only the
// files they own). A name that the name rule refuses (catalogue/entryrules.h), or that
// the list holds already, is refused.
TakeOutcome AddUnits(Workspace& here, const Workspace& there, const std::vector<Difference>& picks);

// Why a unit of this name may not be added (UTF-8, without the name), or "".
std::string AddedNameProblem(const Workspace& here, const std::string& name);

}  // namespace vh
