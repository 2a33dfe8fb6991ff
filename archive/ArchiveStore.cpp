/*
 * Reads the draw archive from archive.bin, saves it by way of a temporary file renamed over the
 * old one, and holds a lock file so that two copies do not work in one data folder. Reading judges
 * the file, may mend it or move it aside, and records in known_ what was found. Saving reads the
 * file again and writes only if the disk still agrees with that record, so an existing file has to
 * be read before it can be saved over. Failures come back as values with a message for the user.
 */
#include "archive/ArchiveStore.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/StoredBlockCheck.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Two owners would close the same descriptor twice, and the second close could hit an
    // unrelated file that had been given the number since.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    // Closes now and reports the error, which matters after writing.
    int Close() {
        const int result = ::close(fd_);
        // Cleared even when close fails, so the destructor does not close the number again.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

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
FileRead ReadWhole(FileSystem& files, const fs::path& path) {
    FileRead file;
    // Drops the bytes read so far, so that part of a file cannot be taken for its contents.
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
        // The kind is still Missing here, its initial value. A missing folder gives the same error
        // as a missing file.
        if (error == ENOENT) return file;
        struct stat link {};
        // O_NOFOLLOW turns a link into ELOOP, but a loop of links among the parent folders gives
        // ELOOP too; lstat tells the two apart.
        if (error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return unusable("it is a symbolic link, which Sortilex neither follows nor replaces; put the archive "
                            "file itself in the data folder");
        if (error == ENOTDIR) return unusable("its folder cannot be reached, as a part of its path is a file: " + Reason(error));
        return unusable("it cannot be opened: " + Reason(error));
    }
    FileDescriptor descriptor(fd);
    if (::fstat(fd, &file.info) != 0) return unusable("it cannot be examined: " + Reason(errno));
    // Checked on the open descriptor, so it is the file about to be read that is judged, whatever
    // happens to its name meanwhile.
    if (!S_ISREG(file.info.st_mode)) return unusable("it is not a regular file");
    try {
        // With a largest block of L bytes the buffer holds L + 1. A file of L bytes ends at L and
        // is accepted; one of L + 1 or more fills the buffer and counts as oversized.
        const std::size_t limit = DrawArchive::BlockSize(kMaxDraws) + 1;
        file.bytes.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            const ssize_t n = files.Read(fd, file.bytes.data() + got, limit - got);
            // A signal came before any byte was read; nothing is lost by asking again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return unusable("it cannot be read: " + Reason(errno));
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        file.bytes.resize(got);
        file.oversized = got == limit;
        const auto size = static_cast<std::uintmax_t>(file.info.st_size);
        // The size was taken before reading, so fewer bytes than that mean the file shrank in
        // between. An oversized file is cut short on purpose and is exempt.
        if (!file.oversized && got < size)
            return unusable("only " + std::to_string(got) + " of its " + std::to_string(size) +
                            " bytes could be read (it changed while being read)");
    } catch (const std::bad_alloc&) {
        return unusable("there is not enough memory to read it: " + Reason(ENOMEM));
    }
    file.kind = FileRead::Kind::Whole;
    return file;
}

// A write may take only part of the bytes, so the rest is offered again until all are taken. error
// is set only when the result is false.
bool WriteAll(FileSystem& files, int fd, const std::vector<std::uint8_t>& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = files.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            // A write that takes nothing sets no errno. Reporting a full disk gives the caller a
            // reason and keeps the loop from running forever.
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// archive.bin.damaged-YYYYMMDD-HHMMSS (local time), then with -2, -3, … when that name is taken.
std::string AsideName(int attempt) {
    // Read anew for each attempt, so a later attempt may carry a newer second as well as its
    // number.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The stamp has 8 + 1 + 6 = 15 characters and a terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("archive.bin.damaged-") + stamp;
    return attempt == 1 ? name : name + "-" + std::to_string(attempt);
}

// Bounds the search for a free name in both MoveAside and CopyAside.
constexpr int kAsideAttempts = 100;

// Renames the damaged file to a name that no file has yet; returns the new path or the reason.
base::Result<fs::path> MoveAside(FileSystem& files, const fs::path& dataDir) {
    const fs::path from = dataDir / "archive.bin";
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const fs::path to = dataDir / AsideName(attempt);
        if (RenameNoReplace(files, from, to) == 0) return to;
        // Only a taken name is worth another attempt; any other error would meet the next name as
        // well.
        if (errno != EEXIST) return base::Result<fs::path>::Failure(Reason(errno));
    }
    return base::Result<fs::path>::Failure("every name tried for it is taken");
}

// Writes bytes to a new file beside the archive under a name no file has yet, with the given mode.
base::Result<fs::path> CopyAside(FileSystem& files, const fs::path& dataDir, const std::vector<std::uint8_t>& bytes,
                                 mode_t mode) {
    using R = base::Result<fs::path>;
    for (int attempt = 1; attempt <= kAsideAttempts; ++attempt) {
        const fs::path to = dataDir / AsideName(attempt);
        // O_EXCL makes the open fail if the name exists, so no earlier copy is overwritten. The
        // mask leaves the permission bits and drops the file type: 0100640 becomes 0640, which the
        // umask may narrow further.
        const int fd = files.Open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 07777);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return R::Failure(Reason(errno));
        FileDescriptor copy(fd);
        int error = 0;
        const bool whole = WriteAll(files, fd, bytes, error);
        // The copy counts only once it is written, flushed and closed without error, because the
        // caller goes on to replace the original.
        if (whole && files.Fsync(fd) == 0 && copy.Close() == 0) return to;
        // WriteAll has already set error if it failed; otherwise the reason is in errno, which has
        // to be taken before unlink can change it.
        if (whole) error = errno;
        ::unlink(to.c_str());
        return R::Failure(Reason(error));
    }
    return R::Failure("every name tried for it is taken");
}

// Used both to make the names and to recognise leftovers, so the two cannot drift apart.
constexpr const char* kTemporaryPrefix = "archive.bin.tmp-";

// archive.bin.tmp-<process>-<count>: no other process makes this name, and O_EXCL refuses
// anything already there.
std::string TemporaryName() {
    static std::atomic<unsigned> counter = 0;
    // In process 4711 the first call gives archive.bin.tmp-4711-1 and the next
    // archive.bin.tmp-4711-2.
    return kTemporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// Removes leftover temporary files: only the program's names, only regular files of this user.
// Called while holding the lock, so none of them belongs to a living copy.
void RemoveLeftoverTemporaryFiles(const fs::path& dataDir) {
    DIR* dir = ::opendir(dataDir.c_str());
    // The cleanup is optional: a folder that cannot be listed, or a file that cannot be removed,
    // does not stop the start.
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryArchiveName(name)) continue;
        struct stat info {};
        // Looks at the entry itself rather than at what a link points to, so a link with a
        // matching name is not a regular file and stays.
        if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

// what is a clause without a full stop, as it goes inside the brackets. Save uses this text where
// the lock or the file no longer matches what this copy knows.
std::string ChangedFolderMessage(const fs::path& dataDir, const std::string& what) {
    return "The draws were not saved: another program changed the data folder " + dataDir.string() +
           " while this copy of Sortilex was using it (" + what +
           "). Nothing was written. Close any other copy of Sortilex, then restart Sortilex and enter the draws again.";
}

}  // namespace

// Strict on purpose, since files with a matching name are deleted. After the prefix, 4711-3
// passes; 4711 has only one run, 4711- ends in a dash, and 4711--3 has a dash that follows no
// digit, so all three are refused.
bool IsTemporaryArchiveName(const std::string& name) {
    const std::string prefix = kTemporaryPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    // Two or more runs of digits joined by single dashes.
    int runs = 0;
    bool inDigits = false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (c >= '0' && c <= '9') {
            if (!inDigits) ++runs;
            inDigits = true;
        } else if (c == '-' && inDigits) {
            inDigits = false;
        } else {
            return false;
        }
    }
    return inDigits && runs >= 2;
}

fs::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as it would make the folder depend on where the program was
    // started.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "sortilex";
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        // Without a usable HOME the user database is asked; if that gives nothing either, the path
        // below starts from the current folder.
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return fs::path(home && home[0] ? home : ".") / ".local" / "share" / "sortilex";
}

// Only the address of files is kept, so it has to outlive the store.
ArchiveStore::ArchiveStore(fs::path dataDir, FileSystem& files) : dataDir_(std::move(dataDir)), files_(&files) {}

// Takes over the lock, which then stays held for as long as the store keeps it.
ArchiveStore::ArchiveStore(fs::path dataDir, InstanceLock lock, FileSystem& files)
    : dataDir_(std::move(dataDir)), lock_(std::move(lock)), files_(&files) {}

// May change the disk: a mendable file is rewritten and a damaged one renamed, unless the store is
// read-only.
ArchiveStore::Loaded ArchiveStore::Load() const { return Read(true); }

// Gives the same verdict as Load but leaves the disk alone. It also updates known_, so a later
// Save goes by what Inspect saw.
ArchiveStore::Loaded ArchiveStore::Inspect() const { return Read(false); }

// Every way out sets known_ first, because Save decides from it whether it may write. Where the
// file cannot be used, the built-in history is returned together with the problem.
ArchiveStore::Loaded ArchiveStore::Read(bool loading) const {
    const std::string path = ArchivePath().string();
    const bool mayChangeDisk = loading && !ReadOnly();
    const auto know = [&](KnownFile::Kind kind, std::vector<std::uint8_t> bytes = {}, std::string blocked = {}) {
        known_ = KnownFile{kind, std::move(bytes), std::move(blocked)};
    };
    // What Inspect and a read-only store say instead of changing the file.
    const std::string leftAlone =
        ReadOnly() ? " It is left as it is: Sortilex runs read-only, as " + lock_->ReadOnlyReason() + "."
                   : loading ? " It is left as it is." : " It is left as it is; Sortilex deals with it when it next starts.";

    FileRead file = ReadWhole(*files_, ArchivePath());
    if (file.kind == FileRead::Kind::Missing) {
        // A later Save then expects to find no file and refuses if one has appeared.
        know(KnownFile::Kind::Absent);
        return {DrawArchive::Shipped(), State::Fresh, std::nullopt};
    }
    if (file.kind == FileRead::Kind::Unusable) {
        // Blocked makes every later Save fail with this text, so a file that could not be read is
        // not overwritten.
        know(KnownFile::Kind::Blocked, {}, "the archive.bin there could not be read, so it is kept as it is (" +
                                               file.reason + ").");
        return {DrawArchive::Shipped(), State::Unusable,
                "Sortilex cannot use the archive file " + path + ": " + file.reason + ". The file is left as it is."};
    }

    // An oversized file was read only in part, so its bytes are not worth checking; it is damaged
    // by its length alone.
    const StoredBlockCheck check =
        file.oversized
            ? StoredBlockCheck{StoredBlockCheck::Verdict::Damaged, {},
                               "It is " + std::to_string(file.info.st_size) + " bytes long, more than the " +
                                   std::to_string(DrawArchive::BlockSize(kMaxDraws)) +
                                   " bytes of the largest archive (32767 draws)."}
            : CheckStoredBlock(file.bytes, DrawArchive::Shipped());

    switch (check.verdict) {
        case StoredBlockCheck::Verdict::Valid:
            // The exact bytes are kept, as Save compares the file with them.
            know(KnownFile::Kind::Bytes, std::move(file.bytes));
            return {check.archive, State::Read, std::nullopt};

        case StoredBlockCheck::Verdict::Mendable: {
            std::string problem = "The archive file " + path + " needed mending. " + check.finding;
            if (!mayChangeDisk) {
                know(KnownFile::Kind::Blocked, {}, "the archive.bin there needs mending and is kept as it is.");
                return {check.archive, State::NeedsMending, problem + leftAlone};
            }
            // The original is copied before anything is written over it. If the copy fails, the
            // file is blocked and the mended draws exist only in memory.
            const base::Result<fs::path> kept = CopyAside(*files_, dataDir_, file.bytes, file.info.st_mode);
            if (!kept) {
                know(KnownFile::Kind::Blocked, {}, "the archive.bin there needs mending and its original could not be "
                                                   "kept aside (" + kept.Error() + "), so it is kept as it is.");
                return {check.archive, State::NeedsMending,
                        problem + " The file as it was could not be kept aside (" + kept.Error() +
                            "), so it stays as it is and nothing will be saved over it; the mended draws are shown."};
            }
            const std::string keptText = "the file as it was is kept as " + kept->string() + ".";
            // The disk still holds the original at this point. WriteArchive updates the record
            // once its rename succeeds; if it fails earlier, the record still matches the disk and
            // a later Save can try again.
            know(KnownFile::Kind::Bytes, file.bytes);
            if (const base::Status written = WriteArchive(check.archive.ToBlock()); !written)
                return {check.archive, State::NeedsMending,
                        problem + " The mended archive could not be written yet (" + keptText + ") " + written.Error()};
            return {check.archive, State::Mended, problem + " It has been mended; " + keptText};
        }

        case StoredBlockCheck::Verdict::Damaged:
            break;
    }
    std::string problem = "The archive file " + path + " is damaged and cannot be used. " + check.finding;
    if (!mayChangeDisk) {
        know(KnownFile::Kind::Blocked, {}, "the archive.bin there is damaged and is kept as it is.");
        return {DrawArchive::Shipped(), State::Damaged, problem + leftAlone};
    }
    const base::Result<fs::path> moved = MoveAside(*files_, dataDir_);
    if (moved) {
        // The name is free again, so the next Save may create a new archive.bin.
        know(KnownFile::Kind::Absent);
        problem += " It has been renamed to " + moved->string() + ". The program starts from the built-in history.";
    } else {
        know(KnownFile::Kind::Blocked, {}, "the archive.bin there is not a valid archive and could not be moved aside ("
                                           + moved.Error() + "), so it is kept as it is. Move it away, then save again.");
        problem += " It could not be renamed aside (" + moved.Error() +
                   "), so it stays where it is and will not be overwritten: move it away before saving new draws. "
                   "The program starts from the built-in history.";
    }
    return {DrawArchive::Shipped(), State::Damaged, problem};
}

// All the checks come before the write, from the cheapest to the reading of the whole file, so a
// refusal leaves the existing archive untouched.
base::Status ArchiveStore::Save(const DrawArchive& archive) const {
    const std::vector<std::uint8_t> block = archive.ToBlock();
    // The block is parsed back first, so draws that could not be loaded again do not replace ones
    // that can.
    if (const base::Result<DrawArchive> check = DrawArchive::FromBlock(block); !check)
        return base::Status::Failure("The draws were not saved because they are inconsistent. " + check.Error());

    const std::string notSaved = "The draws could not be saved in " + ArchivePath().string() + ": ";
    if (ReadOnly()) return base::Status::Failure(notSaved + "Sortilex runs read-only, as " + lock_->ReadOnlyReason() + ".");
    if (lock_) {
        // If the lock file was deleted or replaced, another copy may have locked a new one, and
        // both would believe they own the folder.
        if (const base::Status held = lock_->StillHeld(); !held)
            return base::Status::Failure(ChangedFolderMessage(dataDir_, held.Error()));
    }
    if (known_.kind == KnownFile::Kind::Blocked) return base::Status::Failure(notSaved + known_.blocked);

    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) return base::Status::Failure(notSaved + "the folder cannot be made (" + ec.message() + ").");

    const FileRead now = ReadWhole(*files_, ArchivePath());
    switch (now.kind) {
        case FileRead::Kind::Unusable:
            return base::Status::Failure(notSaved + "the archive.bin there is kept as it is, as " + now.reason + ".");
        case FileRead::Kind::Missing:
            // A missing file is fine when none was there before or none was looked for; it is a
            // foreign change only if this copy had read one.
            if (known_.kind == KnownFile::Kind::Bytes)
                return base::Status::Failure(ChangedFolderMessage(dataDir_, "archive.bin was deleted"));
            break;
        case FileRead::Kind::Whole:
            // Without a Load or Inspect before it, Save can create a file but not replace one.
            if (known_.kind == KnownFile::Kind::NotRead)
                return base::Status::Failure(notSaved + "an archive.bin that this copy has not read is there; it is "
                                                        "kept as it is.");
            if (known_.kind == KnownFile::Kind::Absent)
                return base::Status::Failure(ChangedFolderMessage(dataDir_, "an archive.bin was put there"));
            // Compared byte for byte, so a change is noticed even when size and time stayed the
            // same.
            if (now.bytes != known_.bytes)
                return base::Status::Failure(ChangedFolderMessage(dataDir_, "archive.bin was changed or replaced"));
            break;
    }
    return WriteArchive(block);
}

// The order matters: write the temporary file, set its mode, flush, close, rename, then flush the
// folder. Until the rename the old archive is untouched, so a failure up to there costs only the
// temporary file.
base::Status ArchiveStore::WriteArchive(const std::vector<std::uint8_t>& block) const {
    const std::string notSaved = "The draws could not be saved in " + ArchivePath().string() + ": ";
    // Opened before anything is written, as the last step needs it to flush the rename.
    const int dirFd = files_->Open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) return base::Status::Failure(notSaved + "the folder cannot be opened (" + Reason(errno) + ").");
    FileDescriptor dir(dirFd);

    // The new file takes the mode and owner of the one it replaces.
    struct stat replaced {};
    const bool replacing = ::lstat(ArchivePath().c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);

    fs::path tempPath;
    int fd = -1;
    // A taken name leaves fd at -1 and the counter in TemporaryName gives another; any other error
    // ends the search at once.
    for (int attempt = 1; attempt <= 100 && fd < 0; ++attempt) {
        tempPath = dataDir_ / TemporaryName();
        // When replacing, the file is readable by its owner alone until it gets the old mode
        // below, which may be stricter than 0644.
        fd = files_->Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          replacing ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST)
            return base::Status::Failure(notSaved + "no temporary file can be made there (" + Reason(errno) + ").");
    }
    if (fd < 0) return base::Status::Failure(notSaved + "every temporary file name tried is taken.");
    FileDescriptor temp(fd);

    // For use before the rename only, since it deletes the temporary file. errno is passed as an
    // argument and so is read before unlink can change it.
    const auto fail = [&](const std::string& step, int error) {
        ::unlink(tempPath.c_str());
        return base::Status::Failure(notSaved + step + " (" + Reason(error) + ").");
    };
    int error = 0;
    if (!WriteAll(*files_, fd, block, error)) return fail("the new archive cannot be written", error);
    if (replacing) {
        // The owner only where this user may give it; the mode always.
        if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())
            (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
        // Comes after fchown, because a change of owner can clear the set-user and set-group bits.
        if (::fchmod(fd, replaced.st_mode & 07777) != 0) return fail("the archive's mode cannot be kept", errno);
    }
    // Flushed before the rename; otherwise a power cut could leave the new name in place with its
    // contents not yet on disk.
    if (files_->Fsync(fd) != 0) return fail("the new archive cannot be flushed to disk", errno);
    if (temp.Close() != 0) return fail("the new archive cannot be written", errno);
    // A rename within one folder replaces the old file in one step, so a reader finds either the
    // old archive or the new one. This is why the temporary file sits beside it.
    if (files_->Rename(tempPath.c_str(), ArchivePath().c_str()) != 0)
        return fail("the new archive cannot take the place of the old one", errno);
    // Recorded before the folder is flushed: the new file is in place even if that flush fails,
    // and the next Save has to compare with it.
    known_ = KnownFile{KnownFile::Kind::Bytes, block, {}};
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    if (files_->Fsync(dirFd) != 0 && errno != EINVAL)
        return base::Status::Failure("The draws were written to " + ArchivePath().string() +
                                     ", but the folder could not be flushed to disk (" + Reason(errno) +
                                     "); they may be lost if the power fails now.");
    return {};
}

// Has three outcomes: a failure with a message, an empty optional when another process holds the
// lock, or a lock, which may be read-only.
base::Result<std::optional<InstanceLock>> InstanceLock::Acquire(const fs::path& dataDir) {
    using R = base::Result<std::optional<InstanceLock>>;
    struct stat folder {};
    if (::stat(dataDir.c_str(), &folder) == 0 && !S_ISDIR(folder.st_mode))
        return R::Failure("The data folder " + dataDir.string() + " cannot be used: it is a file, not a folder.");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return R::Failure("The data folder " + dataDir.string() + " cannot be made: " + ec.message() + ".");

    const fs::path path = dataDir / "sortilex.lock";
    const std::string where = "The lock file " + path.string();
    const auto linkOrReason = [&](int error) {
        struct stat link {};
        if (error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return where + " is a symbolic link; Sortilex locks only a regular file there. Remove the link, then "
                           "start Sortilex again.";
        return where + " cannot be opened: " + Reason(error) + ".";
    };
    // O_NONBLOCK so that a FIFO in its place cannot hang the start.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    std::string readOnly;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0) {
        const int error = errno;
        // Only a lack of write permission or a read-only file system leads to read-only running;
        // other errors stop the start.
        if (error != EACCES && error != EPERM && error != EROFS) return R::Failure(linkOrReason(error));
        // Not writable: start read-only, still locking the file where it can be read.
        readOnly = "the lock file " + path.string() + " cannot be opened for writing (" + Reason(error) + ")";
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ELOOP) return R::Failure(linkOrReason(errno));
        // The file cannot even be read, so nothing is locked. The descriptor of -1 marks this, and
        // the store still runs read-only.
        if (fd < 0) return std::optional<InstanceLock>(InstanceLock(path, -1, readOnly));
    }
    // From here the object owns fd, so each early return below closes it.
    InstanceLock lock(path, fd, readOnly);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return R::Failure(where + " cannot be examined: " + Reason(errno) + ".");
    if (!S_ISREG(info.st_mode)) return R::Failure(where + " is not a regular file; remove it, then start Sortilex again.");
    // Device and inode identify the file that was locked; StillHeld compares them with what the
    // path leads to later.
    lock.device_ = info.st_dev;
    lock.inode_ = info.st_ino;
    int result;
    do {
        // LOCK_NB returns at once instead of waiting for the other copy to end. An exclusive flock
        // also works on a descriptor opened for reading.
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) return std::optional<InstanceLock>{};
        return R::Failure(where + " cannot be locked: " + Reason(errno) + ".");
    }
    // Only after the lock is held, since before that a temporary file could belong to a copy that
    // is just saving.
    if (!lock.ReadOnly()) RemoveLeftoverTemporaryFiles(dataDir);
    return std::optional<InstanceLock>(std::move(lock));
}

InstanceLock::InstanceLock(fs::path path, int fd, std::string readOnlyReason)
    : path_(std::move(path)), fd_(fd), readOnlyReason_(std::move(readOnlyReason)) {}

// The lock belongs to the open file, not to its name, so it survives a deletion that lets another
// copy create and lock a new file. The path therefore has to lead to the same device and inode
// still.
base::Status InstanceLock::StillHeld() const {
    // No lock was obtained, so there is none to lose; Save refuses a read-only store before it
    // asks.
    if (fd_ < 0) return {};
    struct stat now {};
    if (::lstat(path_.c_str(), &now) != 0) {
        if (errno == ENOENT) return base::Status::Failure(path_.string() + " was deleted");
        return base::Status::Failure(path_.string() + " cannot be examined: " + Reason(errno));
    }
    if (now.st_dev != device_ || now.st_ino != inode_)
        return base::Status::Failure(path_.string() + " was replaced by another file");
    return {};
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), device_(other.device_), inode_(other.inode_),
      readOnlyReason_(std::move(other.readOnlyReason_)) {
    // Without this the moved-from object would close the descriptor in its destructor and release
    // the lock the new one relies on.
    other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up first; its descriptor would otherwise stay open, and
        // locked, until the process ends.
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        device_ = other.device_;
        inode_ = other.inode_;
        readOnlyReason_ = std::move(other.readOnlyReason_);
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace archive
