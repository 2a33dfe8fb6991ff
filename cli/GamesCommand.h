#pragma once

#include <iosfwd>

#include "cli/Options.h"

namespace app {

// sortilex game add ID --name NAME --pool N --picks K --days DAYS [--extra E --extra-pool M]
// [--source URL]: adds the game to the data folder's games.conf, and its source to sources.conf.
// 0 when added; 2 when the game is refused (its values, an id that a known game has, a source
// that is no record's address), with the reason; 1 when the folder cannot be read or written,
// or another copy of Sortilex holds it. A refusal changes nothing.
int RunGameAdd(const Options& options, std::ostream& out, std::ostream& err);

// sortilex game set ID --source URL: the game's record is downloaded from URL from now on (kept
// in sources.conf; for a Florida game, in place of the built-in address). 0 when kept; 2 when
// the id names no game or the address is refused; 1 as for game add.
int RunGameSet(const Options& options, std::ostream& out, std::ostream& err);

// sortilex games [--csv]: every known game, one a row: id, name, pool, picks, days, the draws
// held, the dates of the oldest and newest held draw, and where update downloads its record
// from (empty when nowhere). 1 when a file cannot be used.
int RunGames(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
