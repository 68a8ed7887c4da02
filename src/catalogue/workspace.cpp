#include "catalogue/workspace.h"

#include "platform/cp1251.h"
#include "platform/fs.h"

namespace vh {

bool SettingsLists::isStock(const std::string& name) const {
  for (const std::string& s : stockUnits)
    if (sameTextIgnoringCase(s, name)) return true;
  return false;
}

std::string Workspace::gameFolder() const { return fs::folderOf(UnitFileName); }

}  // namespace vh
