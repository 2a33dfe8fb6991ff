#pragma once

// Writing files so that nothing is ever half written, replaced by surprise or lost in a crash:
// every file is written whole under a temporary name, flushed to disk, given its name by a rename
// and its folder flushed before success is reported. A crash leaves the old file or the new one,
// and at most a temporary file whose name says what it is (RemoveLeftovers).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "base/Result.h"

namespace base {

// The system's reason for an errno value, in words ("No space left on device").
std::string Reason(int error);

// The system calls through which files are read and written. Each behaves as the POSIX call of
// the same name (-1 and errno on failure). Tests replace one to make a fault that a real file
// system will not make on demand (EIO, ENOMEM, a read cut short).
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Lstat(const char* path, struct stat* info);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
};

// The real calls.
FileSystem& SystemFileSystem();

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    // Hands the descriptor to the caller, who closes it.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now: 0, or the errno of the close, which matters after writing.
    int Close();

private:
    int fd_;
};

// The bytes of a small file the program stores, read whole: nullopt when there is none. A
// symbolic link is not followed, and anything but a regular file, a file longer than maxBytes or
// one that changes while it is read is refused. The failure is the reason as a sentence about the
// file ("it is not a regular file."); tooLongFor names what no file that long can be ("any list
// of games").
base::Result<std::optional<std::string>> ReadStoredFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                        std::string_view tooLongFor);

// Why a file could not be written: the step that failed and the system's reason.
struct FileFault {
    enum class Step {
        Examine,      // what is at the target cannot be examined
        NotAFile,     // something that is not a regular file is there; `what` says what it is
        OpenFolder,   // the folder cannot be opened (to be flushed)
        Create,       // no new file can be made in the folder
        NamesTaken,   // every name tried is taken
        Write,        // the bytes cannot all be written, or the file closed
        KeepOwner,    // the new file cannot be given the owner of the one it replaces; `what` says whose
        KeepMode,     // the new file cannot take the mode of the one it replaces
        Flush,        // the new file cannot be flushed to disk
        Replace,      // the new file cannot take the place of the old one (ReplaceFile)
        Place,        // the new file cannot take a free name (WriteNewFile, MoveToNewName)
        FlushFolder,  // the file has its name, but its folder cannot be flushed to disk
    };
    Step step = Step::Write;
    int error = 0;                 // errno; 0 for NotAFile and NamesTaken
    // NotAFile: "it is a folder"; KeepOwner: "it belongs to user ann (1001) and group staff (50),
    // and the new file, made by user bob (1000) and group bob (1000), cannot be given them".
    std::string what;
    // The folder (OpenFolder, Create, NamesTaken), the name the file could not take (Replace,
    // Place), or the file in place (FlushFolder).
    std::filesystem::path where;

    // What is there (NotAFile), or the system's reason.
    std::string Reason() const;
    // The fault in words for a caller that has said which file could not be written: "no file
    // can be made in /tmp/x: Permission denied", "File too large", "it is a folder", "it belongs
    // to user ann (1001) …, cannot be given them: Operation not permitted; it is left as it is (…)".
    std::string Message() const;
    // The file was written and has its name; only the flush of its folder failed.
    bool InPlace() const { return step == Step::FlushFolder; }
};

template <typename T>
using FileResult = Result<T, FileFault>;
using FileStatus = Result<void, FileFault>;

// Writes every byte to fd, again after an interruption or a short write (a write that makes no
// progress is ENOSPC).
FileStatus WriteAll(int fd, std::span<const std::uint8_t> bytes, FileSystem& files = SystemFileSystem());

// Gives the new file open at fd the owner and group of the file it is to replace (replaced, as
// lstat found it) where they differ from its own. KeepOwner when this user may not give them:
// the new file must then not take the old one's place. Every writer that replaces a stored file
// by a rename calls it (ReplaceFile, the games' files).
FileStatus KeepOwner(int fd, const struct stat& replaced, FileSystem& files = SystemFileSystem());

// Replaces the file at path by bytes, or makes it, never truncating or deleting anything this
// program did not make: a new file in path's folder under a temporary name (O_EXCL), written
// whole, given the owner and the mode of the file it replaces, or mode less the umask when there
// is none, flushed to disk, renamed over path, and the folder flushed. path must be absent or a
// regular file: a folder, FIFO, device, socket or symbolic link there is refused without being
// opened. A file of another user or group that this user may not give a file to is not replaced
// (KeepOwner): the rename would hand it to this user and, with its mode, could shut its owner out
// of it. On a failure before the rename the temporary file is removed and nothing else has changed.
FileStatus ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, mode_t mode = 0666,
                       FileSystem& files = SystemFileSystem());

// A name, then the same with -2, -3, … before its extension: shot.png, shot-2.png, shot-3.png.
struct NumberedName {
    std::string stem;
    std::string extension;  // "" or ".png"
    std::string Numbered(int number) const;
};

// Writes bytes as a new file in folder under the first of name's numbered names that nothing has
// (no file, folder, link or anything else): written whole under a temporary name with mode less
// the umask, flushed to disk, given that name by a rename that never replaces, and the folder
// flushed. Returns the path written. On a failure before the rename the temporary file is removed.
FileResult<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder, const NumberedName& name,
                                               std::span<const std::uint8_t> bytes, mode_t mode = 0666,
                                               FileSystem& files = SystemFileSystem());

// Gives the file at from the first of name's numbered names in its folder that nothing has, by a
// rename that never replaces, and flushes the folder. Returns the new path.
FileResult<std::filesystem::path> MoveToNewName(const std::filesystem::path& from, const NumberedName& name,
                                                FileSystem& files = SystemFileSystem());

// The temporary name under which a file called name is written: name.tmp-<process>-<count>. No
// other process makes it, and O_EXCL refuses anything already there.
std::string TemporaryName(const std::string& name);
// The name a temporary name was made for ("archive.bin" for "archive.bin.tmp-12-3"); nullopt for
// a name that is not a temporary one.
std::optional<std::string> TemporaryNameOf(std::string_view file);

enum class Leftovers {
    All,             // no other copy writes into the folder: the folder's lock is held
    OfEndedWriters,  // another copy may be writing there: only those of processes that no longer
                     // run, and untouched for a minute
};
// Removes what writes that never finished (a crash, a kill) left in folder: regular files of
// this user whose temporary name was made for a name that `of` accepts. Nothing else is touched;
// a folder that cannot be read is left alone.
void RemoveLeftovers(const std::filesystem::path& folder, const std::function<bool(std::string_view name)>& of,
                     Leftovers which);
// The same for the temporary files of the file at path alone (Leftovers::OfEndedWriters): for a
// writer whose folder has no lock, before it writes that file again.
void RemoveLeftoversOf(const std::filesystem::path& path);

}  // namespace base
