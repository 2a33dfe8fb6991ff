#pragma once

#include <iosfwd>

namespace app {

// The whole program: command line, data folder and lock, the archive, the main window and the
// message loop with the SDL or the headless display, and the import/export subcommands.
// Returns the exit code.
int RunSortilex(int argc, char** argv);
int RunSortilex(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
