#pragma once

#include <cstddef>
#include <filesystem>

#include <sys/types.h>

namespace archive {

// The system calls through which the archive store reaches its files. Each behaves as the POSIX
// call of the same name (-1 and errno on failure). Tests replace one to make a fault that a real
// file system will not make on demand (EIO, ENOMEM, a read cut short).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
};

// The real calls.
FileSystem& SystemFileSystem();

// Gives the file at from the name to unless something is there already: 0, or -1 and errno
// (EEXIST when to is taken). renameat2 with RENAME_NOREPLACE; where the C library or the file
// system cannot refuse to replace, a hard link then the removal of the old name; where the file
// system has no hard links either, it looks first, then renames through files.
int RenameNoReplace(FileSystem& files, const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace archive
