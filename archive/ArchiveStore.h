#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "archive/DrawArchive.h"
#include "base/Result.h"

namespace archive {

// The data folder: --data-dir when given, else $XDG_DATA_HOME/sortilex, else ~/.local/share/sortilex.
std::filesystem::path DefaultDataDir();

// archive.bin in the data folder, written atomically and validated when read.
class ArchiveStore {
public:
    explicit ArchiveStore(std::filesystem::path dataDir);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path ArchivePath() const { return dataDir_ / "archive.bin"; }

    struct Loaded {
        DrawArchive archive;
        // Set when archive.bin was damaged: what was wrong and where the file now is. The archive
        // is then the built-in history.
        std::optional<std::string> problem;
    };
    // No file: the built-in history, nothing written. A damaged file is renamed aside to
    // archive.bin.damaged-YYYYMMDD-HHMMSS (local time, with a suffix when that name is taken) and
    // reported; it is never overwritten. Load never makes the folder.
    Loaded Load() const;
    // Makes the folder if needed; temporary file in it, flushed, renamed over archive.bin, folder
    // flushed. Refuses to replace an archive.bin that is not a valid archive (one that could not be
    // moved aside). On failure nothing on disk changes and the reason is returned.
    base::Status Save(const DrawArchive& archive) const;

private:
    std::filesystem::path dataDir_;
};

// An exclusive lock on sortilex.lock in the data folder for the life of the object; the
// operating system drops it when the process dies.
class InstanceLock {
public:
    // nullopt when another process holds the lock; a Failure when the folder cannot be used.
    static base::Result<std::optional<InstanceLock>> Acquire(const std::filesystem::path& dataDir);
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace archive
