#pragma once

#include <iosfwd>

#include <optional>
#include <string>

#include "archive/Game.h"
#include "archive/GameSources.h"
#include "cli/Options.h"

namespace app {

// The Florida Lottery's record of every Lotto draw, which holds all three Florida games.
inline constexpr char kFloridaRecordUrl[] = "https://files.floridalottery.com/exptkt/l6.pdf";

// Where update downloads a game's record from: the source set for it (sources.conf), else the
// Florida record for the built-in games; nullopt for a game of one's own without a source.
std::optional<std::string> RecordSource(const archive::Game& game, const archive::GameSources& sources);

// sortilex update [--game ID] [--source URL] [--dry-run] [--ca-file F] [--connect-timeout S]
// [--stall-timeout S] [--progress]: downloads the record (--source, else the game's source; without
// --game, each source of every game, once for the games that share it), with the validators of
// the last answer from that address, and imports what is new as import does, all or nothing for
// each record; the validators of each answer are kept for the next time. "Nothing new" when the
// server says the record is unchanged. 0 on success, 1 when a record was not imported (its
// games' files as they were), 2 when --game names no game.
int RunUpdate(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
