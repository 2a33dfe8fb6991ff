#pragma once

#include <iosfwd>

#include "cli/Options.h"

namespace app {

// sortilex import FILE [--data-dir DIR] [--dry-run]: reads FILE ("-": standard input, read from
// in) as a PDF, CSV or lines of draws, enters the new draws into the archive unless dryRun and
// prints one line that says what was done. 0 on success, 1 when nothing was imported.
int RunImport(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
