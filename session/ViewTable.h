#pragma once

#include "shell/ViewRow.h"

namespace app {

// Every window of the program, one row each, the main window first: what the program opens, how
// its command table routes, and what the tools that walk every view visit.
shell::ViewTable ProgramViews();

}  // namespace app
