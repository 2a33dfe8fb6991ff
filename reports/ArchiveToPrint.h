#pragma once

#include <filesystem>

#include "archive/DrawArchive.h"
#include "base/Result.h"

namespace app {

// The archive of the data folder for a command that only prints from it (export, report): read
// and judged without changing anything on disk. A file that is damaged, needs mending or cannot
// be read is a Failure that says so (and that nothing was printed): only the program itself, at
// its next start with the lock, mends a file or moves it aside, and printing the built-in history
// in its place would pass for the person's draws.
base::Result<archive::DrawArchive> ArchiveToPrint(const std::filesystem::path& dataDir);

}  // namespace app
