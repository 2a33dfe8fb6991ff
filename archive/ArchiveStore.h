#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archive/DrawArchive.h"
#include "archive/InstanceLock.h"
#include "base/Files.h"
#include "base/Result.h"

namespace archive {

// The data folder: --data-dir when given, else $XDG_DATA_HOME/sortilex, else ~/.local/share/sortilex
// (the home folder from HOME, else the user database). Refused when no absolute home is known.
base::Result<std::filesystem::path> DefaultDataDir();

// archive.bin in the data folder, written atomically (base::ReplaceFile) and validated when read,
// with two files beside it that let a damaged archive.bin keep what can be trusted of it
// (CheckStoredBlock): archive.bin.sums, the checks of its stretches of 64 rows, and
// archive.bin.previous, the archive.bin that the last save replaced. A save writes the previous
// generation, then the sums, then archive.bin, each atomically; a crash between them leaves an
// archive.bin whose own check holds.
//
// The program makes its store with the lock it holds; then a save first checks that
// sortilex.lock is still the locked file and that archive.bin is byte for byte what this store
// last read or wrote (or still absent), and saves nothing when another program changed the
// folder. A store made without a lock (tests, tools) makes only the second check. Reading and
// saving change what the store knows of the file, so neither is const.
class ArchiveStore {
public:
    // files: the system calls it makes its reads and writes through (tests give faulty ones).
    explicit ArchiveStore(std::filesystem::path dataDir, base::FileSystem& files = base::SystemFileSystem());
    ArchiveStore(std::filesystem::path dataDir, InstanceLock lock, base::FileSystem& files = base::SystemFileSystem());

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path ArchivePath() const { return dataDir_ / "archive.bin"; }
    std::filesystem::path SumsPath() const { return dataDir_ / "archive.bin.sums"; }
    std::filesystem::path PreviousPath() const { return dataDir_ / "archive.bin.previous"; }
    // True when the store was given a read-only lock: Load changes nothing on disk and Save refuses.
    bool ReadOnly() const { return lock_ && lock_->ReadOnly(); }
    // Why the store may not write the folder (InstanceLock::ReadOnlyReason), empty when it may.
    std::string ReadOnlyReason() const { return ReadOnly() ? lock_->ReadOnlyReason() : std::string(); }
    // The descriptor of the folder's lock, for a child this copy hands it to; -1 without one.
    int LockDescriptor() const { return lock_ ? lock_->Descriptor() : -1; }

    enum class State {
        Fresh,         // no archive.bin: the built-in history
        Read,          // archive.bin read whole and valid
        Mended,        // mended (see CheckStoredBlock), the original kept aside, the mended one written;
                       // the draws that could not be trusted are left out (the problem says which)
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
    // archive.bin.damaged-YYYYMMDD-HHMMSS (local time, with -2, -3… when that name is taken); a
    // mendable one is copied there and replaced by the mended archive. Neither happens in a
    // read-only store. A file that cannot be opened or read is left untouched (Unusable); saves are
    // then refused, as they are while a damaged or mendable file stays in place.
    Loaded Load();
    // Reads and judges archive.bin as Load does but changes nothing on disk: for export and
    // report, and for import before it saves (Fresh or Read: the save may follow), none of which
    // may mend or move a file.
    Loaded Inspect();
    // A save that went through. notDurable: archive.bin holds the new draws, but its folder could
    // not be flushed to disk, so they may be lost if the power fails before the system writes it;
    // what to tell the person.
    struct Saved {
        std::optional<std::string> notDurable;
    };
    // Replaces archive.bin (base::ReplaceFile: the mode and owner of the archive it replaces, or
    // a refusal where that owner cannot be kept; the file and the folder flushed before it reports
    // success), after keeping the one it replaces
    // as archive.bin.previous and writing the new sums. Makes the folder if needed. On failure
    // archive.bin is unchanged and the message says what, where and why.
    base::Result<Saved> Save(const DrawArchive& archive);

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
        // Bytes: a whole archive, read valid or written by this store, which a save may keep as
        // the previous generation.
        bool trusted = false;
    };
    Loaded Read(bool loading);
    base::Result<Saved> WriteArchive(const std::vector<std::uint8_t>& block);

    std::filesystem::path dataDir_;
    std::optional<InstanceLock> lock_;
    base::FileSystem* files_;
    // What the last save replaced, and what archive.bin.previous held before it (nullopt: there
    // was none): a save that puts back what the last one replaced (a save the browser refused)
    // puts back the previous generation too.
    struct LastSave {
        std::vector<std::uint8_t> replaced;
        std::optional<std::vector<std::uint8_t>> previousBefore;
    };
    std::optional<LastSave> lastSave_;
    // Load, Inspect and Save keep it up to date with the disk, which they read and change.
    KnownFile known_;
};

}  // namespace archive
