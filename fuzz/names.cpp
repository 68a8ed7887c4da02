// The names file: ["NAME_Singular"] and ["NAME_Plural"], each with {"text"}.
#include "companion.h"
#include "companions/companions.h"

using namespace vh;

namespace {

// Both texts the names file holds for a unit are compared together, joined by LF.
std::string screenNames(const TVRHUnit& unit) { return unit.ScreenName + "\n" + unit.GroupName; }

// A name with no quote and neither suffix marker reads back its own two entries, however often it
// is listed.
bool carries(const std::string& name, bool) {
  return name.find('"') == std::string::npos && name.find("_Singular") == std::string::npos &&
         name.find("_Plural") == std::string::npos;
}

const fuzz::CompanionFile kFile{"Loc/Eng/names.txt", ReadNames, WriteNames, screenNames, carries, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::runCompanion(kFile, data, size);
}
