#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// Every held draw, one a line, as the shipped data file writes them: "1988-05-07 15 17 30 42 44 49".
std::string ExportDraws(const DrawArchive& archive);
// Every held draw of any game in the same form, its extra numbers after a " +":
// "2025-03-08  9 10 41 56 59 +  7". Import reads the lines back as draws of the game.
std::string ExportGameDraws(const GameDraws& draws);

// What an import did (or would do) to the 6/49 game.
struct ImportOutcome {
    DrawArchive archive;
    int added = 0;
    int alreadyHeld = 0;       // rows of draws the archive holds, and the same
    int otherGames = 0;        // rows of other games, skipped
    std::optional<Date> firstOtherGame, lastOtherGame;
};

// Enters the 6/49 rows read from a file into the archive; the rows of every other game are
// skipped. Held draws must agree; new ones must be the Saturdays after the newest held draw;
// each draw, held or new, given once, in any order. On success the archive with the new draws entered one by one as Data
// Entry enters the next draw; a failure names the place.
base::Result<ImportOutcome> ApplyImport(const DrawArchive& archive, const ImportRows& rows);

// What an import did (or would do) to a game other than 6/49: what its store is to keep.
struct GameImport {
    const Game* game = nullptr;
    GameDraws draws;             // the held draws and the new ones, oldest first
    int added = 0;
    int alreadyHeld = 0;         // rows of draws the game holds, and the same
    std::vector<Date> missing;   // scheduled dates with no draw, from the newest held draw on
    int otherGames = 0;          // rows of other games, skipped (only when this game was chosen)
    std::optional<Date> firstOtherGame, lastOtherGame;
};

// Enters a game's rows into its held draws. Held draws must agree (numbers and extras); new ones
// must be on the game's weekdays, not before its first draw, after the newest held draw; each
// date, held or new, once, in any order. A scheduled date with no draw between them is allowed: the outcome
// names it. A failure names the place and the game.
base::Result<GameImport> ApplyGameImport(const Game& game, const GameDraws& held, std::span<const ImportRow> rows);

// What an import did (or would do) to every game it enters.
struct GamesImport {
    std::optional<ImportOutcome> classic;  // the 6/49 game, when it is entered
    std::vector<GameImport> games;         // the other games entered, in the order of the games known
};

// The held draws of a game other than 6/49, or why they cannot be read.
using HeldGameDraws = std::function<base::Result<GameDraws>(const Game&)>;

// Enters the rows into their games: with chosen, into that game alone (every other row is
// skipped and counted in its outcome); else into every game that the rows hold, the 6/49 game
// when they hold none. The 6/49 game keeps its calendar (ApplyImport), the others follow
// ApplyGameImport. known lists the games the rows may name; the outcomes point into it. All or
// nothing: the first failure, in the order of known, is the answer.
base::Result<GamesImport> ApplyGamesImport(const DrawArchive& archive, const HeldGameDraws& held,
                                           std::span<const Game> known, const ImportRows& rows,
                                           const Game* chosen = nullptr);

// ReadDrawText, then ApplyImport.
base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text);

// The one line that reports an import, for example "Imported 146 draws (1997-01-11 to
// 1999-10-23); 453 already held and the same; 2790 rows of other games skipped (1999-10-27 to
// 2025-03-08)." With dryRun it says "Would import".
std::string ImportSummary(const ImportOutcome& outcome, bool dryRun);

// The line of a game other than 6/49, for example "Florida Lotto: imported 2648 draws (1999-10-27
// to 2025-03-08); 0 already held and the same; 2 scheduled dates with no draw (2001-05-02,
// 2003-07-19)." Up to five such dates are listed; of more, the first three and the last.
std::string GameImportSummary(const GameImport& outcome, bool dryRun);

// One line a game: the 6/49 game's first (ImportSummary), then the others'.
std::vector<std::string> GamesImportSummary(const GamesImport& outcome, bool dryRun);

}  // namespace archive
