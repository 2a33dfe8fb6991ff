#pragma once

#include <iosfwd>
#include <string>

#include "archive/Game.h"

namespace app {

// sortilex export FILE: the draws a stored file holds, read back without changing anything: an
// archive.bin or a copy of one kept aside (with FILE.sums and FILE.previous when they are
// there), or a game's file of draws (game not the 6/49 game). A file that does not check gives
// the draws that can be trusted, and says on err which are left out (exit 1); one of which
// nothing can be trusted gives none.
int ExportFile(const std::string& file, const archive::Game& game, std::ostream& out, std::ostream& err);

}  // namespace app
