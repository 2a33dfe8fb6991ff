#pragma once

#include <iosfwd>

namespace app {

// The whole program: command line, data folder and lock, the archive, the main window and the
// message loop with the SDL or the headless display, and the import/export subcommands.
// Returns the exit code. What cannot be written to out is told on err (with the system's reason
// when out writes through a DescriptorOutput) and makes the exit code 1; a broken pipe ends the
// output quietly.
int RunSortilex(int argc, char** argv);
// The same with the streams given; in is read through standard input's descriptor when it is
// std::cin. The real program (above) writes its standard output through a DescriptorOutput.
int RunSortilex(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
