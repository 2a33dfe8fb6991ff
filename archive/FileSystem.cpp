#include "archive/FileSystem.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace archive {

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t FileSystem::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }

int FileSystem::Fsync(int fd) { return ::fsync(fd); }

int FileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

}  // namespace archive
