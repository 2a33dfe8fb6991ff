#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "archive/ArchiveStore.h"
#include "archive/GameShelf.h"
#include "base/Result.h"
#include "generator/Clock.h"
#include "session/Session.h"

namespace app {

// The store for the copy that may write dataDir, made with the folder's lock, which it holds for
// as long as it lives. nullopt when another copy holds the lock; a Failure (what, where, why) when
// the folder or its lock file cannot be used. A lock that cannot write makes a read-only store
// (ArchiveStore::ReadOnlyReason says why).
base::Result<std::optional<archive::ArchiveStore>> LockedStore(const std::filesystem::path& dataDir);

// The store a command that imports draws goes through: LockedStore, or, for a dry run, which
// writes nothing, a store without the lock. Another copy on the folder is a failure that asks the
// person to close it before `doing` ("importing draws").
base::Result<archive::ArchiveStore> StoreForImport(const std::filesystem::path& dataDir, bool dryRun,
                                                   const std::string& doing);

// How every run begins over its store, the window's, the headless run's and the page's alike: the
// archive loaded (mended, or moved aside, where Load must), what the person is told first, and
// where the changes go.
struct Opening {
    archive::ArchiveStore::Loaded loaded;
    // The store the session saves to; null when the archive file cannot be used, which is then
    // never replaced: the session shows the built-in history and ends once the notice is read.
    archive::ArchiveStore* store = nullptr;
    // The games the folder knows and the draws each holds but the 6/49 game (GameShelf::Load).
    archive::GameShelf games;
    // What was found in the data folder, and once why nothing can be saved when the store is
    // read-only.
    std::optional<std::string> notice;

    bool Unusable() const { return loaded.state == archive::ArchiveStore::State::Unusable; }
    // The session's start: the clock, the games, the notice over the main window, and the end
    // after it for an archive that cannot be used.
    Session::Start SessionStart(std::optional<generator::TimeOfDay> clock) const;
};

Opening OpenArchive(archive::ArchiveStore& store);

// The game a run shows first: the one named on the command line (--game), which must be known and
// hold draws; else the one chosen last (remembered), or the 6/49 game when that one is gone or
// holds nothing. When the named game cannot be shown, problem says why and exitCode is 2 for an
// id that names no game, 1 for a game that holds no draw.
struct FirstGame {
    std::optional<std::string> id;  // nullopt: the 6/49 game
    std::string problem;
    int exitCode = 0;
};
FirstGame GameToShowFirst(const archive::GameShelf& games, const std::optional<std::string>& named,
                          const std::optional<std::string>& remembered);

}  // namespace app
