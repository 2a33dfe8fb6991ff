#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "session/Session.h"

namespace app {

// The window's "Update from the Lottery...": `PROGRAM update --data-dir DIR --progress` run as a
// child process, so that the window never loads the network library. The window holds the data
// folder's lock; its descriptor lockFd is handed to the child (archive::kHeldLockVariable), which
// works under it while the window waits. Each line of the child's progress goes to progress as
// it comes. A child that cannot be started is an exit code of 1 with the reason.
UpdateRun RunUpdateChild(const std::filesystem::path& program, const std::filesystem::path& dataDir, int lockFd,
                         const std::function<void(const std::string&)>& progress);

}  // namespace app
