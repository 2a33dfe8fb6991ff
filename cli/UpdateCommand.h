#pragma once

#include <iosfwd>

#include "cli/Options.h"

namespace app {

// The Florida Lottery's record of every Lotto draw, which holds all three Florida games.
inline constexpr char kFloridaRecordUrl[] = "https://files.floridalottery.com/exptkt/l6.pdf";

// sortilex update [--game ID] [--source URL] [--dry-run] [--ca-file F] [--connect-timeout S]
// [--stall-timeout S]: downloads the record (the Florida one unless --source names another),
// with the validators of the last answer from that address, and imports what is new as import
// does, all or nothing; the validators of this answer are kept for the next time. "Nothing new"
// when the server says the record is unchanged. 0 on success, 1 when nothing was imported (the
// data folder as it was), 2 when --game names no game.
int RunUpdate(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
