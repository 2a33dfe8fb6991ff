#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

#include "base/Result.h"

namespace archive {

// An exclusive lock on sortilex.lock in the data folder for the life of the object; the
// operating system drops it when the process dies. The lock file is never followed through a
// symbolic link.
class InstanceLock {
public:
    // nullopt when another process holds the lock; a Failure when the folder cannot be used (not a
    // folder, cannot be made, the lock file is a link or not a regular file). When the lock file
    // cannot be opened for writing (mode 0444, a read-only folder) the lock is read-only: it still
    // keeps a second copy out where the file exists, and the store it is given saves nothing.
    // A writable lock removes the temporary files that a copy killed while saving left behind.
    static base::Result<std::optional<InstanceLock>> Acquire(const std::filesystem::path& dataDir);
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    bool ReadOnly() const { return !readOnlyReason_.empty(); }
    // The descriptor that holds the lock, for a child process the holder hands it to (-1 for a
    // read-only lock on no file).
    int Descriptor() const { return fd_; }
    // Why this copy may not write the data folder ("the lock file … cannot be opened for writing:
    // Permission denied"), empty when it may.
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }
    // A Failure naming what happened when sortilex.lock is no longer the file this lock holds
    // (deleted or replaced by someone who thought it stale).
    base::Status StillHeld() const;

private:
    InstanceLock(std::filesystem::path path, int fd, std::string readOnlyReason);
    std::filesystem::path path_;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string readOnlyReason_;
};

// The environment variable that names the lock's descriptor in a child process that the copy
// holding it started to work on its folder (the window's update): Acquire takes that lock over,
// once it has checked that the descriptor is sortilex.lock of the folder and holds its lock.
inline constexpr char kHeldLockVariable[] = "SORTILEX_HELD_LOCK_FD";

// Names of the temporary files that the store's writes leave when they are killed
// (base::TemporaryName of archive.bin, archive.bin.sums, archive.bin.previous, or of a copy kept
// aside as archive.bin.damaged-…); only
// such files, regular and of this user, are removed as leftovers when the lock is taken.
bool IsTemporaryArchiveName(const std::string& name);

}  // namespace archive
