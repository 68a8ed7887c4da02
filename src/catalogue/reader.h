#pragma once
#include <string>

#include "catalogue/workspace.h"

namespace vh {

// Reads the unit production file at path into the (already emptied) unit list and
// extra lines of ws and sets UnitFileName. A file that cannot be opened
// or read, or holds no "DATA START" line, is reported in an error box; the units read
// before the failure stay listed. Returns false on such a failure.
bool ReadUnitFile(Workspace& ws, const std::string& path);

}  // namespace vh
