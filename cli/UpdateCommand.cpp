#include "cli/UpdateCommand.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <variant>

#include "archive/ArchiveStore.h"
#include "archive/Game.h"
#include "archive/GameBook.h"
#include "archive/GameSources.h"
#include "archive/GameStore.h"
#include "archive/Transfer.h"
#include "base/Files.h"
#include "session/Import.h"
#include "session/Opening.h"
#include "update/Fetch.h"

namespace app {

namespace {

// The validators of the last answer from each address, in the data folder: a first line that
// names the file and its version, then one line an address: URL, ETag, Last-Modified, separated
// by tabs (the values never hold a tab or a line end; one that would is not kept).
constexpr char kValidatorsFile[] = "update-sources.txt";
constexpr char kValidatorsHeader[] = "sortilex update sources 1";

using Kept = std::map<std::string, update::Validators>;

std::filesystem::path ValidatorsPath(const std::filesystem::path& dataDir) { return dataDir / kValidatorsFile; }

base::Result<Kept> ReadValidators(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = ValidatorsPath(dataDir);
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return Kept{};
    std::ifstream file(path, std::ios::binary);
    if (!file) return base::Result<Kept>::Failure("Cannot read " + path.string() + ": " + base::Reason(errno));
    const auto broken = [&path](int line) {
        return base::Result<Kept>::Failure(path.string() + " is not a file of update sources (line " +
                                           std::to_string(line) + "); move it aside to start afresh");
    };
    std::string line;
    if (!std::getline(file, line) || line != kValidatorsHeader) return broken(1);
    Kept kept;
    for (int number = 2; std::getline(file, line); ++number) {
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos || first == 0)
            return broken(number);
        kept[line.substr(0, first)] = {line.substr(first + 1, second - first - 1), line.substr(second + 1)};
    }
    if (file.bad()) return base::Result<Kept>::Failure("Cannot read " + path.string() + ": " + base::Reason(errno));
    return kept;
}

bool Storable(const std::string& value) { return value.find_first_of("\t\r\n") == std::string::npos; }

base::Status KeepValidators(const std::filesystem::path& dataDir, Kept kept, const std::string& url,
                            const update::Validators& validators) {
    if (Storable(url) && Storable(validators.etag) && Storable(validators.lastModified) && !validators.Empty())
        kept[url] = validators;
    else
        kept.erase(url);
    std::string text = std::string(kValidatorsHeader) + "\n";
    for (const auto& [where, kept_validators] : kept)
        text += where + "\t" + kept_validators.etag + "\t" + kept_validators.lastModified + "\n";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const base::FileStatus written = base::ReplaceFile(ValidatorsPath(dataDir), bytes, 0644); !written)
        return base::Status::Failure("Cannot write " + ValidatorsPath(dataDir).string() + ": " +
                                     written.Error().Message());
    return {};
}

}  // namespace

std::optional<std::string> RecordSource(const archive::Game& game, const archive::GameSources& sources) {
    if (const auto set = sources.find(game.id); set != sources.end()) return set->second;
    // Every built-in game is a Florida game: its record is the Florida Lottery's.
    if (game.builtIn) return std::string(kFloridaRecordUrl);
    return std::nullopt;
}

namespace {

int Refuse(std::ostream& err, const std::string& message) {
    err << "sortilex: " << message << " (nothing was imported)\n";
    return 1;
}

std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// "\rDownloading 1.2 MB of 3.4 MB" on a terminal, each time the figure changes.
update::FetchProgress TerminalProgress(std::ostream& err, bool& shown) {
    return [&err, &shown, last = std::string()](std::size_t got, std::optional<std::size_t> total) mutable {
        std::string line = "Downloading " + Megabytes(got) + (total ? " of " + Megabytes(*total) : "");
        if (line == last) return;
        last = line;
        shown = true;
        err << '\r' << line << std::flush;
    };
}

// How many rows of draws the import found, of every game.
int RowsFound(const archive::GamesImport& imported) {
    int rows = 0;
    if (imported.classic) rows += imported.classic->added + imported.classic->alreadyHeld + imported.classic->otherGames;
    for (const archive::GameImport& game : imported.games) rows += game.added + game.alreadyHeld + game.otherGames;
    return rows;
}

// The first bytes of a download, printable: what it looked like.
std::string Opening(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes.substr(0, 60)) shown += (c >= ' ' && c <= '~') ? c : '.';
    return "\"" + shown + (bytes.size() > 60 ? "...\"" : "\"");
}

// Progress as lines ("Downloading 1.2 MB of 3.4 MB"), for a reader that is not a terminal (the
// window's progress box), each time the figure changes.
update::FetchProgress LineProgress(std::ostream& err) {
    return [&err, last = std::string()](std::size_t got, std::optional<std::size_t> total) mutable {
        std::string line = "Downloading " + Megabytes(got) + (total ? " of " + Megabytes(*total) : "");
        if (line == last) return;
        last = line;
        err << line << '\n' << std::flush;
    };
}

// One record to download, and the game it is imported into (null: every game it holds).
struct Download {
    std::string url;
    const archive::Game* chosen = nullptr;
};

// What the options ask to download: --source; the chosen game's source; or, without either,
// every source of the known games in their order, once for the games that share it (a record
// shared by several games, as the Florida one is, is imported into every game it holds).
base::Result<std::vector<Download>> Downloads(const Options& options, std::span<const archive::Game> known,
                                              const archive::Game* chosen, const archive::GameSources& sources) {
    using R = base::Result<std::vector<Download>>;
    if (options.source) return std::vector<Download>{{*options.source, chosen}};
    if (chosen) {
        const std::optional<std::string> url = RecordSource(*chosen, sources);
        if (!url)
            return R::Failure(chosen->name + " has no source to update from: give it one with sortilex game set " +
                              chosen->id + " --source URL, or name the record with --source URL");
        return std::vector<Download>{{*url, chosen}};
    }
    std::vector<Download> downloads;
    std::map<std::string, int> sharing;
    for (const archive::Game& game : known) {
        const std::optional<std::string> url = RecordSource(game, sources);
        if (!url) continue;
        if (++sharing[*url] == 1) downloads.push_back({*url, &game});
    }
    for (Download& download : downloads)
        if (sharing[download.url] > 1) download.chosen = nullptr;
    return downloads;
}

// One record downloaded and imported, all or nothing; 0, or 1 with the refusal said.
int UpdateFrom(const Download& download, archive::ArchiveStore& store, const std::filesystem::path& dataDir,
               std::span<const archive::Game> known, const Options& options, std::ostream& out, std::ostream& err) {
    const std::string& url = download.url;
    const archive::ArchiveStore::Loaded loaded = store.Inspect();
    using State = archive::ArchiveStore::State;
    if (loaded.state != State::Fresh && loaded.state != State::Read) return Refuse(err, *loaded.problem);
    const base::Result<Kept> kept = ReadValidators(dataDir);
    if (!kept) return Refuse(err, kept.Error());

    base::Result<update::Fetcher> fetcher = update::LoadFetcher();
    if (!fetcher) return Refuse(err, fetcher.Error());
    update::FetchOptions request;
    request.url = url;
    if (const auto previous = kept->find(url); previous != kept->end()) request.previous = previous->second;
    if (options.connectTimeout) request.limits.connect = std::chrono::seconds(*options.connectTimeout);
    if (options.stallTimeout) request.limits.stall = std::chrono::seconds(*options.stallTimeout);
    if (options.caFile) request.caFile = std::filesystem::path(*options.caFile);
    bool progressShown = false;
    if (options.progress) request.progress = LineProgress(err);
    else if (&err == &std::cerr && ::isatty(STDERR_FILENO) == 1) request.progress = TerminalProgress(err, progressShown);
    base::Result<update::FetchOutcome> fetched = fetcher->Fetch(request);
    if (progressShown) err << '\n';
    if (!fetched) return Refuse(err, fetched.Error());

    if (std::holds_alternative<update::NotModified>(*fetched)) {
        out << "Nothing new at " << url << ": the record is unchanged since the last update.\n";
        return 0;
    }
    update::Fetched& body = std::get<update::Fetched>(*fetched);
    const std::string opening = Opening(body.bytes);
    std::istringstream bytes(std::move(body.bytes));
    const archive::HeldGameDraws held = [&dataDir](const archive::Game& game) {
        return archive::LoadGameDraws(dataDir, game);
    };
    const base::Result<archive::GamesImport> imported =
        ImportGamesFromStream(url, bytes, loaded.archive, held, download.chosen, known);
    if (!imported) return Refuse(err, imported.Error());
    // A page in place of the record (a notice, a login) holds no draw at all.
    if (RowsFound(*imported) == 0)
        return Refuse(err, url + " holds no draw of any game, so it is not a record of draws: it begins " + opening);
    if (!options.dryRun) {
        ImportSaved saved;
        if (const base::Status done = SaveImport(store, store.ReadOnlyReason(), *imported, saved); !done) {
            if (!saved.classicSaved) return Refuse(err, done.Error());
            err << "sortilex: " << done.Error() << " The draws of " << archive::ClassicGame().name << " were saved.\n";
            return 1;
        }
        if (saved.notDurable) err << "sortilex: " << *saved.notDurable << '\n';
        // The draws are kept; a record whose validators cannot be kept is only downloaded again.
        if (const base::Status keptNow = KeepValidators(dataDir, *kept, url, body.validators); !keptNow)
            err << "sortilex: " << keptNow.Error() << "; the next update downloads the whole record again\n";
    }
    for (const std::string& line : archive::GamesImportSummary(*imported, options.dryRun)) out << line << '\n';
    return 0;
}

int Update(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = std::filesystem::path(options.dataDir.value());  // set by RunCommand
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) return Refuse(err, known.Error());
    const archive::Game* chosen = nullptr;
    if (options.game) {
        const base::Result<const archive::Game*> game = archive::GameOfId(*known, *options.game);
        if (!game) {
            err << "sortilex: " << game.Error() << "\n";
            return 2;
        }
        chosen = *game;
    }
    const base::Result<archive::GameSources> sources = archive::LoadGameSources(dataDir);
    if (!sources) return Refuse(err, sources.Error());
    const base::Result<std::vector<Download>> downloads = Downloads(options, *known, chosen, *sources);
    if (!downloads) return Refuse(err, downloads.Error());
    for (const Download& download : *downloads)
        if (const base::Status address = update::CheckRecordAddress(download.url); !address)
            return Refuse(err, address.Error());

    // The lock is held from before the first download to after the last validators are kept, so
    // that two updates never cross. A dry run writes nothing and needs none.
    base::Result<archive::ArchiveStore> store = StoreForImport(dataDir, options.dryRun, "updating");
    if (!store) return Refuse(err, store.Error());
    // Each record on its own: one that fails leaves the others' draws imported.
    int code = 0;
    for (const Download& download : *downloads)
        if (UpdateFrom(download, *store, dataDir, *known, options, out, err) != 0) code = 1;
    return code;
}

}  // namespace

int RunUpdate(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        return Update(options, out, err);
    } catch (const std::bad_alloc&) {
        return Refuse(err, "There is not enough memory to update");
    }
}

}  // namespace app
