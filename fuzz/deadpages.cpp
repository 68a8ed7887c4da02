// The dead-page coordinates file: a unit's name on a line, then its coordinate lines.
#include "companion.h"
#include "companions/companions.h"

using namespace vh;

namespace {

std::string coordinates(const TVRHUnit& unit) {
  std::string text;
  for (const std::string& line : unit.DeadPageLines) text += line + "\n";
  return text;
}

// The reader gives a run to the first unit of a name, and takes a name line only when
// it begins with a Latin letter.
bool carries(const std::string& name, bool listedOnce) {
  return listedOnce && !name.empty() && static_cast<unsigned char>(name[0]) >= 'A' &&
         static_cast<unsigned char>(name[0]) <= 'z';
}

const fuzz::CompanionFile kFile{"Textures/Men/deadpage coords.txt", ReadDeadPages, WriteDeadPages, coordinates,
                                carries};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::runCompanion(kFile, data, size);
}
