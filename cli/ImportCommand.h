#pragma once

#include <iosfwd>

#include "cli/Options.h"

namespace app {

// sortilex import FILE [--data-dir DIR] [--dry-run] [--game ID]: reads FILE ("-": standard input,
// read from in) as a PDF, CSV or lines of draws, enters the new draws into their games (the 6/49
// game's archive.bin, the other games' files) unless dryRun and prints one line a game that says
// what was done. 0 on success, 1 when nothing was imported, 2 when --game names no game.
int RunImport(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
