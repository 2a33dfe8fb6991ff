#pragma once

#include <iosfwd>

#include "cli/Options.h"

namespace app {

// sortilex game add ID --name NAME --pool N --picks K --days DAYS [--extra E --extra-pool M]:
// adds the game to the data folder's games.conf. 0 when added; 2 when the game is refused (its
// values, or an id that a known game has), with the reason; 1 when the folder cannot be read or
// written, or another copy of Sortilex holds it. A refusal changes nothing.
int RunGameAdd(const Options& options, std::ostream& out, std::ostream& err);

// sortilex games [--csv]: every known game, one a row: id, name, pool, picks, days, the draws
// held, the dates of the oldest and newest held draw. 1 when a file cannot be used.
int RunGames(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
