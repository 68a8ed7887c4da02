// The dead-page coordinates file: a unit's name on a line, then its coordinate lines.
#include <map>

#include "companion.h"
#include "companions/companions.h"
#include "platform/lines.h"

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

// A save rewrites the entries of the listed units and keeps every other line: whatever
// the load gave to a unit comes back in its entry, whatever it gave to none stays as it
// stood. So no coordinate line of the old file is missing from the new one, unless a
// unit had two entries: the load keeps the last, and the save writes that one.
void keeps(std::string_view before, std::string_view after, const Workspace& loaded) {
  const std::vector<std::string> lines = splitLines(before);
  std::map<std::string, int> count;
  for (const UnitRow& row : loaded.units.rows()) count[row.caption] = 0;
  for (const std::string& line : lines) {
    auto listed = count.find(line);
    if (listed != count.end() && ++listed->second > 1) return;
  }
  count.clear();
  for (const std::string& line : lines)
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') ++count[line];
  for (const std::string& line : splitLines(after)) --count[line];
  for (const auto& [line, left] : count)
    fuzz::check(left <= 0, "a save drops the coordinate line \"" + line + "\"", before, after);
}

const fuzz::CompanionFile kFile{"Textures/Men/deadpage coords.txt", ReadDeadPages, WriteDeadPages, coordinates,
                                carries, keeps};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::runCompanion(kFile, data, size);
}
