#pragma once
#include <cstdint>

namespace vh {

// Why a file that a unit's set lists cannot be read, as the folder listing showed it:
// a folder that carries an attribute (so the search takes it for a file), something
// that is no regular file (a device, a FIFO, a socket, a link that leads nowhere), or a
// regular file this process may not read.
enum class UnitFileTrouble : std::uint8_t { None, Folder, NotRegular, NoPermission };

}  // namespace vh
