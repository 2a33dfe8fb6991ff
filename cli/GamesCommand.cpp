/*
 * Adds a game to the data folder, sets the address a game's record is downloaded from, and lists
 * the known games. The two commands that write follow one order: judge the options, read the known
 * games, take the folder's lock, ask whether the store is read-only, and only then write. They
 * return 2 when what the user asked for is refused and 1 when the folder or its files stand in the
 * way. The listing takes no lock and gathers its whole table before printing, so a failure leaves
 * out empty.
 */
#include "cli/GamesCommand.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "archive/ArchiveStore.h"
#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/Game.h"
#include "archive/GameBook.h"
#include "archive/GameSources.h"
#include "archive/GameStore.h"
#include "reports/ArchiveToPrint.h"
#include "reports/ReportTable.h"
#include "cli/UpdateCommand.h"
#include "session/Opening.h"
#include "update/Fetch.h"

namespace app {

namespace {

// value() throws on an unset folder, and ParseOptions leaves it unset when no --data-dir was
// given, so it has to be filled in before a command here runs.
std::filesystem::path DataDirOf(const Options& options) {
    return std::filesystem::path(options.dataDir.value());  // set by RunCommand
}

// The whole text must be the number: "12" gives 12 and "-3" gives -3, while "", "12x", " 5", "+5"
// and a value too large for int give nothing. Ranges are left to CheckGame.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int Refuse(std::ostream& err, const std::string& reason) {
    err << "sortilex: " << reason << " (no game was added)\n";
    return 2;
}

int Fail(std::ostream& err, const std::string& message) {
    err << "sortilex: " << message << '\n';
    return 1;
}

// The game that the options describe, or why it cannot be one.
base::Result<archive::Game> GameOf(const Options::GameAdd& add) {
    using R = base::Result<archive::Game>;
    archive::Game game;
    game.id = add.id;
    game.name = add.name.value_or("");
    const std::pair<const char*, const std::optional<std::string>*> numbers[] = {
        {"--pool", &add.pool}, {"--picks", &add.picks}, {"--extra", &add.extra}, {"--extra-pool", &add.extraPool}};
    // Runs parallel to numbers: entry i here receives the value parsed from entry i there, so both
    // lists must keep the same order.
    int* const fields[] = {&game.pool, &game.picks, &game.extra, &game.extraPool};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const std::optional<std::string>& text = *numbers[i].second;
        // ParseOptions insists on --pool and --picks, so for game add only the two extra options
        // can be absent; their 0 stands for a game without extra numbers.
        if (!text) {
            *fields[i] = 0;
            continue;
        }
        const std::optional<int> value = WholeNumber(*text);
        if (!value) return R::Failure(std::string(numbers[i].first) + " needs a whole number, not '" + *text + "'");
        *fields[i] = *value;
    }
    const base::Result<archive::WeekdaySet> days = archive::ParseWeekdays(add.days.value_or(""));
    if (!days) return R::Failure("--days: " + days.Error());
    game.days = *days;
    if (const base::Status fits = archive::CheckGame(game); !fits) return R::Failure(fits.Error());
    return game;
}

// What one row of the listing needs to know of a game's draws; both dates stay empty when draws is
// 0.
struct Held {
    int draws = 0;
    std::optional<archive::Date> first, newest;
};

base::Result<Held> HeldDraws(const std::filesystem::path& dataDir, const archive::Game& game) {
    using R = base::Result<Held>;
    Held held;
    // The classic game's draws come from the archive and their dates from the draw's index alone;
    // the other games carry their dates in their own files. In both, index 0 is the oldest draw
    // and the count less one the newest.
    if (archive::IsClassicGame(game)) {
        const base::Result<archive::DrawArchive> archive = ArchiveToPrint(dataDir);
        if (!archive) return R::Failure(archive.Error());
        held.draws = archive->archiveDrawCount();
        if (held.draws > 0) {
            held.first = archive::DrawDate(0);
            held.newest = archive::DrawDate(held.draws - 1);
        }
        return held;
    }
    const base::Result<archive::GameDraws> draws = archive::LoadGameDraws(dataDir, game);
    if (!draws) return R::Failure(draws.Error());
    held.draws = draws->size();
    if (held.draws > 0) {
        held.first = draws->DateOf(0);
        held.newest = draws->DateOf(held.draws - 1);
    }
    return held;
}

std::string DateCell(const std::optional<archive::Date>& date) { return date ? archive::IsoDateText(*date) : ""; }

}  // namespace

int RunGameAdd(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = DataDirOf(options);
    const base::Result<archive::Game> game = GameOf(options.gameAdd);
    if (!game) return Refuse(err, game.Error());
    // The source is stored only after the game is added, so a bad address has to be caught here or
    // it would leave a game behind without its source.
    if (options.gameAdd.source)
        if (const base::Status address = update::CheckRecordAddress(*options.gameAdd.source); !address)
            return Refuse(err, address.Error());
    // Everything that can refuse the game is judged before the folder is locked or written.
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) return Fail(err, known.Error() + " (no game was added)");
    if (const archive::Game* taken = archive::FindGame(*known, game->id))
        return Refuse(err, "the game id '" + game->id + "' is taken by " + taken->name);

    base::Result<std::optional<archive::ArchiveStore>> locked = LockedStore(dataDir);
    if (!locked) return Fail(err, locked.Error() + " (no game was added)");
    // An empty optional without an error means that another running copy holds the folder. The
    // store stays in locked until the function returns, past the last write.
    if (!locked->has_value())
        return Fail(err, "Sortilex is running on " + dataDir.string() + "; close it before adding a game (no game was added)");
    if (const std::string readOnly = (*locked)->ReadOnlyReason(); !readOnly.empty())
        return Fail(err, readOnly + " (no game was added)");
    // AddGame sets this to tell a game it will not take (exit code 2) from a file it could not
    // write (1). The list of known games was read before the lock, so a refusal can still come at
    // this point.
    bool refused = false;
    if (const base::Status added = archive::AddGame(dataDir, *game, refused); !added)
        return refused ? Refuse(err, added.Error()) : Fail(err, added.Error());
    // With 5 picks of a pool of 69 and 1 extra of 26 the line reads "5 of 1..69 and 1 of 1..26".
    out << "Added the game " << game->id << " (" << game->name << "): " << game->picks << " of 1.." << game->pool;
    if (game->extra > 0) out << " and " << game->extra << " of 1.." << game->extraPool;
    out << ", drawn " << archive::WeekdaysText(game->days) << "\n";
    // A second, separate write: when it fails the game stays added, so the exit code is 1 and the
    // message names the command that completes the work.
    if (options.gameAdd.source) {
        if (const base::Status kept = archive::SetGameSource(dataDir, game->id, *options.gameAdd.source); !kept)
            return Fail(err, kept.Error() + " The game was added without its source: sortilex game set " + game->id +
                                 " --source URL keeps it.");
        out << "Its record is downloaded from " << *options.gameAdd.source << "\n";
    }
    return 0;
}

int RunGameSet(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = DataDirOf(options);
    // Dereferenced without a test because ParseOptions refuses game set without --source.
    const std::string& url = *options.gameAdd.source;
    const auto refuse = [&err](const std::string& why) {
        err << "sortilex: " << why << " (nothing was changed)\n";
        return 2;
    };
    const auto fail = [&err](const std::string& why) { return Fail(err, why + " (nothing was changed)"); };
    if (const base::Status address = update::CheckRecordAddress(url); !address) return refuse(address.Error());
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) return fail(known.Error());
    // The result points at an entry of known, which therefore has to outlive every use of game
    // below.
    const base::Result<const archive::Game*> game = archive::GameOfId(*known, options.gameAdd.id);
    if (!game) return refuse(game.Error());
    base::Result<std::optional<archive::ArchiveStore>> locked = LockedStore(dataDir);
    if (!locked) return fail(locked.Error());
    if (!locked->has_value()) return fail("Sortilex is running on " + dataDir.string() + "; close it before setting a source");
    if (const std::string readOnly = (*locked)->ReadOnlyReason(); !readOnly.empty()) return fail(readOnly);
    if (const base::Status kept = archive::SetGameSource(dataDir, (*game)->id, url); !kept) return Fail(err, kept.Error());
    out << "The record of " << (*game)->name << " (" << (*game)->id << ") is downloaded from " << url << "\n";
    return 0;
}

int RunGames(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = DataDirOf(options);
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) return Fail(err, known.Error());
    const base::Result<archive::GameSources> sources = archive::LoadGameSources(dataDir);
    if (!sources) return Fail(err, sources.Error());
    ReportTable table;
    table.title = "Games";
    // Each row pushed below must give its nine cells in this same order.
    table.columns = {{"id", "Id", true},          {"name", "Name", true},     {"pool", "Pool", false},
                     {"picks", "Picks", false},   {"days", "Days", true},     {"draws", "Draws", false},
                     {"first", "First", true},    {"newest", "Newest", true}, {"source", "Source", true}};
    for (const archive::Game& game : *known) {
        const base::Result<Held> held = HeldDraws(dataDir, game);
        // One game whose draws cannot be read ends the listing; the rows already gathered are
        // dropped.
        if (!held) return Fail(err, held.Error() + " (nothing was printed)");
        table.rows.push_back({game.id, game.name, std::to_string(game.pool), std::to_string(game.picks),
                              archive::WeekdaysText(game.days), std::to_string(held->draws), DateCell(held->first),
                              DateCell(held->newest), RecordSource(game, *sources).value_or("")});
    }
    out << (options.csv ? CsvText(table) : AlignedText(table));
    return 0;
}

}  // namespace app
