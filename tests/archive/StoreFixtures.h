#pragma once

// What the archive store's tests share: child processes (also as an unprivileged user), folder
// snapshots, the store as the program makes it.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "tests/archive/ArchiveFixtures.h"

namespace archive::testing {

namespace fs = std::filesystem;

// Folders cannot be flushed; files can.
class FolderFlushFails : public base::FileSystem {
public:
    int Fsync(int fd) override {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            errno = EIO;
            return -1;
        }
        return base::FileSystem::Fsync(fd);
    }
};

// The user the permission cases run as when the tests run as root (CI does): root passes
// every permission check.
inline constexpr uid_t kUnprivileged = 65534;

// A child's account of what happened, and its exit code (-1 when it did not exit normally).
struct ChildOutcome {
    int exitCode = -1;
    std::string text;
};

// Runs body in a child process; what body writes to text comes back. With unprivileged, the
// child first drops to kUnprivileged when it runs as root.
inline ChildOutcome RunInChild(const std::function<int(std::string& text)>& body, bool unprivileged = false) {
    int channel[2];
    if (::pipe(channel) != 0) return {-1, "no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string text;
        int code = 0;
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kUnprivileged, kUnprivileged, kUnprivileged) != 0 ||
             ::setresuid(kUnprivileged, kUnprivileged, kUnprivileged) != 0)) {
            text = std::string("cannot drop privileges: ") + std::strerror(errno);
            code = 99;
        } else {
            // Nothing may escape into the test framework's own copy in this process.
            try {
                code = body(text);
            } catch (const std::exception& e) {
                text = std::string("exception: ") + e.what();
                code = 98;
            }
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(channel[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(code);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) outcome.text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Hands a path to the unprivileged user (nothing to do when the tests do not run as root).
inline void GiveToUnprivileged(const fs::path& path) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), kUnprivileged, kUnprivileged), 0) << path;
    }
}

inline std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry of a folder with what it is: a regular file's bytes, a link's target, or its kind.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path path = entry.path();
        std::string& what = entries[path.filename().string()];
        if (fs::is_symlink(path)) {
            what = "link to " + fs::read_symlink(path).string();
        } else if (fs::is_regular_file(path)) {
            const std::vector<std::uint8_t> bytes = TempFolderTest::ReadBytes(path);
            what.assign(bytes.begin(), bytes.end());
        } else {
            what = "not a regular file";
        }
    }
    return entries;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A parameter's name as a test name.
template <typename T>
std::string CaseName(const ::testing::TestParamInfo<T>& param) {
    std::string name;
    for (const char* c = param.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The store the program makes: with the lock of its folder.
inline base::Result<ArchiveStore> LockedStore(const fs::path& dir, base::FileSystem& files = base::SystemFileSystem()) {
    std::optional<InstanceLock> lock = TRY(InstanceLock::Acquire(dir));
    if (!lock) return base::Result<ArchiveStore>::Failure("the lock is held by another process");
    return ArchiveStore(dir, std::move(*lock), files);
}

inline const Draw kAddedDraw = {7, 11, 19, 28, 33, 46};

// The shipped history with one draw entered: an archive only the file holds.
inline const DrawArchive& WithOneAdded() {
    static const DrawArchive archive = *WithNextDraw(DrawArchive::Shipped(), kAddedDraw);
    return archive;
}
inline std::vector<std::uint8_t> AddedBlock() { return WithOneAdded().ToBlock(); }

class ArchiveStoreTest : public TempFolderTest {
protected:
    fs::path dataDir() const { return root() / "data"; }
    fs::path archivePath() const { return dataDir() / "archive.bin"; }
    // A data folder holding bytes as archive.bin.
    void PutArchive(const std::vector<std::uint8_t>& bytes) const {
        fs::create_directories(dataDir());
        WriteBytes(archivePath(), bytes);
    }
    // Lets the unprivileged user reach the data folder.
    void OpenRootToAll() const { ::chmod(root().c_str(), 0755); }
};

}  // namespace archive::testing
