#pragma once
// The companion file targets. An input is a block of unit names (one a line, LF
// separated) and a NUL byte, then the file's bytes; without a NUL byte the whole input is
// the file and no unit is listed. The file is read into a list of those units, then
// saved twice: both saves give the same bytes. When every listed name is one the file
// format can carry, the saved file must also read back the same data for every unit, and
// saving that gives the same bytes again.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/workspace.h"
#include "support.h"

namespace vh::fuzz {

struct CompanionFile {
  const char* relativePath;  // below the game folder
  void (*read)(Workspace&, const std::string&);
  void (*write)(Workspace&, const std::string&);
  // What the file holds for one unit, as text to compare.
  std::string (*data)(const TVRHUnit&);
  // Whether the format carries a unit of that name (listed once, or more than once);
  // names with a line end never are.
  bool (*carries)(const std::string& name, bool listedOnce);
  // A check of the first save against the file it replaced; may be null.
  void (*keeps)(std::string_view before, std::string_view after, const Workspace& loaded);
};

int runCompanion(const CompanionFile& file, const std::uint8_t* bytes, std::size_t size);

}  // namespace vh::fuzz
