#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/fieldlist.h"

namespace vh {

// What the editor knows of one unit. Field texts stay exactly as they stood between
// two TABs of the unit production file, in the file's 8-bit bytes.
struct TVRHUnit {
  FieldList Fields;  // index 0 = the unit's name
  std::string LongDescription;
  std::string ScreenName;
  std::string GroupName;
  std::vector<std::string> Files;    // full paths of the unit's files
  std::vector<std::string> Folders;  // full paths of the unit's folders
  std::vector<std::string> DeadPageLines;
  bool Modified = false;
  // How many of the extra lines of the unit production file stood before this unit, so
  // that a save writes each extra line back between the units it stood between. A unit
  // that was not read from the file (a new one, an imported one) leaves it 0.
  std::size_t ExtraLinesBefore = 0;

  // The field's text, or "" past the end of a short field list.
  std::string_view field(std::size_t index) const {
    return index < Fields.size() ? Fields[index] : std::string_view();
  }
};

// Field numbers that several parts of the editor read.
namespace field {
constexpr std::size_t Name = 0;
constexpr std::size_t UnitType = 1;
constexpr std::size_t Params = 21;
constexpr std::size_t MountType = 25;
constexpr std::size_t Factions = 28;
constexpr std::size_t DismountTarget = 46;  // "Спешивается в"
constexpr std::size_t Count = 52;  // fields of the current format
}  // namespace field

// The text that begins a unit's second line in the unit production file.
inline constexpr std::string_view kSecondLine = "OUTFLANKING_FORCE";

// State marks of a row: mod unit, stock unit, and the two marks of the marking filter.
enum StateMark { MarkNone = 0, MarkMod = 1, MarkStock = 2, MarkMatch = 3, MarkNoMatch = 4 };

}  // namespace vh
