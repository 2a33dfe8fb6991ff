/*
 * Keeps the added games in a text file closed by a checksum. GameBookText and GamesOfBookText are
 * the two directions of the format and must change together; the loading functions wrap the reader
 * with the path and the wording of failures. Nothing is cached: each load reads the file again,
 * and AddGame reads it, appends one game in memory and replaces the whole file. A missing file
 * stands for an empty list, while a file that does not check is refused whole.
 */
#include "archive/GameBook.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "archive/GameStore.h"
#include "base/Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "sortilex-games 1";
// 1 MiB, the limit handed to base::ReadStoredFile. The longest line CheckGame allows takes 145
// bytes, so this leaves room for more than 7000 games.
constexpr std::size_t kMaxBookBytes = std::size_t{1} << 20;

std::uint32_t CrcOfText(std::string_view text) {
    return Crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Eight digits and the closing zero fill the 9 bytes. The padding counts, since the reader
// compares text: 0x1a2b must be "00001a2b".
std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Keeps empty parts, so n separators give n + 1 parts and an empty line gives one empty part; the
// count of fields relies on this. The parts are views into the line and live no longer than its
// text.
std::vector<std::string_view> Split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at = line.find(by); at != std::string_view::npos; at = line.find(by, from)) {
        parts.push_back(line.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(line.substr(from));
    return parts;
}

// Accepts a number only when it uses up the text: "53x" stops at the x, and " 53", "+53", an empty
// text or a value too large for int fail too. A minus sign passes here, and CheckGame refuses the
// negative value.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The bytes of the file: nullopt when it does not exist.
base::Result<std::optional<std::string>> ReadBook(const fs::path& path) {
    base::Result<std::optional<std::string>> text = base::ReadStoredFile(path, kMaxBookBytes, "any list of games");
    // A failed read is kept apart from a missing file: taken for a missing one, it would let
    // AddGame start a new list over the old.
    if (!text)
        return base::Result<std::optional<std::string>>::Failure("Sortilex cannot read the added games in " + path.string() +
                                                                 ": " + text.Error());
    return text;
}

}  // namespace

fs::path GameBookPath(const fs::path& dataDir) { return dataDir / std::string(kGameBookName); }

// Writes neither firstDraw, source nor builtIn, so a game read back has their defaults. The fields
// are not escaped; the games must have passed CheckGame, which keeps tabs and line ends out of ids
// and names.
std::string GameBookText(std::span<const Game> games) {
    std::string text = std::string(kFirstLine) + "\n";
    for (const Game& game : games) {
        text += "game\t" + game.id + "\t" + game.name + "\t" + std::to_string(game.pool) + "\t" +
                std::to_string(game.picks) + "\t" + WeekdaysText(game.days) + "\t" + std::to_string(game.extra) + "\t" +
                std::to_string(game.extraPool) + "\n";
    }
    return text + "crc32 " + Hex8(CrcOfText(text)) + "\n";
}

base::Result<std::vector<Game>> GamesOfBookText(std::string_view text) {
    using R = base::Result<std::vector<Game>>;
    // The line end is part of the comparison, so a first line "sortilex-games 10" is not taken for
    // version 1.
    if (text.substr(0, kFirstLine.size() + 1) != std::string(kFirstLine) + "\n") {
        if (text.starts_with("sortilex-games ")) return R::Failure("it is of a version that this Sortilex cannot read");
        return R::Failure("it is not a list of games (it does not begin as one)");
    }
    if (text.empty() || text.back() != '\n') return R::Failure("it is cut short");
    // Starts before the final line end to find the one that precedes the last line. If the text is
    // the first line alone, rfind gives npos, last + 1 wraps to 0, the first line itself is taken
    // for the checksum line, and the next test refuses it.
    const std::size_t last = text.rfind('\n', text.size() - 2);
    const std::string_view crcLine = text.substr(last + 1, text.size() - last - 2);
    const std::string_view body = text.substr(0, last + 1);
    // The body keeps its last line end, because GameBookText sums it too. Checking this before the
    // lines reports a damaged file as damaged, not as a strange game.
    if (!crcLine.starts_with("crc32 ") || crcLine.substr(6) != Hex8(CrcOfText(body)))
        return R::Failure("its checksum does not match its contents: it is damaged");
    std::vector<Game> games;
    int lineNumber = 1;
    // Drops the first line and the final line end, which would otherwise give an extra empty part.
    // With no games the body is 17 bytes and the length 17 - 18 wraps to the largest size; substr
    // then gives an empty text, hence one empty line.
    for (std::string_view line : Split(body.substr(kFirstLine.size() + 1, body.size() - kFirstLine.size() - 2), '\n')) {
        ++lineNumber;
        // Only the list without games may show an empty line; among games it fails as a line with
        // the wrong number of fields.
        if (line.empty() && body.size() == kFirstLine.size() + 1) break;
        const std::string where = "its line " + std::to_string(lineNumber);
        const std::vector<std::string_view> fields = Split(line, '\t');
        if (fields.size() != 8 || fields[0] != "game") return R::Failure(where + " is not a game");
        Game game;
        game.id = fields[1];
        game.name = fields[2];
        const std::optional<int> pool = Whole(fields[3]), picks = Whole(fields[4]), extra = Whole(fields[6]),
                                 extraPool = Whole(fields[7]);
        const base::Result<WeekdaySet> days = ParseWeekdays(fields[5]);
        if (!pool || !picks || !extra || !extraPool || !days) return R::Failure(where + " is not a game");
        game.pool = *pool;
        game.picks = *picks;
        game.extra = *extra;
        game.extraPool = *extraPool;
        game.days = *days;
        // The checksum shows only that the text agrees with itself, so the values still have to
        // pass the rules for a game.
        if (const base::Status fits = CheckGame(game); !fits) return R::Failure(where + " is not a game: " + fits.Error());
        // FindGame returns the first match, so a second game with the same id could not be
        // reached.
        if (FindBuiltInGame(game.id) || FindGame(games, game.id))
            return R::Failure(where + " holds the game '" + game.id + "' a second time");
        games.push_back(std::move(game));
    }
    return games;
}

base::Result<std::vector<Game>> LoadAddedGames(const fs::path& dataDir) {
    using R = base::Result<std::vector<Game>>;
    const fs::path path = GameBookPath(dataDir);
    base::Result<std::optional<std::string>> text = ReadBook(path);
    if (!text) return R::Failure(text.Error());
    if (!text->has_value()) return std::vector<Game>();
    base::Result<std::vector<Game>> games = GamesOfBookText(**text);
    if (!games) return R::Failure("Sortilex cannot use the added games in " + path.string() + ": " + games.Error() +
                                  ". It is left as it is.");
    return games;
}

base::Result<std::vector<Game>> KnownGames(const fs::path& dataDir) {
    base::Result<std::vector<Game>> added = LoadAddedGames(dataDir);
    if (!added) return added;
    // The added games cannot repeat a built-in id, since GamesOfBookText refuses one, so ids stay
    // unique in the joined list.
    std::vector<Game> games(BuiltInGames().begin(), BuiltInGames().end());
    games.insert(games.end(), added->begin(), added->end());
    return games;
}

// The pointer leads into the caller's games, as does the one from GameOfId: keep the list alive
// and unchanged while using it.
const Game* FindGame(std::span<const Game> games, std::string_view id) {
    for (const Game& game : games)
        if (game.id == id) return &game;
    return nullptr;
}

std::string GameIdsText(std::span<const Game> games) {
    std::string text;
    for (const Game& game : games) text += (text.empty() ? "" : ", ") + game.id;
    return text;
}

base::Result<const Game*> GameOfId(std::span<const Game> known, std::string_view id) {
    if (const Game* game = FindGame(known, id)) return game;
    return base::Result<const Game*>::Failure("there is no game '" + std::string(id) + "'; the games are " +
                                              GameIdsText(known));
}

base::Status AddGame(const fs::path& dataDir, const Game& game, bool& refused) {
    // Tells a fault of the game from a fault of the file: true during the checks of the game
    // itself, false once the file is involved, and true again if the file already holds the id.
    refused = true;
    if (const base::Status fits = CheckGame(game); !fits) return fits;
    if (FindBuiltInGame(game.id)) return base::Status::Failure("the game id '" + game.id + "' is a built-in game's");
    const fs::path path = GameBookPath(dataDir);
    base::Result<std::optional<std::string>> before = ReadBook(path);
    refused = false;
    if (!before) return base::Status::Failure(before.Error());
    std::vector<Game> games;
    if (before->has_value()) {
        base::Result<std::vector<Game>> held = GamesOfBookText(**before);
        if (!held)
            return base::Status::Failure("Sortilex cannot use the added games in " + path.string() + ": " + held.Error() +
                                         ". It is left as it is.");
        games = std::move(*held);
    }
    if (FindGame(games, game.id)) {
        refused = true;
        return base::Status::Failure("the game id '" + game.id + "' is taken by a game added before");
    }
    games.push_back(game);
    games.back().builtIn = false;
    const std::string text = GameBookText(games);
    // The check before the save: the lock keeps other copies of Sortilex out, not other programs.
    base::Result<std::optional<std::string>> now = ReadBook(path);
    if (!now) return base::Status::Failure(now.Error());
    // Compares the optionals, so a file that appeared or vanished since the first read counts as a
    // change too.
    if (*now != *before)
        return base::Status::Failure("The game was not added: " + path.string() +
                                     " was changed by another program while Sortilex read it; nothing was written.");
    std::error_code ec;
    // Made only now, so that a refused game leaves no new folder behind. An existing folder is no
    // error.
    fs::create_directories(dataDir, ec);
    if (ec) return base::Status::Failure("The game was not added: the folder " + dataDir.string() + " cannot be made (" +
                                         ec.message() + ").");
    const base::FileStatus written =
        base::ReplaceFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written) {
        // Here the new file is already in place though the call reports a failure, so adding the
        // same game again would find its id taken.
        if (written.Error().InPlace())
            return base::Status::Failure("The game was added to " + path.string() + ", but " + written.Error().Message() +
                                         "; it may be lost if the power fails now.");
        return base::Status::Failure("The game was not added: " + path.string() + " cannot be written: " +
                                     written.Error().Message() + ".");
    }
    return {};
}

}  // namespace archive
