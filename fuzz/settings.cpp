// The settings file: read as the start-up reads it, its lists as the selectors show them.
#include "app/editor.h"
#include "platform/ini.h"
#include "support.h"

using namespace vh;
using namespace vh::fuzz;

// The input is written as RUDad.INI in the scratch folder and read by FormCreate as the start-up
// reads it. No box of any kind may appear.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = asText(data, size);
  const std::string path = scratchFolder() + "RUDad.INI";
  putFile(path, bytes);

  QuietDialogs dialogs;
  MainWindow mw(dialogs);
  FormCreate(mw, path);
  check(dialogs.errors.empty() && dialogs.others.empty(), "reading the settings file shows a box");

  // The lists as the start-up filled them are those of the file's sections.
  const IniFile ini = IniFile::parse(bytes);
  // Each of the seven sections maps to one settings list. The list must hold that section's values
  // in key order, with one entry per key.
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"Search Dirs", &mw.settings.searchDirs},           {"Building list", &mw.settings.buildings},
      {"Faction list", &mw.settings.factions},            {"Provincial list", &mw.settings.provinces},
      {"Default Units List", &mw.settings.stockUnits},    {"Unit Speciality", &mw.settings.specialities},
      {"Unit Filters", &mw.settings.filters}};
  for (const auto& [section, list] : lists) {
    const std::vector<std::string> keys = ini.keys(section);
    check(keys.size() == list->size(), std::string("section [") + section + "] has other keys than values");
    for (std::size_t i = 0; i < keys.size(); ++i)
      check(ini.value(section, keys[i]) == (*list)[i], std::string("a value of [") + section + "] differs");
  }
  // The marking selector starts at index 0 exactly when there is at least one filter, and then
  // shows the first filter's text. With no filters its index must not be 0.
  const bool filled = !mw.settings.filters.empty();
  check(filled == (mw.filterSelector.index == 0), "the marking selector does not start at its first item");
  if (filled) check(mw.filterSelector.text == mw.settings.filters.front(), "the marking selector shows another text");
  return 0;
}
