/*
 * Keeps the draws of the games other than the 6/49 one in memory and ties them to their files.
 * Load fills draws_ and notes in unusable_ each game whose file failed; MaySave looks there before
 * Write touches the disk. read_ carries the bytes last read or written from Load to Write, so that
 * a save can tell whether a file changed in between. Write changes the file and Take the memory;
 * Save does both in that order.
 */
#include "archive/GameShelf.h"

#include <algorithm>
#include <cassert>

#include "archive/GameBook.h"

namespace archive {

GameShelf::GameShelf() : games_(BuiltInGames().begin(), BuiltInGames().end()) { GiveEveryGameDraws(); }

GameShelf::GameShelf(std::vector<Game> games, std::map<std::string, GameDraws> draws)
    : games_(std::move(games)), draws_(std::move(draws)) {
    GiveEveryGameDraws();
}

void GameShelf::GiveEveryGameDraws() {
    // try_emplace leaves an entry that is already there untouched, so this can run after draws
    // were loaded or passed in and fills the gaps alone.
    for (const Game& game : games_)
        if (!IsClassicGame(game)) draws_.try_emplace(game.id, game);
}

GameShelf GameShelf::Load(const std::filesystem::path& dataDir, const std::string& readOnlyReason,
                          std::vector<std::string>& notices) {
    GameShelf shelf;
    shelf.dataDir_ = dataDir;
    shelf.readOnly_ = readOnlyReason;
    const bool mayWrite = readOnlyReason.empty();
    base::Result<std::vector<Game>> known = KnownGames(dataDir);
    if (known) {
        shelf.games_ = std::move(*known);
    } else {
        notices.push_back(known.Error() + " Only the built-in games are shown.");
    }
    for (const Game& game : shelf.games_) {
        if (IsClassicGame(game)) continue;
        base::Result<GameDraws> held = mayWrite ? LoadGameDrawsKeepingDamageAside(dataDir, game, shelf.read_, notices)
                                                : LoadGameDraws(dataDir, game, &shelf.read_);
        if (!held) {
            notices.push_back(held.Error());
            // The reason is kept so that MaySave refuses this game later; the call after the loop
            // still gives it an empty entry, which Draws needs.
            shelf.unusable_[game.id] = held.Error();
            continue;
        }
        shelf.draws_[game.id] = std::move(*held);
    }
    shelf.GiveEveryGameDraws();
    return shelf;
}

const Game* GameShelf::FindIn(std::span<const Game> games, std::string_view id) {
    const auto at = std::find_if(games.begin(), games.end(), [id](const Game& game) { return game.id == id; });
    return at == games.end() ? nullptr : &*at;
}

const GameDraws& GameShelf::Draws(const Game& game) const {
    assert(!IsClassicGame(game));
    const auto at = draws_.find(game.id);
    assert(at != draws_.end());
    return at->second;
}

base::Status GameShelf::MayShow(std::string_view id) const {
    const Game* game = Find(id);
    if (game == nullptr)
        return base::Status::Failure("there is no game '" + std::string(id) + "'; the games are " + GameIdsText(games_));
    if (!IsClassicGame(*game) && Draws(*game).empty()) {
        return base::Status::Failure(game->name + " holds no draw yet: sortilex import FILE adds them (the published "
                                     "record, or a CSV or lines with --game " + game->id + ").");
    }
    return {};
}

base::Status GameShelf::MaySave(const Game& game) const {
    if (!dataDir_) return {};
    // Asked before the read-only reason, so that a game with both gets the reason of its own file.
    const auto unusable = unusable_.find(game.id);
    if (unusable != unusable_.end())
        return base::Status::Failure("The draws of " + game.name + " cannot be saved, as their file could not be used: " +
                                     unusable->second);
    if (!readOnly_.empty())
        return base::Status::Failure("The draws of " + game.name + " cannot be saved, as " + readOnly_ + ".");
    return {};
}

GameShelf::Written GameShelf::Write(const Game& game, const GameDraws& draws) {
    assert(!IsClassicGame(game));
    if (base::Status may = MaySave(game); !may) return Written::Failure(may.Error());
    if (!dataDir_) return std::optional<std::string>{};
    GameDrawsSave save(*dataDir_, &read_);
    if (base::Status staged = save.Stage(game, draws); !staged) return Written::Failure(staged.Error());
    Written committed = save.Commit();
    if (!committed) return committed;
    // The file now has these bytes, even when the commit succeeded with a warning. Without this
    // the next save would compare the file with the older bytes and refuse it as another program's
    // change.
    read_.Remember(game.id, GameDrawsBytes(game, draws));
    return committed;
}

void GameShelf::Take(const Game& game, GameDraws draws) {
    assert(!IsClassicGame(game));
    draws_[game.id] = std::move(draws);
}

GameShelf::Written GameShelf::Save(const Game& game, const GameDraws& draws) {
    Written written = Write(game, draws);
    // A success that holds a warning counts as written too.
    if (written) Take(game, draws);
    return written;
}

}  // namespace archive
