/*
 * Replaces a file as a whole or leaves the old one in place. ReplaceFile checks what stands at the
 * path, fills a temporary file and renames it over the target last, after the mode, fsync and
 * close steps have succeeded, so the final name does not refer to half-written data. Once the
 * temporary file exists, each failing step unlinks it before returning.
 */
#include "platform/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Why what lstat found at a path may not be replaced; empty for a regular file.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISLNK(mode)) return "it is a symbolic link, which is neither followed nor replaced; name the file itself";
    return "it is not a regular file";
}

// The process id separates running programs and the atomic counter separates calls within one, so
// the first call in process 812 for save.txt gives .save.txt.tmp-812-1.
std::string TemporaryName(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    return "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

base::Status ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target(path);
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) return base::Status::Failure(std::strerror(errno));
    if (exists) {
        if (const std::string why = NotARegularFile(existing.st_mode); !why.empty()) return base::Status::Failure(why);
    }

    // The temporary file shares the target's folder because rename cannot cross file systems.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temporary = folder / TemporaryName(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return base::Status::Failure("no file can be made in " + folder.string() + ": " + std::strerror(errno));
    // Takes the error number as an argument, since close and unlink may overwrite errno.
    const auto fail = [&](const std::string& step, int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return base::Status::Failure(step + std::strerror(error));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("", n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // The umask reduces the mode given to open but does not affect fchmod.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) return fail("its mode cannot be kept: ", errno);
    if (::fsync(fd) != 0) return fail("", errno);
    // A descriptor must not be closed a second time after a failed close, so this path does
    // without fail.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return base::Status::Failure(std::strerror(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return base::Status::Failure("it cannot take the place of the old file: " + std::string(std::strerror(error)));
    }
    return {};
}

}  // namespace platform
