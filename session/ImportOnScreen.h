#pragma once

#include <filesystem>
#include <string>

#include "session/Session.h"

namespace app {

// A file imported into every game it holds while the main window shows, as the page's Import
// does it: ImportFileOfGames over the games that dataDir knows, where fileGameId is the game the
// person chose for a CSV or a file of lines (a record says the games of its rows). The games'
// files are read as a copy that saves reads them (a damaged one kept aside, and said), the new
// ones written beside archive.bin, and the program's save with its persist step ends it. A message
// box gives one summary line a game, or why nothing was imported. When the save fails, the
// games' files are put back as they were, so that no later save carries draws the person was told
// were not saved. Over a view the message box asks the person to return to the main window first.
void ImportGamesOnScreen(Session& session, const std::filesystem::path& dataDir, const std::string& file,
                         const std::string& fileGameId);

}  // namespace app
