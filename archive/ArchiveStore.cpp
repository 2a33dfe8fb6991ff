#include "archive/ArchiveStore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    // Closes now and reports the error, which matters after writing.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

struct FileContents {
    enum class State { Missing, Read, Unreadable } state = State::Missing;
    std::vector<std::uint8_t> bytes;
    std::string error;  // for Unreadable
    bool oversized = false;  // longer than the largest archive; bytes then holds only the start
    std::uintmax_t size = 0;
};

// Reads at most one byte more than the largest archive, so an oversized file is seen as such
// without reading all of it.
FileContents ReadArchiveFile(const fs::path& path) {
    FileContents contents;
    // O_NONBLOCK so that a FIFO in its place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return contents;  // no archive there yet
        contents.state = FileContents::State::Unreadable;
        contents.error = "It cannot be opened: " + Reason(errno) + ".";
        return contents;
    }
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.state = FileContents::State::Unreadable;
        contents.error = "It is not a regular file.";
        return contents;
    }
    const std::size_t limit = DrawArchive::BlockSize(kMaxDraws) + 1;
    contents.bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, contents.bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.state = FileContents::State::Unreadable;
            contents.error = "It cannot be read: " + Reason(errno) + ".";
            contents.bytes.clear();
            return contents;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    contents.bytes.resize(got);
    contents.state = FileContents::State::Read;
    contents.oversized = got == limit;
    contents.size = std::max<std::uintmax_t>(got, static_cast<std::uintmax_t>(info.st_size));
    return contents;
}

// Why the file at path cannot be used, or nothing when it is missing or a valid archive.
std::optional<std::string> CheckArchiveFile(const FileContents& contents, DrawArchive* archive) {
    switch (contents.state) {
        case FileContents::State::Missing: return std::nullopt;
        case FileContents::State::Unreadable: return contents.error;
        case FileContents::State::Read: break;
    }
    if (contents.oversized)
        return "It is " + std::to_string(contents.size) + " bytes long, more than the " +
               std::to_string(DrawArchive::BlockSize(kMaxDraws)) + " bytes of the largest archive (32767 draws).";
    base::Result<DrawArchive> read = DrawArchive::FromBlock(contents.bytes);
    if (!read) return read.Error();
    if (archive) *archive = std::move(*read);
    return std::nullopt;
}

std::string DamagedName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("archive.bin.damaged-") + stamp;
}

// Renames the damaged file to a name that no file has yet; returns the new path or the reason.
base::Result<fs::path> MoveAside(const fs::path& dataDir) {
    const fs::path from = dataDir / "archive.bin";
    const std::string base = DamagedName();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path to = dataDir / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return base::Result<fs::path>::Failure(Reason(errno));
        // The file system cannot refuse to replace: look first, then rename.
        struct stat info {};
        if (::lstat(to.c_str(), &info) == 0) continue;
        if (::rename(from.c_str(), to.c_str()) == 0) return to;
        return base::Result<fs::path>::Failure(Reason(errno));
    }
    return base::Result<fs::path>::Failure("every name tried for it is taken");
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A name no other temporary file in the folder has, tried with O_EXCL.
std::string TemporaryName(int attempt) {
    static std::atomic<unsigned> counter = 0;
    ++counter;
    return "archive.bin.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter) + "-" +
           std::to_string(attempt) + "-" + std::to_string(std::time(nullptr) & 0xffff);
}

}  // namespace

fs::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "sortilex";
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return fs::path(home && home[0] ? home : ".") / ".local" / "share" / "sortilex";
}

ArchiveStore::ArchiveStore(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

ArchiveStore::Loaded ArchiveStore::Load() const {
    const FileContents contents = ReadArchiveFile(ArchivePath());
    DrawArchive archive = DrawArchive::Shipped();
    const std::optional<std::string> fault = CheckArchiveFile(contents, &archive);
    if (!fault) return {std::move(archive), std::nullopt};

    std::string problem = "The archive file " + ArchivePath().string() + " could not be used. " + *fault;
    const base::Result<fs::path> moved = MoveAside(dataDir_);
    if (moved) {
        problem += " It has been renamed to " + moved->string() + ". The program starts from the built-in history.";
    } else {
        problem += " It could not be renamed aside (" + moved.Error() +
                   "), so it stays where it is and will not be overwritten: move it away before saving new draws. "
                   "The program starts from the built-in history.";
    }
    return {DrawArchive::Shipped(), problem};
}

base::Status ArchiveStore::Save(const DrawArchive& archive) const {
    const std::vector<std::uint8_t> block = archive.ToBlock();
    if (const base::Result<DrawArchive> check = DrawArchive::FromBlock(block); !check)
        return base::Status::Failure("The draws were not saved because they are inconsistent. " + check.Error());

    const std::string notSaved = "The draws could not be saved in " + dataDir_.string() + ": ";
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) return base::Status::Failure(notSaved + "the folder cannot be made (" + ec.message() + ").");

    // A file that failed to load and could not be moved aside must survive: never replace it.
    if (const std::optional<std::string> fault = CheckArchiveFile(ReadArchiveFile(ArchivePath()), nullptr))
        return base::Status::Failure(notSaved + "the archive.bin there is not a valid archive and is kept as it is. " +
                               *fault + " Move it away, then save again.");

    const int dirFd = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return base::Status::Failure(notSaved + Reason(errno) + ".");
    FileDescriptor dir(dirFd);

    std::string tempName;
    int fd = -1;
    for (int attempt = 1; attempt <= 100 && fd < 0; ++attempt) {
        tempName = TemporaryName(attempt);
        fd = ::openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return base::Status::Failure(notSaved + Reason(errno) + ".");
    }
    if (fd < 0) return base::Status::Failure(notSaved + "no temporary file could be made.");
    FileDescriptor temp(fd);

    const auto fail = [&](int error) {
        ::unlinkat(dirFd, tempName.c_str(), 0);
        return base::Status::Failure(notSaved + Reason(error) + ".");
    };
    int error = 0;
    if (!WriteAll(fd, block, error)) return fail(error);
    if (::fsync(fd) != 0) return fail(errno);
    if (temp.Close() != 0) return fail(errno);
    if (::renameat(dirFd, tempName.c_str(), dirFd, "archive.bin") != 0) return fail(errno);
    // Some file systems cannot flush a folder (EINVAL); the rename is then as durable as they allow.
    if (::fsync(dirFd) != 0 && errno != EINVAL)
        return base::Status::Failure("The draws were written to " + ArchivePath().string() +
                               ", but the folder could not be flushed to disk (" + Reason(errno) +
                               "); they may be lost if the power fails now.");
    return {};
}

base::Result<std::optional<InstanceLock>> InstanceLock::Acquire(const fs::path& dataDir) {
    using R = base::Result<std::optional<InstanceLock>>;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return R::Failure("The data folder " + dataDir.string() + " cannot be made: " + ec.message() + ".");
    const fs::path path = dataDir / "sortilex.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return R::Failure("The lock file " + path.string() + " cannot be opened: " + Reason(errno) + ".");
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return std::optional<InstanceLock>{};
        return R::Failure("The lock file " + path.string() + " cannot be locked: " + Reason(error) + ".");
    }
    return std::optional<InstanceLock>(InstanceLock(fd));
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace archive
