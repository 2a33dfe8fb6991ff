#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "base/Result.h"

namespace app {

// The archive of the data folder for a command that only prints from it (export, report): read
// and judged without changing anything on disk. A file that is damaged, needs mending or cannot
// be read is a Failure that says so (and that nothing was printed): only the program itself, at
// its next start with the lock, mends a file or moves it aside, and printing the built-in history
// in its place would pass for the person's draws.
base::Result<archive::DrawArchive> ArchiveToPrint(const std::filesystem::path& dataDir);

// What a command that only prints a game's draws reads: the game that id names among the games
// the data folder knows (the 6/49 game without an id) and its held draws, the 6/49 game's from
// archive.bin (ArchiveToPrint), another game's from its file. When they cannot be printed,
// problem says why and exitCode is 2 for an id that names no game, 1 for a file that cannot be
// read or does not check and for a game that holds no draw.
struct GameToPrint {
    archive::Game game;
    archive::GameDraws draws;
    std::string problem;  // empty when game and draws were read
    int exitCode = 0;
};
GameToPrint ReadGameToPrint(const std::filesystem::path& dataDir, const std::optional<std::string>& id);

}  // namespace app
