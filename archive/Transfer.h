#pragma once

#include <string>
#include <string_view>

#include "archive/DrawArchive.h"
#include "base/Result.h"

namespace archive {

// Every held draw, one a line, as the shipped data file writes them: "1988-05-07 15 17 30 42 44 49".
std::string ExportDraws(const DrawArchive& archive);

// Parses the shipped format and the published history's "MM/DD/YY n-n-n-n-n-n [game]"; blank
// lines and # comments skipped. Held draws must agree; new ones must be the Saturdays after the
// newest held draw, each once, in any order. On success the archive with the new draws entered
// one by one as Data Entry enters the next draw; a failure names the line.
struct ImportOutcome {
    DrawArchive archive;
    int added = 0;
};
base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text);

}  // namespace archive
