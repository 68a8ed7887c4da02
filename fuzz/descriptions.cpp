// The descriptions file: ["NAME_desc"] and {"text"}.
#include "companion.h"
#include "companions/companions.h"

using namespace vh;

namespace {

std::string description(const TVRHUnit& unit) { return unit.LongDescription; }

// A name that holds no marker of the format reads back its own entry.
bool carries(const std::string& name, bool) {
  return name.find('"') == std::string::npos && name.find("_desc") == std::string::npos;
}

const fuzz::CompanionFile kFile{"Loc/Eng/Descriptions.txt", ReadDescriptions, WriteDescriptions, description,
                                carries, nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::runCompanion(kFile, data, size);
}
