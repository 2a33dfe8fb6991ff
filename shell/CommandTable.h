#pragma once

#include <unordered_map>

#include "shell/ViewWindow.h"

namespace shell {

// The one command table that every window answers, built once. A handler runs as the window
// that handles the command and decides by activeView what the command means there.
using CommandTable = std::unordered_map<int, ViewWindow::Handler>;
const CommandTable& SharedCommandTable();

}  // namespace shell
