#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/Result.h"

namespace platform {

// Writes bytes as the file path without ever truncating or deleting anything this program did not
// make: into a new temporary file in path's folder (O_EXCL, a name of this process), flushed, then
// renamed over path only when whole, keeping the mode of the file it replaces. path must be absent
// or a regular file: a folder, a FIFO, a device, a socket or a symbolic link there is refused
// without being opened. On failure the temporary file is removed, nothing else has changed, and
// the message is the reason alone ("it is a folder", "No space left on device"), for the caller
// to say what could not be written.
base::Status ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace platform
