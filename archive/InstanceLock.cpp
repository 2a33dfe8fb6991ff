#include "archive/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Files.h"

namespace archive {

namespace fs = std::filesystem;

namespace {

// The files the store writes: the archive, its sums and previous generation, and the copies it
// keeps aside.
bool IsWrittenByTheStore(std::string_view name) {
    return name == "archive.bin" || name == "archive.bin.sums" || name == "archive.bin.previous" ||
           name.starts_with("archive.bin.damaged-");
}

// The lock handed down by the parent that holds it (kHeldLockVariable), when the descriptor it
// names is this folder's sortilex.lock and holds the lock already: flock on the same open file
// keeps the lock it has, while any other open of the file would find it taken. The variable is
// used once, and the descriptor is not passed on to this process's own children.
int HandedDownLock(const fs::path& path) {
    const char* named = std::getenv(kHeldLockVariable);
    if (named == nullptr) return -1;
    const std::string text = named;
    ::unsetenv(kHeldLockVariable);
    char* end = nullptr;
    const long fd = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || fd < 0 || fd > 1 << 20) return -1;
    struct stat held {}, there {};
    if (::fstat(static_cast<int>(fd), &held) != 0 || ::lstat(path.c_str(), &there) != 0) return -1;
    if (!S_ISREG(held.st_mode) || held.st_dev != there.st_dev || held.st_ino != there.st_ino) return -1;
    if (::flock(static_cast<int>(fd), LOCK_EX | LOCK_NB) != 0) return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
}

}  // namespace

bool IsTemporaryArchiveName(const std::string& name) {
    const std::optional<std::string> of = base::TemporaryNameOf(name);
    return of && IsWrittenByTheStore(*of);
}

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
    // Handed down by the copy that holds it, which removed the leftovers at its own start and
    // waits meanwhile.
    if (const int handed = HandedDownLock(path); handed >= 0) {
        InstanceLock lock(path, handed, "");
        struct stat info {};
        ::fstat(handed, &info);
        lock.device_ = info.st_dev;
        lock.inode_ = info.st_ino;
        return std::optional<InstanceLock>(std::move(lock));
    }
    const auto linkOrReason = [&](int error) {
        struct stat link {};
        if (error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return where + " is a symbolic link; Sortilex locks only a regular file there. Remove the link, then "
                           "start Sortilex again.";
        return where + " cannot be opened: " + base::Reason(error) + ".";
    };
    // O_NONBLOCK so that a FIFO in its place cannot hang the start.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    std::string readOnly;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0) {
        const int error = errno;
        if (error != EACCES && error != EPERM && error != EROFS) return R::Failure(linkOrReason(error));
        // Not writable: start read-only, still locking the file where it can be read.
        readOnly = "the lock file " + path.string() + " cannot be opened for writing (" + base::Reason(error) + ")";
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == ELOOP) return R::Failure(linkOrReason(errno));
        if (fd < 0) return std::optional<InstanceLock>(InstanceLock(path, -1, readOnly));
    }
    InstanceLock lock(path, fd, readOnly);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return R::Failure(where + " cannot be examined: " + base::Reason(errno) + ".");
    if (!S_ISREG(info.st_mode)) return R::Failure(where + " is not a regular file; remove it, then start Sortilex again.");
    lock.device_ = info.st_dev;
    lock.inode_ = info.st_ino;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK) return std::optional<InstanceLock>{};
        return R::Failure(where + " cannot be locked: " + base::Reason(errno) + ".");
    }
    // While the lock is held no living copy writes here: whatever temporary file is there, a
    // killed one left.
    if (!lock.ReadOnly()) base::RemoveLeftovers(dataDir, IsWrittenByTheStore, base::Leftovers::All);
    return std::optional<InstanceLock>(std::move(lock));
}

InstanceLock::InstanceLock(fs::path path, int fd, std::string readOnlyReason)
    : path_(std::move(path)), fd_(fd), readOnlyReason_(std::move(readOnlyReason)) {}

base::Status InstanceLock::StillHeld() const {
    if (fd_ < 0) return {};
    struct stat now {};
    if (::lstat(path_.c_str(), &now) != 0) {
        if (errno == ENOENT) return base::Status::Failure(path_.string() + " was deleted");
        return base::Status::Failure(path_.string() + " cannot be examined: " + base::Reason(errno));
    }
    if (now.st_dev != device_ || now.st_ino != inode_)
        return base::Status::Failure(path_.string() + " was replaced by another file");
    return {};
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), device_(other.device_), inode_(other.inode_),
      readOnlyReason_(std::move(other.readOnlyReason_)) {
    other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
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
