/*
 * Reads, mends and replaces archive.bin so that a file this copy has not understood is not
 * overwritten. Load and Inspect share Read, which fetches the file with ReadWhole, has its bytes
 * checked and notes in known_ what was found. Save reads the file again and refuses unless the
 * disk still agrees with known_; then WriteArchive puts the previous generation and the sums
 * beside it before replacing archive.bin and updating known_. A store therefore has to read an
 * existing file before it can save over it.
 */
#include "archive/ArchiveStore.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/ArchiveSums.h"
#include "archive/StoreMessages.h"
#include "archive/StoredBlockCheck.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

// archive.bin as one read found it.
struct FileRead {
    enum class Kind {
        Missing,   // no such file (the folder may be missing too)
        Whole,     // read to its end
        Unusable,  // could not be opened or read to its end; reason says why
    } kind = Kind::Missing;
    std::vector<std::uint8_t> bytes;  // Whole: all of it, or the start of an oversized file
    bool oversized = false;           // longer than the largest archive
    struct stat info {};              // Whole
    std::string reason;               // Unusable: "it cannot be opened: Permission denied"
};

// Reads at most one byte more than the largest archive, so an oversized file is seen as such
// without reading all of it. Every error is kept: a read that ends early is never a shorter file.
FileRead ReadWhole(base::FileSystem& files, const fs::path& path) {
    FileRead file;
    // Drops the bytes read so far, so that a caller cannot take part of a file for the whole.
    const auto unusable = [&file](std::string reason) {
        file.kind = FileRead::Kind::Unusable;
        file.reason = std::move(reason);
        file.bytes.clear();
        return file;
    };
    // O_NONBLOCK so that a FIFO in its place cannot hang the start; O_NOFOLLOW so that a link is
    // seen as such rather than read and later replaced.
    const int fd = files.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return file;
        struct stat link {};
        // ELOOP also comes from too many links in the folders above, so lstat tells whether the
        // file itself is the link. The error was copied first because lstat may overwrite errno.
        if (error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return unusable("it is a symbolic link, which Sortilex neither follows nor replaces; put the archive "
                            "file itself in the data folder");
        if (error == ENOTDIR)
            return unusable("its folder cannot be reached, as a part of its path is a file: " + base::Reason(error));
        return unusable("it cannot be opened: " + base::Reason(error));
    }
    const base::FileDescriptor descriptor(fd);
    if (::fstat(fd, &file.info) != 0) return unusable("it cannot be examined: " + base::Reason(errno));
    // Opening a folder or a FIFO for reading can succeed, so the kind is settled here, before the
    // first read.
    if (!S_ISREG(file.info.st_mode)) return unusable("it is not a regular file");
    try {
        // One byte beyond the largest archive: a file of exactly the largest size stops one short
        // of limit, while got reaches limit for anything longer.
        const std::size_t limit = DrawArchive::BlockSize(kMaxDraws) + 1;
        file.bytes.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            const ssize_t n = files.Read(fd, file.bytes.data() + got, limit - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return unusable("it cannot be read: " + base::Reason(errno));
            // A read may return fewer bytes than asked for, so only 0 counts as the end.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        file.bytes.resize(got);
        file.oversized = got == limit;
        // Catches a file cut short between fstat and the last read: 600 bytes read of a size of
        // 1000 is a fault, not a smaller archive. An oversized file is left out because its
        // reading stopped at limit on purpose.
        const auto size = static_cast<std::uintmax_t>(file.info.st_size);
        if (!file.oversized && got < size)
            return unusable("only " + std::to_string(got) + " of its " + std::to_string(size) +
                            " bytes could be read (it changed while being read)");
    } catch (const std::bad_alloc&) {
        return unusable("there is not enough memory to read it: " + base::Reason(ENOMEM));
    }
    file.kind = FileRead::Kind::Whole;
    return file;
}

// archive.bin.damaged-YYYYMMDD-HHMMSS (local time), then with -2, -3, … when that name is taken.
base::NumberedName AsideName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The stamp takes 15 characters and its closing zero, well within the 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return {std::string("archive.bin.damaged-") + stamp, ""};
}

}  // namespace

base::Result<fs::path> DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The value is used only when it is an absolute path; a relative or empty one is passed over
    // in favour of HOME.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "sortilex";
    const char* home = std::getenv("HOME");
    // The user database is asked only when HOME is unset or empty. A relative HOME is not replaced
    // by it and ends in the Failure below. With HOME=/home/me the result is
    // /home/me/.local/share/sortilex.
    if (!home || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    // A folder relative to wherever the program was started would scatter archives about.
    if (!home || home[0] != '/')
        return base::Result<fs::path>::Failure(
            "the data folder is not known: HOME is not set to an absolute path and the user database gives no home "
            "folder for user " + std::to_string(::getuid()) + "; name one with --data-dir or set HOME");
    return fs::path(home) / ".local" / "share" / "sortilex";
}

// Keeps only a pointer to files, which must therefore outlive the store. A store made this way has
// no lock for Save to check.
ArchiveStore::ArchiveStore(fs::path dataDir, base::FileSystem& files) : dataDir_(std::move(dataDir)), files_(&files) {}

ArchiveStore::ArchiveStore(fs::path dataDir, InstanceLock lock, base::FileSystem& files)
    : dataDir_(std::move(dataDir)), lock_(std::move(lock)), files_(&files) {}

ArchiveStore::Loaded ArchiveStore::Load() { return Read(true); }

// Goes through the same checks as Load but leaves the disk alone: a file that needs mending or is
// damaged is reported and stays where it is.
ArchiveStore::Loaded ArchiveStore::Inspect() { return Read(false); }

ArchiveStore::Loaded ArchiveStore::Read(bool loading) {
    const fs::path path = ArchivePath();
    const bool mayChangeDisk = loading && !ReadOnly();
    // Replaces known_ as a whole and clears trusted. Each way out of Read passes here first, since
    // Save decides by known_ whether it may write.
    const auto know = [this](KnownFile::Kind kind, std::vector<std::uint8_t> bytes = {}, std::string blocked = {}) {
        known_ = KnownFile{kind, std::move(bytes), std::move(blocked), false};
    };
    const std::string leftAlone = messages::LeftAlone(loading, ReadOnlyReason());

    FileRead file = ReadWhole(*files_, path);
    // No file is an ordinary first start: the shipped history without a problem to report, and a
    // later Save may create the file.
    if (file.kind == FileRead::Kind::Missing) {
        know(KnownFile::Kind::Absent);
        return {DrawArchive::Shipped(), State::Fresh, std::nullopt};
    }
    if (file.kind == FileRead::Kind::Unusable) {
        // Blocked makes later saves fail with this reason, as the file that could not be read may
        // still hold draws.
        know(KnownFile::Kind::Blocked, {}, messages::KeptUnreadable(file.reason));
        return {DrawArchive::Shipped(), State::Unusable, messages::CannotUse(path, file.reason)};
    }

    // The files beside it are read only when its own check fails: they vouch for its parts.
    std::vector<std::uint8_t> sums;
    std::vector<std::uint8_t> previous;
    if (!file.oversized && !DrawArchive::CheckHolds(file.bytes)) {
        if (FileRead read = ReadWhole(*files_, SumsPath()); read.kind == FileRead::Kind::Whole) sums = std::move(read.bytes);
        if (FileRead read = ReadWhole(*files_, PreviousPath()); read.kind == FileRead::Kind::Whole)
            previous = std::move(read.bytes);
    }
    // An oversized file skips the block check, as only its start was read, and goes straight to
    // the damaged case.
    const StoredBlockCheck check =
        file.oversized ? StoredBlockCheck{StoredBlockCheck::Verdict::Damaged, {},
                                          messages::Oversized(static_cast<std::uintmax_t>(file.info.st_size)), 0}
                       : CheckStoredBlock(file.bytes, DrawArchive::Shipped(), {sums, previous});

    switch (check.verdict) {
        case StoredBlockCheck::Verdict::Valid:
            know(KnownFile::Kind::Bytes, std::move(file.bytes));
            // Only bytes that passed as they stood are trusted, which allows WriteArchive to keep
            // them as the previous generation.
            known_.trusted = true;
            return {check.archive, State::Read, std::nullopt};

        case StoredBlockCheck::Verdict::Mendable: {
            const std::string problem = messages::NeededMending(path, check.finding);
            if (!mayChangeDisk) {
                know(KnownFile::Kind::Blocked, {}, messages::KeptNeedsMending());
                return {check.archive, State::NeedsMending, problem + leftAlone};
            }
            // The copy comes before the rewrite, so the original bytes exist under another name
            // before archive.bin changes. The mask drops the file type and keeps the permissions:
            // 0100600 becomes 0600.
            const base::FileResult<fs::path> kept =
                base::WriteNewFile(dataDir_, AsideName(), file.bytes, file.info.st_mode & 07777, *files_);
            if (!kept) {
                const std::string reason = messages::AsideReason(kept.Error());
                // Without a copy nothing is rewritten. The mended archive is still returned for
                // use, but saving stays blocked so that the only original survives.
                know(KnownFile::Kind::Blocked, {}, messages::KeptNotKeptAside(reason));
                return {check.archive, State::NeedsMending, problem + messages::NotKeptAside(reason)};
            }
            // The sums go aside with it, so that the copy can be read back stretch by stretch.
            std::string sumsNote;
            if (!sums.empty()) {
                const base::FileResult<fs::path> keptSums = base::WriteNewFile(
                    dataDir_, {kept->filename().string() + ".sums", ""}, sums, file.info.st_mode & 07777, *files_);
                // Losing the sums does not stop the mending; it only adds a note to the message.
                if (!keptSums && !keptSums.Error().InPlace())
                    sumsNote = messages::SumsNotKeptAside(messages::AsideReason(keptSums.Error()));
            }
            // Recorded untrusted, so that WriteArchive does not put the faulty bytes in place of
            // the previous generation. If the write then fails with the old file still there,
            // known_ matches the disk and a later Save can try again.
            know(KnownFile::Kind::Bytes, file.bytes);
            const base::Result<Saved> written = WriteArchive(check.archive.ToBlock());
            if (!written)
                return {check.archive, State::NeedsMending,
                        problem + messages::MendedNotWritten(*kept, written.Error()) + sumsNote};
            return {check.archive, State::Mended,
                    problem + messages::Mended(*kept) + sumsNote +
                        (written->notDurable ? " " + *written->notDurable : std::string())};
        }

        case StoredBlockCheck::Verdict::Damaged:
            break;
    }
    const std::string problem = messages::IsDamaged(path, check.finding);
    if (!mayChangeDisk) {
        know(KnownFile::Kind::Blocked, {}, messages::KeptDamaged());
        return {DrawArchive::Shipped(), State::Damaged, problem + leftAlone};
    }
    // Moved, even where the folder could not be flushed after: archive.bin is no longer there.
    const base::FileResult<fs::path> moved = base::MoveToNewName(path, AsideName(), *files_);
    if (moved || moved.Error().InPlace()) {
        // Absent lets the next Save create a new archive.bin; had known_ stayed at the old bytes,
        // Save would report the file as deleted.
        know(KnownFile::Kind::Absent);
        return {DrawArchive::Shipped(), State::Damaged, problem + messages::MovedAside(moved ? *moved : moved.Error().where)};
    }
    const std::string reason = messages::AsideReason(moved.Error());
    // The damaged file still has the name archive.bin, so saving is blocked rather than writing
    // over it.
    know(KnownFile::Kind::Blocked, {}, messages::KeptNotMoved(reason));
    return {DrawArchive::Shipped(), State::Damaged, problem + messages::NotMovedAside(reason)};
}

base::Result<ArchiveStore::Saved> ArchiveStore::Save(const DrawArchive& archive) {
    using R = base::Result<Saved>;
    const std::vector<std::uint8_t> block = archive.ToBlock();
    // The block is read back before the disk is touched, so an archive that would not load again
    // is refused while the old file is still whole.
    if (const base::Result<DrawArchive> check = DrawArchive::FromBlock(block); !check)
        return R::Failure(messages::Inconsistent(check.Error()));

    const auto notSaved = [this](const std::string& why) { return R::Failure(messages::NotSaved(ArchivePath(), why)); };
    if (ReadOnly()) return notSaved(messages::RunsReadOnly(ReadOnlyReason()));
    // A store made without a lock skips this and relies on the comparison with known_ below.
    if (lock_) {
        if (const base::Status held = lock_->StillHeld(); !held)
            return R::Failure(messages::ChangedFolder(dataDir_, held.Error()));
    }
    // This refusal and those above come before create_directories, so a refused save does not even
    // make the folder.
    if (known_.kind == KnownFile::Kind::Blocked) return notSaved(known_.blocked);

    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) return notSaved(messages::FolderNotMade(ec.message()));

    // The file is read afresh and compared byte for byte with known_, which finds a change even
    // when size and time are the same.
    const FileRead now = ReadWhole(*files_, ArchivePath());
    switch (now.kind) {
        case FileRead::Kind::Unusable:
            return notSaved(messages::KeptAsItIs(now.reason));
        case FileRead::Kind::Missing:
            if (known_.kind == KnownFile::Kind::Bytes)
                return R::Failure(messages::ChangedFolder(dataDir_, "archive.bin was deleted"));
            break;
        case FileRead::Kind::Whole:
            // A file this store has not read may hold draws that the archive being saved lacks.
            if (known_.kind == KnownFile::Kind::NotRead) return notSaved(messages::NotReadByThisCopy());
            if (known_.kind == KnownFile::Kind::Absent)
                return R::Failure(messages::ChangedFolder(dataDir_, "an archive.bin was put there"));
            if (now.bytes != known_.bytes)
                return R::Failure(messages::ChangedFolder(dataDir_, "archive.bin was changed or replaced"));
            break;
    }
    return WriteArchive(block);
}

base::Result<ArchiveStore::Saved> ArchiveStore::WriteArchive(const std::vector<std::uint8_t>& block) {
    using R = base::Result<Saved>;
    const auto writeBeside = [this](const fs::path& path, std::span<const std::uint8_t> bytes) -> base::Status {
        const base::FileStatus written = base::ReplaceFile(path, bytes, 0644, *files_);
        // A folder that cannot be flushed is said once, by the flush after archive.bin.
        if (written || written.Error().InPlace()) return {};
        return base::Status::Failure(messages::NotSaved(ArchivePath(), messages::BesideNotWritten(path, written.Error())));
    };
    // Undoing a save must not cost the older generation. Say archive.bin is A and the previous one
    // P: saving B makes A the previous one and remembers A and P; saving A again puts P back.
    // Without this branch, B would take the place of P.
    if (lastSave_ && block == lastSave_->replaced) {
        // Back to what the last save replaced: so is the previous generation.
        if (lastSave_->previousBefore) TRY(writeBeside(PreviousPath(), *lastSave_->previousBefore));
        else ::unlink(PreviousPath().c_str());  // made by that save
        lastSave_.reset();
    } else if (known_.kind == KnownFile::Kind::Bytes && known_.trusted && known_.bytes != block) {
        // Reached only for trusted bytes that differ from the new block, since saving the same
        // draws twice would otherwise leave two equal generations and lose the older one.
        FileRead before = ReadWhole(*files_, PreviousPath());
        LastSave last{known_.bytes, std::nullopt};
        if (before.kind == FileRead::Kind::Whole) last.previousBefore = std::move(before.bytes);
        // A missing previous file can be undone by deleting the new one, but the contents of an
        // unreadable one are unknown, so that save is not remembered for undoing.
        const bool unreadable = before.kind == FileRead::Kind::Unusable;
        TRY(writeBeside(PreviousPath(), known_.bytes));
        if (!unreadable) lastSave_ = std::move(last);
        else lastSave_.reset();
    } else {
        lastSave_.reset();
    }
    // Both files beside it are written before archive.bin, so a failure in either ends the save
    // with archive.bin as it was.
    TRY(writeBeside(SumsPath(), SumsBytes(SumsOfBlock(block))));

    const base::FileStatus written = base::ReplaceFile(ArchivePath(), block, 0644, *files_);
    // The new bytes count as known even when only the flush failed, because they are what the next
    // Save will find. After any other failure known_ keeps describing the old file.
    if (written || written.Error().InPlace()) known_ = KnownFile{KnownFile::Kind::Bytes, block, {}, true};
    if (written) return Saved{};
    // Counts as saved, with a warning that the write may not outlast a crash.
    if (written.Error().InPlace()) return Saved{messages::WrittenNotFlushed(ArchivePath(), written.Error().Reason())};
    return R::Failure(messages::NotSaved(ArchivePath(), messages::WriteFault(written.Error())));
}

}  // namespace archive
