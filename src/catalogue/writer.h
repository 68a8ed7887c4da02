#pragma once
#include <string>

#include "catalogue/workspace.h"

namespace vh {

// The fixed four-line header that every written unit production file starts with
// (without the line end after its fourth line).
const std::string& UnitFileHeader();

// The backup name: the path without its last three characters, followed by "old".
std::string BackupName(const std::string& path);

// A unit's two lines as written: the joined fields cut before the first
// "OUTFLANKING_FORCE" with a bare LF, ending with CR LF. A unit whose fields hold no
// "OUTFLANKING_FORCE" is written as one line; *oneLine tells so.
void AppendUnitLines(std::string& out, const TVRHUnit& unit, bool* oneLine = nullptr);

// Writes the unit list to path, keeping the previous file under the backup name.
// Returns true when the file was written; every failure is reported inside.
bool WriteUnitFile(Workspace& ws, const std::string& path);

}  // namespace vh
