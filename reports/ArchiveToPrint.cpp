/*
 * Reads a game and its draws for commands that print, and turns each obstacle into a problem text
 * with an exit code. ReadGameToPrint first settles the game, then takes its draws either through
 * ArchiveToPrint, for the 6/49 game, or from the game's own file. A caller must look at problem
 * before it uses draws.
 */
#include "reports/ArchiveToPrint.h"

#include "archive/ArchiveStore.h"
#include "archive/GameBook.h"
#include "archive/GameStore.h"

namespace app {

base::Result<archive::DrawArchive> ArchiveToPrint(const std::filesystem::path& dataDir) {
    archive::ArchiveStore::Loaded loaded = archive::ArchiveStore(dataDir).Inspect();
    using State = archive::ArchiveStore::State;
    // Fresh and Read are the states whose archive may be printed. In any other state the problem
    // is dereferenced, so it has to be set.
    if (loaded.state != State::Fresh && loaded.state != State::Read) {
        return base::Result<archive::DrawArchive>::Failure(*loaded.problem + " Nothing was printed.");
    }
    return std::move(loaded.archive);
}

GameToPrint ReadGameToPrint(const std::filesystem::path& dataDir, const std::optional<std::string>& id) {
    GameToPrint print;
    // Returns a copy of print as filled so far, so a refusal that comes after the game is settled
    // still carries that game.
    const auto refuse = [&print](std::string problem, int exitCode) {
        print.problem = std::move(problem);
        print.exitCode = exitCode;
        return print;
    };
    if (!id || *id == archive::kClassicGameId) {
        print.game = archive::ClassicGame();
    } else {
        const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
        if (!known) return refuse(known.Error() + " Nothing was printed.", 1);
        const archive::Game* game = archive::FindGame(*known, *id);
        if (game == nullptr) {
            return refuse("there is no game '" + *id + "'; the games are " + archive::GameIdsText(*known), 2);
        }
        print.game = *game;
    }
    if (archive::IsClassicGame(print.game)) {
        const base::Result<archive::DrawArchive> held = ArchiveToPrint(dataDir);
        if (!held) return refuse(held.Error(), 1);
        print.draws = archive::ClassicDraws(held->FullArchive());
        return print;
    }
    base::Result<archive::GameDraws> held = archive::LoadGameDraws(dataDir, print.game);
    if (!held) return refuse(held.Error() + " Nothing was printed.", 1);
    // A game without draws is refused here with a hint on how to add them; the 6/49 branch above
    // returns without this test.
    if (held->empty()) {
        return refuse(print.game.name + " holds no draw yet: sortilex import FILE adds them (the published record, " +
                          "or a CSV or lines with --game " + print.game.id + "). Nothing was printed.",
                      1);
    }
    print.draws = std::move(*held);
    return print;
}

}  // namespace app
