#include "base/Files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t FileSystem::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }

int FileSystem::Fsync(int fd) { return ::fsync(fd); }

int FileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }

int FileSystem::Lstat(const char* path, struct stat* info) { return ::lstat(path, info); }

int FileSystem::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

FileSystem& SystemFileSystem() {
    static FileSystem system;
    return system;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        (void)Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Result<std::optional<std::string>> ReadStoredFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                  std::string_view tooLongFor) {
    using R = Result<std::optional<std::string>>;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT) return std::optional<std::string>();
        if (error == ELOOP) return R::Failure("it is a symbolic link, which Sortilex does not follow.");
        return R::Failure("it cannot be opened: " + Reason(error) + ".");
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return R::Failure("it cannot be examined: " + Reason(errno) + ".");
    if (!S_ISREG(info.st_mode)) return R::Failure("it is not a regular file.");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return R::Failure("it is " + std::to_string(info.st_size) + " bytes long, more than " + std::string(tooLongFor) + ".");
    // One byte more than its length, to see a file that grows while it is read.
    const std::size_t length = static_cast<std::size_t>(info.st_size);
    std::string text;
    try {
        text.resize(length + 1);
    } catch (const std::bad_alloc&) {
        return R::Failure("there is not enough memory to read it.");
    }
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return R::Failure("it cannot be read: " + Reason(errno) + ".");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != length) return R::Failure("it changed while being read.");
    text.resize(got);
    return std::optional<std::string>(std::move(text));
}

FileDescriptor::~FileDescriptor() { (void)Close(); }

int FileDescriptor::Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

namespace {
fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }
}  // namespace

std::string FileFault::Reason() const { return step == Step::NotAFile ? what : base::Reason(error); }

std::string FileFault::Message() const {
    switch (step) {
        case Step::Examine:
        case Step::NotAFile:
        case Step::Write:
        case Step::Flush:
            break;
        case Step::OpenFolder:
        case Step::Create:
            return "no file can be made in " + where.string() + ": " + Reason();
        case Step::NamesTaken:
            return "every name tried is taken";
        case Step::KeepOwner:
            return what + ": " + Reason() + "; it is left as it is (give it to this user with chown, or write as its owner)";
        case Step::KeepMode:
            return "its mode cannot be kept: " + Reason();
        case Step::Replace:
            return "it cannot take the place of the old file: " + Reason();
        case Step::Place:
            return "it cannot take the name " + where.filename().string() + ": " + Reason();
        case Step::FlushFolder:
            return "it was written, but its folder " + FolderOf(where).string() + " cannot be flushed to disk: " + Reason();
    }
    return Reason();
}

namespace {

FileFault Fault(FileFault::Step step, int error, fs::path where = {}) { return FileFault{step, error, {}, std::move(where)}; }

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

// "user ann (1001) and group staff (50)"; the number alone for an id with no name.
std::string Owners(uid_t owner, gid_t group) {
    const struct passwd* user = ::getpwuid(owner);
    std::string text = "user " + (user != nullptr ? std::string(user->pw_name) + " (" + std::to_string(owner) + ")"
                                                  : std::to_string(owner));
    const struct group* team = ::getgrgid(group);
    text += " and group " + (team != nullptr ? std::string(team->gr_name) + " (" + std::to_string(group) + ")"
                                             : std::to_string(group));
    return text;
}

// The folder, opened to be flushed once a file in it has its name.
FileResult<FileDescriptor> OpenFolder(FileSystem& files, const fs::path& folder) {
    const int fd = files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return FileResult<FileDescriptor>::Failure(Fault(FileFault::Step::OpenFolder, errno, folder));
    return FileDescriptor(fd);
}

// Flushes the folder of the file at path, which has just taken its name. Some file systems
// cannot flush a folder (EINVAL); a rename there is as durable as they allow.
FileStatus FlushFolder(FileSystem& files, const FileDescriptor& folder, const fs::path& path) {
    if (files.Fsync(folder.get()) != 0 && errno != EINVAL)
        return FileStatus::Failure(Fault(FileFault::Step::FlushFolder, errno, path));
    return {};
}

// A new file being written under a temporary name; removed unless it was given its name.
class TemporaryFile {
public:
    // Made in folder for a file called name; created with mode less the umask.
    static FileResult<TemporaryFile> Make(FileSystem& files, const fs::path& folder, const std::string& name, mode_t mode) {
        for (int attempt = 1;; ++attempt) {
            fs::path path = folder / TemporaryName(name);
            const int fd = files.Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) return TemporaryFile(std::move(path), fd);
            if (errno != EEXIST || attempt == 100)
                return FileResult<TemporaryFile>::Failure(Fault(FileFault::Step::Create, errno, folder));
        }
    }
    TemporaryFile(TemporaryFile&& other) noexcept
        : path_(std::move(other.path_)), fd_(std::move(other.fd_)), named_(other.named_) {
        other.named_ = true;
    }
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile() {
        if (!named_) ::unlink(path_.c_str());
    }

    const fs::path& path() const { return path_; }

    // bytes written whole, with the mode and owner of replaced when given, flushed and closed.
    FileStatus Write(FileSystem& files, std::span<const std::uint8_t> bytes, const struct stat* replaced) {
        TRY(WriteAll(fd_.get(), bytes, files));
        if (replaced != nullptr) {
            TRY(KeepOwner(fd_.get(), *replaced, files));
            if (::fchmod(fd_.get(), replaced->st_mode & 07777) != 0)
                return FileStatus::Failure(Fault(FileFault::Step::KeepMode, errno));
        }
        if (files.Fsync(fd_.get()) != 0) return FileStatus::Failure(Fault(FileFault::Step::Flush, errno));
        if (const int error = fd_.Close(); error != 0) return FileStatus::Failure(Fault(FileFault::Step::Write, error));
        return {};
    }

    // The file has its name now: nothing to remove.
    void Named() { named_ = true; }

private:
    TemporaryFile(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    fs::path path_;
    FileDescriptor fd_;
    bool named_ = false;
};

// Gives the file at from the name to unless something is there already: 0, or the errno (EEXIST
// when to is taken). renameat2 with RENAME_NOREPLACE; where the C library or the file system
// cannot refuse to replace, a hard link then the removal of the old name; where the file system
// has no hard links either (the browser's), it looks first, then renames through files.
int RenameNoReplace(FileSystem& files, const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // No hard links: EPERM, ENOSYS, EOPNOTSUPP; EMLINK from the browser's file system, which has none.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return files.Rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr int kNumberedNames = 9999;

// Renames from to the first free numbered name in folder.
FileResult<fs::path> RenameToFreeName(FileSystem& files, const fs::path& from, const fs::path& folder,
                                      const NumberedName& name) {
    for (int number = 1; number <= kNumberedNames; ++number) {
        fs::path to = folder / name.Numbered(number);
        const int error = RenameNoReplace(files, from, to);
        if (error == 0) return to;
        if (error != EEXIST) return FileResult<fs::path>::Failure(Fault(FileFault::Step::Place, error, to));
    }
    return FileResult<fs::path>::Failure(Fault(FileFault::Step::NamesTaken, 0, folder));
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// Two or more runs of digits joined by single dashes ("12-3").
bool IsProcessAndCount(std::string_view text) {
    int runs = 0;
    bool inDigits = false;
    for (const char c : text) {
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

// The process that made a temporary name is still running (or cannot be told from one that is).
bool WriterMayRun(std::string_view file) {
    const std::string_view suffix = file.substr(file.rfind(kTemporaryMark) + kTemporaryMark.size());
    long long pid = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (error != std::errc() || pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

FileStatus WriteAll(int fd, std::span<const std::uint8_t> bytes, FileSystem& files) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = files.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return FileStatus::Failure(Fault(FileFault::Step::Write, n < 0 ? errno : ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    return {};
}

FileStatus KeepOwner(int fd, const struct stat& replaced, FileSystem& files) {
    struct stat made {};
    made.st_uid = ::geteuid();
    made.st_gid = ::getegid();
    // Compared with what the new file has, not with this user: a set-group-ID folder gives its group.
    if (::fstat(fd, &made) == 0 && made.st_uid == replaced.st_uid && made.st_gid == replaced.st_gid) return {};
    if (files.Fchown(fd, replaced.st_uid, replaced.st_gid) == 0) return {};
    FileFault fault = Fault(FileFault::Step::KeepOwner, errno);
    fault.what = "it belongs to " + Owners(replaced.st_uid, replaced.st_gid) + ", and the new file, made by " +
                 Owners(made.st_uid, made.st_gid) + ", cannot be given them";
    return FileStatus::Failure(std::move(fault));
}

FileStatus ReplaceFile(const fs::path& path, std::span<const std::uint8_t> bytes, mode_t mode, FileSystem& files) {
    struct stat existing {};
    const bool replacing = files.Lstat(path.c_str(), &existing) == 0;
    if (!replacing && errno != ENOENT) return FileStatus::Failure(Fault(FileFault::Step::Examine, errno));
    if (replacing) {
        if (std::string why = NotARegularFile(existing.st_mode); !why.empty())
            return FileStatus::Failure(FileFault{FileFault::Step::NotAFile, 0, std::move(why), path});
    }

    const fs::path folder = FolderOf(path);
    const FileDescriptor folderFd = TRY(OpenFolder(files, folder));
    // A file that replaces another is kept from other users until it has that one's mode.
    TemporaryFile temporary = TRY(TemporaryFile::Make(files, folder, path.filename().string(), replacing ? 0600 : mode));
    TRY(temporary.Write(files, bytes, replacing ? &existing : nullptr));
    if (files.Rename(temporary.path().c_str(), path.c_str()) != 0)
        return FileStatus::Failure(Fault(FileFault::Step::Replace, errno, path));
    temporary.Named();
    return FlushFolder(files, folderFd, path);
}

std::string NumberedName::Numbered(int number) const {
    return number == 1 ? stem + extension : stem + "-" + std::to_string(number) + extension;
}

FileResult<fs::path> WriteNewFile(const fs::path& folder, const NumberedName& name, std::span<const std::uint8_t> bytes,
                                  mode_t mode, FileSystem& files) {
    const FileDescriptor folderFd = TRY(OpenFolder(files, folder));
    TemporaryFile temporary = TRY(TemporaryFile::Make(files, folder, name.Numbered(1), mode));
    TRY(temporary.Write(files, bytes, nullptr));
    fs::path written = TRY(RenameToFreeName(files, temporary.path(), folder, name));
    temporary.Named();
    TRY(FlushFolder(files, folderFd, written));
    return written;
}

FileResult<fs::path> MoveToNewName(const fs::path& from, const NumberedName& name, FileSystem& files) {
    const fs::path folder = FolderOf(from);
    const FileDescriptor folderFd = TRY(OpenFolder(files, folder));
    fs::path moved = TRY(RenameToFreeName(files, from, folder, name));
    TRY(FlushFolder(files, folderFd, moved));
    return moved;
}

std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    return name + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

std::optional<std::string> TemporaryNameOf(std::string_view file) {
    const std::size_t mark = file.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0 || !IsProcessAndCount(file.substr(mark + kTemporaryMark.size())))
        return std::nullopt;
    return std::string(file.substr(0, mark));
}

void RemoveLeftovers(const fs::path& folder, const std::function<bool(std::string_view name)>& of, Leftovers which) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    const std::time_t aMinuteAgo = std::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        const std::optional<std::string> name = TemporaryNameOf(file);
        if (!name || !of(*name)) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (which == Leftovers::OfEndedWriters && (info.st_mtime > aMinuteAgo || WriterMayRun(file))) continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void RemoveLeftoversOf(const fs::path& path) {
    const std::string name = path.filename().string();
    RemoveLeftovers(FolderOf(path), [&name](std::string_view of) { return of == name; }, Leftovers::OfEndedWriters);
}

}  // namespace base
