// The names file: ["NAME_Singular"] and ["NAME_Plural"], each with {"text"}.
#include <algorithm>

#include "companion.h"
#include "companions/companions.h"

using namespace vh;

namespace {

std::string screenNames(const TVRHUnit& unit) { return unit.ScreenName + "\n" + unit.GroupName; }

bool carries(const std::string& name, bool) {
  return name.find('"') == std::string::npos && name.find("_Singular") == std::string::npos &&
         name.find("_Plural") == std::string::npos;
}

// A key closer followed by a value opener in a name.
bool unsettled(const std::string& name) {
  std::size_t closer = std::min(name.find("_Singular\"]"), name.find("_Plural\"]"));
  return closer != std::string::npos && name.find("{\"", closer) != std::string::npos;
}

const fuzz::CompanionFile kFile{"Loc/Eng/names.txt", ReadNames, WriteNames, screenNames, carries, unsettled, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::runCompanion(kFile, data, size);
}
