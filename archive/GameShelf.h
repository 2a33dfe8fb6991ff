#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/GameStore.h"
#include "base/Result.h"

namespace archive {

// The games a running copy knows and the held draws of each game but the 6/49 one (whose draws
// archive.bin keeps): read once at the start, and each game's file replaced as its draws change.
// Without a data folder (tests, tools) the draws stay in memory.
class GameShelf {
public:
    // The built-in games, none holding draws, no folder.
    GameShelf();
    // games in the order they are listed; draws by game id (a game without an entry holds none).
    GameShelf(std::vector<Game> games, std::map<std::string, GameDraws> draws);

    // The copy that holds the data folder's lock and may write reads games.conf and every game's
    // file, a damaged one kept aside (LoadGameDrawsKeepingDamageAside); a read-only copy reads
    // them and changes nothing. What was found goes to notices; a game whose file cannot be used
    // holds no draws here and is never saved over. A games.conf that cannot be used leaves the
    // built-in games alone.
    // readOnlyReason: why the copy may not write the folder (InstanceLock::ReadOnlyReason), empty
    // when it may.
    static GameShelf Load(const std::filesystem::path& dataDir, const std::string& readOnlyReason,
                          std::vector<std::string>& notices);

    std::span<const Game> Games() const { return games_; }
    const Game* Find(std::string_view id) const { return FindIn(games_, id); }
    // The held draws of a game of the shelf other than the 6/49 one (none held: empty draws).
    const GameDraws& Draws(const Game& game) const;
    // Why the game of that id cannot be shown, or success: no game has that id (the message that
    // `report --game` gives), or it holds no draw.
    base::Status MayShow(std::string_view id) const;
    // Why a game's draws cannot be saved (its file could not be used, the folder is read-only),
    // or success.
    base::Status MaySave(const Game& game) const;

    // Replaces the game's file (staged beside it, flushed, renamed, the folder flushed) once it is
    // still what was read of it; Draws still give the draws held before. On failure the file is
    // as it was and the message says what, where and why. Success may hold what to tell when the
    // file has the new draws but its folder could not be flushed to disk (written, not yet known
    // to be durable). Without a folder it only checks.
    using Written = base::Result<std::optional<std::string>>;
    Written Write(const Game& game, const GameDraws& draws);
    // Draws give these from now on.
    void Take(const Game& game, GameDraws draws);
    // Write, then Take when written.
    Written Save(const Game& game, const GameDraws& draws);

private:
    static const Game* FindIn(std::span<const Game> games, std::string_view id);
    // Every game but the 6/49 one has its entry in draws_, empty when it holds none.
    void GiveEveryGameDraws();

    std::vector<Game> games_;
    std::map<std::string, GameDraws> draws_;
    std::optional<std::filesystem::path> dataDir_;
    std::string readOnly_;                      // why the folder may not be written, empty when it may
    std::map<std::string, std::string> unusable_;  // games whose file could not be used, and why
    GameFilesRead read_;
};

}  // namespace archive
