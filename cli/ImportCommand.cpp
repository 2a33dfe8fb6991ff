#include "cli/ImportCommand.h"

#include <filesystem>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Game.h"
#include "archive/GameBook.h"
#include "archive/GameStore.h"
#include "archive/Transfer.h"
#include "session/Import.h"
#include "session/Opening.h"

namespace app {

namespace {

std::string NotEnoughMemory(const std::string& file) { return "There is not enough memory to import " + file; }

int Refuse(std::ostream& err, const std::string& message) {
    err << "sortilex: " << message << " (nothing was imported)\n";
    return 1;
}

// The game --game names, or nullptr without it; exit code 2 and the known ids when it names none.
bool ChosenGame(const Options& options, std::span<const archive::Game> known, const archive::Game*& chosen,
                std::ostream& err) {
    chosen = nullptr;
    if (!options.game) return true;
    const base::Result<const archive::Game*> game = archive::GameOfId(known, *options.game);
    if (!game) {
        err << "sortilex: " << game.Error() << "\n";
        return false;
    }
    chosen = *game;
    return true;
}

int Import(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = std::filesystem::path(options.dataDir.value());  // set by RunCommand
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) return Refuse(err, known.Error());
    const archive::Game* chosen = nullptr;
    if (!ChosenGame(options, *known, chosen, err)) return 2;
    // A file that cannot be read is refused before the data folder and its lock are made.
    if (const base::Status readable = CheckImportFile(options.importFile); !readable) return Refuse(err, readable.Error());
    // A dry run writes nothing, so it needs no lock: saves replace each file whole.
    base::Result<archive::ArchiveStore> store = StoreForImport(dataDir, options.dryRun, "importing draws");
    if (!store) return Refuse(err, store.Error());

    // Import never mends or moves a file: only a copy starting with the lock does that.
    const archive::ArchiveStore::Loaded loaded = store->Inspect();
    using State = archive::ArchiveStore::State;
    if (loaded.state != State::Fresh && loaded.state != State::Read) return Refuse(err, *loaded.problem);
    // The copy that will save moves a damaged file of a game aside (and says so); a dry run
    // changes nothing.
    archive::GameFilesRead read;
    std::vector<std::string> notices;
    const archive::HeldGameDraws held = [&](const archive::Game& game) {
        if (options.dryRun) return archive::LoadGameDraws(dataDir, game);
        return archive::LoadGameDrawsKeepingDamageAside(dataDir, game, read, notices);
    };
    const base::Result<archive::GamesImport> imported =
        ImportGamesFrom(options.importFile, in, loaded.archive, held, chosen, *known);
    for (const std::string& notice : notices) err << "sortilex: " << notice << '\n';
    if (!imported) return Refuse(err, imported.Error());
    ImportSaved saved;
    if (!options.dryRun) {
        if (const base::Status done = SaveImport(*store, store->ReadOnlyReason(), *imported, saved, &read); !done) {
            if (!saved.classicSaved) return Refuse(err, done.Error());
            err << "sortilex: " << done.Error() << " The draws of " << archive::ClassicGame().name << " were saved.\n";
            return 1;
        }
    }
    const std::vector<std::string> summary = archive::GamesImportSummary(*imported, options.dryRun);
    for (const std::string& line : summary) out << line << '\n';
    if (saved.notDurable) err << "sortilex: " << *saved.notDurable << '\n';
    // The draws are kept whatever happens to the summary: say so where it can still be read.
    out.flush();
    if (!out && !options.dryRun) {
        err << "sortilex: the import is done and saved, but its summary could not be written to standard output:\n";
        for (const std::string& line : summary) err << line << '\n';
    }
    return 0;
}

}  // namespace

int RunImport(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        return Import(options, in, out, err);
    } catch (const std::bad_alloc&) {
        return Refuse(err, NotEnoughMemory(options.importFile));
    }
}

}  // namespace app
