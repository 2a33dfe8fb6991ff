#pragma once

#include <unordered_map>

#include "shell/ViewRow.h"
#include "shell/ViewWindow.h"

namespace shell {

// The one command table that every window answers, built once for the program's views: the
// shared commands, and the opener and help items of each row. A handler runs as the window that
// handles the command and decides by activeView what the command means there.
using CommandTable = std::unordered_map<int, ViewWindow::Handler>;
CommandTable BuildCommandTable(ViewTable views);

}  // namespace shell
