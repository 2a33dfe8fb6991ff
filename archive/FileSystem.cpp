/*
 * Passes the store's file calls on to the system and adds a rename that refuses to replace, trying
 * three ways in turn and moving on only when the current one is unsupported.
 */
#include "archive/FileSystem.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t FileSystem::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }

int FileSystem::Fsync(int fd) { return ::fsync(fd); }

int FileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }

int RenameNoReplace(FileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other errors, EEXIST among them, are the final answer; falling through would only blur
    // errno.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // link fails with EEXIST when the new name is taken, so it cannot replace a file.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
    struct stat info {};
    // lstat does not follow links, so even a dangling symbolic link counts as taken.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return files.Rename(from.c_str(), to.c_str());
}

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

}  // namespace archive
