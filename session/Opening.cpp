/*
 * Prepares a run before its session starts. A store is made with or without the folder's lock,
 * OpenArchive loads the archive and the games through it and gathers the notices into one text,
 * and SessionStart passes these on. GameToShowFirst chooses among the loaded games.
 */
#include "session/Opening.h"

namespace app {

namespace {

// A problem found in a read-only folder already says why the file is left as it is.
std::optional<std::string> StartNotice(const archive::ArchiveStore::Loaded& loaded, const std::string& readOnly) {
    std::optional<std::string> notice = loaded.problem;
    // An unusable archive keeps its own message alone, and a notice that already contains the
    // reason is not followed by it a second time.
    if (readOnly.empty() || loaded.state == archive::ArchiveStore::State::Unusable) return notice;
    if (notice && notice->find(readOnly) != std::string::npos) return notice;
    const std::string readOnlyText = "Sortilex runs read-only, as " + readOnly +
                                     ". Every view works, but no draw can be saved.";
    return notice ? *notice + "\n\n" + readOnlyText : readOnlyText;
}

}  // namespace

base::Result<std::optional<archive::ArchiveStore>> LockedStore(const std::filesystem::path& dataDir) {
    std::optional<archive::InstanceLock> lock = TRY(archive::InstanceLock::Acquire(dataDir));
    // Another copy holding the lock is a successful result with no store inside, so a caller has
    // to test both the result and the optional.
    if (!lock) return std::optional<archive::ArchiveStore>{};
    return std::optional<archive::ArchiveStore>(archive::ArchiveStore(dataDir, std::move(*lock)));
}

base::Result<archive::ArchiveStore> StoreForImport(const std::filesystem::path& dataDir, bool dryRun,
                                                   const std::string& doing) {
    if (dryRun) return archive::ArchiveStore(dataDir);
    std::optional<archive::ArchiveStore> locked = TRY(LockedStore(dataDir));
    if (!locked) {
        return base::Result<archive::ArchiveStore>::Failure("Sortilex is running on " + dataDir.string() +
                                                            "; close it before " + doing);
    }
    return std::move(*locked);
}

Opening OpenArchive(archive::ArchiveStore& store) {
    Opening opening;
    opening.loaded = store.Load();
    opening.notice = StartNotice(opening.loaded, store.ReadOnlyReason());
    // Only a pointer is kept, so store must outlive the Opening.
    if (!opening.Unusable()) opening.store = &store;
    std::vector<std::string> found;
    opening.games = archive::GameShelf::Load(store.DataDir(), store.ReadOnlyReason(), found);
    // Each notice found follows the earlier text after a blank line, so the archive's own problem
    // stays on top.
    for (const std::string& notice : found) opening.notice = opening.notice ? *opening.notice + "\n\n" + notice : notice;
    return opening;
}

FirstGame GameToShowFirst(const archive::GameShelf& games, const std::optional<std::string>& named,
                          const std::optional<std::string>& remembered) {
    FirstGame first;
    if (named) {
        if (base::Status may = games.MayShow(*named); !may) {
            first.problem = may.Error();
            first.exitCode = games.Find(*named) == nullptr ? 2 : 1;
            return first;
        }
        first.id = *named;
    } else if (remembered && games.MayShow(*remembered)) {
        first.id = *remembered;
    }
    // The 6/49 game has a single form, nullopt, so naming it gives the same result as naming
    // nothing.
    if (first.id && *first.id == archive::kClassicGameId) first.id.reset();
    return first;
}

// The notice and the games are copied, so the Opening can still be used afterwards.
Session::Start Opening::SessionStart(std::optional<generator::TimeOfDay> clock) const {
    Session::Start start = Session::Start::WithClock(clock);
    start.notice = notice;
    start.games = games;
    start.endWithNotice = Unusable();
    return start;
}

}  // namespace app
