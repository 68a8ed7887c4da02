/*
 * Reads and writes the list's share of the window width as one key=value line. Reading skips lines
 * without the listShare= prefix and values outside 0 to 1 exclusive, so a bad value leaves 0; a
 * later valid line wins.
 */
#include "app/windowmemory.h"

#include <algorithm>
#include <cmath>

#include "platform/fs.h"
#include "platform/lines.h"
#include "platform/numbers.h"

namespace vh {

WindowMemory ReadWindowMemory(const std::string& path) {
  WindowMemory memory;
  std::string bytes;
  if (!fs::isFile(path) || !fs::readAll(path, bytes)) return memory;
  for (const std::string& line : splitLines(bytes)) {
    const std::string key = "listShare=";
    double share = 0;
    if (line.rfind(key, 0) == 0 && parseDecimal(std::string_view(line).substr(key.size()), '.', share) && share > 0 &&
        share < 1)
      memory.listShare = share;
  }
  return memory;
}

bool WriteWindowMemory(const std::string& path, const WindowMemory& memory) {
  const std::string folder = fs::folderOf(path);
  if (!folder.empty() && !fs::isDir(folder) && !fs::createDirs(folder)) return false;
  // Four decimals written by hand: the C library would use the user's separator.
  const long tenThousandths = std::lround(std::clamp(memory.listShare, 0.0, 1.0) * 10000);
  std::string digits = std::to_string(tenThousandths % 10000);
  digits.insert(0, 4 - digits.size(), '0');
  return fs::writeFile(path, "listShare=" + std::to_string(tenThousandths / 10000) + "." + digits + "\r\n");
}

}  // namespace vh
