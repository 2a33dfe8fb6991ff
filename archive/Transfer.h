#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/DrawArchive.h"
#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// Every held draw, one a line, as the shipped data file writes them: "1988-05-07 15 17 30 42 44 49".
std::string ExportDraws(const DrawArchive& archive);

// What an import did (or would do).
struct ImportOutcome {
    DrawArchive archive;
    int added = 0;
    int alreadyHeld = 0;       // rows of draws the archive holds, and the same
    int otherGames = 0;        // rows of other games, skipped
    std::optional<Date> firstOtherGame, lastOtherGame;
};

// Enters rows read from a file into the archive. Held draws must agree; new ones must be the
// Saturdays after the newest held draw, each once, in any order. On success the archive with the
// new draws entered one by one as Data Entry enters the next draw; a failure names the place.
base::Result<ImportOutcome> ApplyImport(const DrawArchive& archive, const ImportRows& rows);

// ReadDrawText, then ApplyImport.
base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text);

// The one line that reports an import, for example "Imported 146 draws (1997-01-11 to
// 1999-10-23); 453 already held and the same; 2790 rows of other games skipped (1999-10-27 to
// 2025-03-08)." With dryRun it says "Would import".
std::string ImportSummary(const ImportOutcome& outcome, bool dryRun);

}  // namespace archive
