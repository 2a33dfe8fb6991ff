#include "cli/ImportCommand.h"

#include <filesystem>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "archive/ArchiveStore.h"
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

int Import(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : archive::DefaultDataDir();
    // A dry run writes nothing, so it needs no lock: saves replace archive.bin whole.
    std::optional<archive::ArchiveStore> store;
    if (options.dryRun) {
        store.emplace(dataDir);
    } else {
        base::Result<std::optional<archive::ArchiveStore>> locked = LockedStore(dataDir);
        if (!locked.Ok()) return Refuse(err, locked.Error());
        if (!locked->has_value())
            return Refuse(err, "Sortilex is running on " + dataDir.string() + "; close it before importing draws");
        store = std::move(*locked);
    }

    // Import never mends or moves a file: only a copy starting with the lock does that.
    const archive::ArchiveStore::Loaded loaded = store->Inspect();
    using State = archive::ArchiveStore::State;
    if (loaded.state != State::Fresh && loaded.state != State::Read) return Refuse(err, *loaded.problem);
    const base::Result<archive::ImportOutcome> imported = ImportDrawsFrom(options.importFile, in, loaded.archive);
    if (!imported) return Refuse(err, imported.Error());
    if (!options.dryRun && imported->added > 0) {
        if (const base::Status saved = store->Save(imported->archive); !saved) return Refuse(err, saved.Error());
    }
    out << archive::ImportSummary(*imported, options.dryRun) << '\n';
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
