#pragma once
#include <string>

#include "catalogue/workspace.h"

namespace vh {

inline constexpr const char* kUnitFileTitle = "Найдите файл \"crusaders_unit_prod11.txt\"";
inline constexpr const char* kAppTitle =
    "\"Varnholt\" Units Editor for MOD builders by Quillon (SKELDRAM addon ONLY)";

// Reads the unit production file at path into the (already emptied) unit list and
// extra lines of ws, sets UnitFileName and the caption. A file that cannot be opened
// or read, or holds no "DATA START" line, is reported in an error box; the units read
// before the failure stay listed. Returns false on such a failure.
bool ReadUnitFile(Workspace& ws, const std::string& path);

// The caption of the main window for a unit production file.
std::string captionFor(const std::string& path);

}  // namespace vh
