#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "archive/DrawArchive.h"
#include "archive/FileSystem.h"
#include "base/Result.h"

namespace archive {

// The data folder: --data-dir when given, else $XDG_DATA_HOME/sortilex, else ~/.local/share/sortilex.
std::filesystem::path DefaultDataDir();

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

// archive.bin in the data folder, written atomically and validated when read.
//
// The program makes its store with the lock it holds; then a save first checks that
// sortilex.lock is still the locked file and that archive.bin is byte for byte what this store
// last read or wrote (or still absent), and saves nothing when another program changed the
// folder. A store made without a lock (tests, tools) makes only the second check.
class ArchiveStore {
public:
    explicit ArchiveStore(std::filesystem::path dataDir, FileSystem& files = SystemFileSystem());
    ArchiveStore(std::filesystem::path dataDir, InstanceLock lock, FileSystem& files = SystemFileSystem());

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path ArchivePath() const { return dataDir_ / "archive.bin"; }
    // True when the store was given a read-only lock: Load changes nothing on disk and Save refuses.
    bool ReadOnly() const { return lock_ && lock_->ReadOnly(); }

    enum class State {
        Fresh,         // no archive.bin: the built-in history
        Read,          // archive.bin read whole and valid
        Mended,        // mended (see CheckStoredBlock), the original kept aside, the mended one written
        NeedsMending,  // mendable, but not mended on disk (Inspect, read-only, or keeping aside failed)
        Damaged,       // read whole and not valid: moved aside where allowed; the built-in history
        Unusable,      // could not be opened or read whole: left as it is; the archive must not be used
    };
    struct Loaded {
        DrawArchive archive;
        State state = State::Fresh;
        // What the person is told, set for every state but Fresh and Read: what was found, where
        // the file is now, and the system's reason where there is one.
        std::optional<std::string> problem;
    };
    // For the copy that holds the lock, at its start. A damaged file is renamed aside to
    // archive.bin.damaged-YYYYMMDD-HHMMSS (local time, with a suffix when that name is taken); a
    // mendable one is copied there and replaced by the mended archive. Neither happens in a
    // read-only store. A file that cannot be opened or read is left untouched (Unusable); saves are
    // then refused, as they are while a damaged or mendable file stays in place.
    Loaded Load() const;
    // Reads and judges archive.bin as Load does but changes nothing on disk: for export and
    // report, and for import before it saves (Fresh or Read: the save may follow), none of which
    // may mend or move a file.
    Loaded Inspect() const;
    // Writes a temporary file (O_EXCL, a name of this process) in the folder, flushed, with the
    // mode and owner of the archive it replaces, renamed over archive.bin, folder flushed. Makes
    // the folder if needed. On failure nothing on disk changes and the message says what, where
    // and why.
    base::Status Save(const DrawArchive& archive) const;

private:
    // What this store last saw in archive.bin.
    struct KnownFile {
        enum class Kind {
            NotRead,  // nothing read or written yet: a save expects no archive.bin
            Absent,
            Bytes,
            Blocked,  // a file that must not be replaced; blocked says why
        } kind = Kind::NotRead;
        std::vector<std::uint8_t> bytes;
        std::string blocked;
    };
    Loaded Read(bool loading) const;
    base::Status WriteArchive(const std::vector<std::uint8_t>& block) const;

    std::filesystem::path dataDir_;
    std::optional<InstanceLock> lock_;
    FileSystem* files_;
    // Load and Save keep it up to date with the disk, which they read and change.
    mutable KnownFile known_;
};

// Names of the temporary files a save writes ("archive.bin.tmp-" and dash-separated numbers);
// only such files, regular and of this user, are removed as leftovers.
bool IsTemporaryArchiveName(const std::string& name);

}  // namespace archive
