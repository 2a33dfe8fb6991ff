#include "services/RaiseSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/ArchiveStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts the raise requests a listener passes on, from its thread.
class Raises {
public:
    std::function<void()> Callback() {
        return [this] {
            std::lock_guard<std::mutex> hold(mutex_);
            ++count_;
            changed_.notify_all();
        };
    }
    // Waits (a while at most) until there have been at least n; how many there were.
    int WaitFor(int n, std::chrono::milliseconds longest = 10s) {
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait_for(hold, longest, [&] { return count_ >= n; });
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

// A runtime folder and a data folder of the test's own; XDG_RUNTIME_DIR names the first.
class RaiseSocketTest : public testing::Test {
protected:
    void SetUp() override {
        // Short: a socket's path has room for about a hundred bytes.
        char pattern[] = "/tmp/sxr-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        runtime = root / "run";
        data = root / "data";
        fs::create_directories(runtime);
        fs::create_directories(data);
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) savedRuntime = old;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        if (savedRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime->c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(root);
    }
    fs::path Socket() const { return *app::RaiseSocketPath(data); }

    // Connects to the socket, sends bytes, and closes.
    static void Send(const fs::path& path, const std::string& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << strerror(errno);
        if (!bytes.empty()) {
            EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        }
        ::close(fd);
    }

    fs::path root, runtime, data;
    std::optional<std::string> savedRuntime;
};

TEST_F(RaiseSocketTest, NamedByTheDataFoldersDeviceAndInodeInTheRuntimeFolder) {
    struct stat folder {};
    ASSERT_EQ(::stat(data.c_str(), &folder), 0);
    const std::optional<fs::path> path = app::RaiseSocketPath(data);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), runtime);
    EXPECT_EQ(path->filename().string(),
              "sortilex-" + std::to_string(folder.st_dev) + "-" + std::to_string(folder.st_ino) + ".socket");
    // The same folder by another name meets the same copy; another folder does not.
    fs::create_directory_symlink(data, root / "link");
    EXPECT_EQ(app::RaiseSocketPath(root / "link"), path);
    EXPECT_NE(app::RaiseSocketPath(runtime), path);

    EXPECT_FALSE(app::RaiseSocketPath(root / "missing"));
    setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_FALSE(app::RaiseSocketPath(data));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(app::RaiseSocketPath(data));
}

TEST_F(RaiseSocketTest, TheRaiseByteAloneRaisesAndTheSocketIsPrivate) {
    auto listener = app::RaiseListener::Listen(Socket());
    ASSERT_TRUE(listener.Ok()) << listener.Error();
    struct stat made {};
    ASSERT_EQ(::lstat(Socket().c_str(), &made), 0);
    EXPECT_TRUE(S_ISSOCK(made.st_mode));
    EXPECT_EQ(made.st_mode & 07777, 0600u);

    Raises raises;
    (*listener)->Start(raises.Callback());
    // Nothing, a wrong byte, or more than the one byte: no raise, and the door stays open.
    Send(Socket(), "");
    Send(Socket(), "x");
    Send(Socket(), "rr");
    Send(Socket(), "raise");
    ASSERT_TRUE(app::AskToRaise(Socket()).Ok());
    EXPECT_EQ(raises.WaitFor(1), 1);
    ASSERT_TRUE(app::AskToRaise(Socket()).Ok());
    EXPECT_EQ(raises.WaitFor(2), 2);
    EXPECT_EQ(raises.WaitFor(3, 300ms), 2);  // none of the others counted, however late

    listener->reset();
    EXPECT_FALSE(fs::exists(fs::symlink_status(Socket())));  // removed at the end
    const base::Status nobody = app::AskToRaise(Socket());
    ASSERT_FALSE(nobody.Ok());
    EXPECT_NE(nobody.Error().find(std::strerror(ENOENT)), std::string::npos) << nobody.Error();
}

TEST_F(RaiseSocketTest, AStaleSocketIsReplacedAnythingElseIsLeftAlone) {
    // A socket left by a copy that died: nobody listens on it any more.
    {
        auto dead = app::RaiseListener::Listen(Socket());
        ASSERT_TRUE(dead.Ok());
        const fs::path kept = root / "kept";
        fs::rename(Socket(), kept);  // out of the way of its removal, then back as a leftover
        dead->reset();
        fs::rename(kept, Socket());
    }
    const base::Status refused = app::AskToRaise(Socket());
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find(std::strerror(ECONNREFUSED)), std::string::npos) << refused.Error();
    auto listener = app::RaiseListener::Listen(Socket());
    ASSERT_TRUE(listener.Ok()) << listener.Error();
    Raises raises;
    (*listener)->Start(raises.Callback());
    ASSERT_TRUE(app::AskToRaise(Socket()).Ok());
    EXPECT_EQ(raises.WaitFor(1), 1);
    listener->reset();

    // A file, a folder or a symbolic link at the path is not a socket: refused, untouched.
    std::ofstream(Socket()) << "mine";
    auto onFile = app::RaiseListener::Listen(Socket());
    ASSERT_FALSE(onFile.Ok());
    EXPECT_NE(onFile.Error().find("not a socket"), std::string::npos) << onFile.Error();
    EXPECT_EQ(fs::file_size(Socket()), 4u);
    fs::remove(Socket());
    fs::create_symlink(root / "elsewhere", Socket());
    EXPECT_FALSE(app::RaiseListener::Listen(Socket()).Ok());
    EXPECT_TRUE(fs::is_symlink(Socket()));
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
}

TEST_F(RaiseSocketTest, ASocketReplacedMeanwhileIsNotRemovedAtTheEnd) {
    auto listener = app::RaiseListener::Listen(Socket());
    ASSERT_TRUE(listener.Ok());
    fs::remove(Socket());
    std::ofstream(Socket()) << "someone else's";
    listener->reset();
    EXPECT_TRUE(fs::is_regular_file(Socket()));
}

TEST_F(RaiseSocketTest, ARuntimeFolderThatIsNotTheUsersOwnIsRefusedByBothEnds) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    const fs::path elsewhere = root / "elsewhere";
    const std::vector<Case> cases = {
        {"open to everyone", [&] { fs::permissions(runtime, fs::perms::all, fs::perm_options::replace); },
         "has mode 0777, open to others"},
        {"readable by the group",
         [&] { fs::permissions(runtime, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                               fs::perm_options::replace); },
         "has mode 0750, open to others"},
        {"a symbolic link to a private folder",
         [&] {
             fs::rename(runtime, elsewhere);
             fs::create_directory_symlink(elsewhere, runtime);
         },
         "is a symbolic link"},
        {"another user's", [&] { ASSERT_EQ(::chown(runtime.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0); },
         "belongs to user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "another user's" && ::geteuid() != 0) continue;  // only root can give it away
        const fs::path socket = Socket();
        c.make();
        const auto listening = app::RaiseListener::Listen(socket);
        ASSERT_FALSE(listening.Ok());
        EXPECT_NE(listening.Error().find(c.says), std::string::npos) << listening.Error();
        EXPECT_NE(listening.Error().find("mode 0700"), std::string::npos) << listening.Error();
        EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
        const base::Status asked = app::AskToRaise(socket);
        ASSERT_FALSE(asked.Ok());
        EXPECT_NE(asked.Error().find(c.says), std::string::npos) << asked.Error();
        // Back to a private folder of the user's own for the next case.
        fs::remove(runtime);
        fs::remove_all(runtime);
        fs::remove_all(elsewhere);
        fs::create_directory(runtime);
        ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
    }
}

// A process that runs as another user: only root can make one.
constexpr uid_t kNobody = 65534;

TEST_F(RaiseSocketTest, ARequestFromAnotherUserRaisesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    auto listener = app::RaiseListener::Listen(Socket());
    ASSERT_TRUE(listener.Ok()) << listener.Error();
    Raises raises;
    (*listener)->Start(raises.Callback());
    // A door another user can reach: the same socket linked into an open folder, open to all.
    const fs::path open = root / "open";
    fs::create_directory(open);
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    ASSERT_EQ(::link(Socket().c_str(), (open / "door").c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod((open / "door").c_str(), 0666), 0);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (open / "door").c_str(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(4);
        ::_exit(::send(fd, &app::kRaiseByte, 1, MSG_NOSIGNAL) == 1 ? 0 : 5);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // It got through the door (connected); its byte may find the connection already closed, as the
    // listener hangs up on another user as soon as it has read the peer's credentials.
    ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 5)) << status;
    // This user's own request, sent after it, is the only one counted.
    ASSERT_TRUE(app::AskToRaise(Socket()).Ok());
    EXPECT_EQ(raises.WaitFor(1), 1);
    EXPECT_EQ(raises.WaitFor(2, 300ms), 1);
}

TEST_F(RaiseSocketTest, ASocketHeldByAnotherUserIsSentNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Bound here as this user, then listening as another: the peer the asker meets is the other.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, Socket().c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || ::listen(fd, 4) != 0) ::_exit(4);
        (void)!::write(ready[1], "x", 1);
        const int connection = ::accept(fd, nullptr, nullptr);
        char byte = 0;
        ::_exit(connection >= 0 && ::recv(connection, &byte, 1, 0) == 1 ? 1 : 0);  // 1: something was sent
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    const base::Status asked = app::AskToRaise(Socket());
    ASSERT_FALSE(asked.Ok());
    EXPECT_NE(asked.Error().find("is held by user 65534, not by your own copy; nothing was sent"), std::string::npos)
        << asked.Error();
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

struct Child {
    int exitCode = -1;
    std::string err;
};

// The program itself as a second process: a windowed start, with no desktop to open on.
Child RunSecondCopy(const fs::path& data, const fs::path& scratch) {
    const std::string program = std::string(SORTILEX_BINARY_DIR) + "/app/sortilex";
    const std::string errFile = (scratch / "second.err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string dataArg = data.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--data-dir"), dataArg.data(), nullptr};
    pid_t pid = 0;
    Child child;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) return child;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(errFile);
    std::getline(file, child.err, '\0');
    return child;
}

TEST_F(RaiseSocketTest, ASecondCopyAsksTheRunningOneToComeToTheFrontAndEndsWithZero) {
    auto lock = archive::InstanceLock::Acquire(data);
    ASSERT_TRUE(lock.Ok() && lock->has_value());
    auto listener = app::RaiseListener::Listen(Socket());
    ASSERT_TRUE(listener.Ok());
    Raises raises;
    (*listener)->Start(raises.Callback());

    const Child second = RunSecondCopy(data, root);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("asked to come to the front"), std::string::npos) << second.err;
    EXPECT_EQ(raises.WaitFor(1), 1);

    // Nobody to ask: still 0, with the same message and why it could not ask.
    listener->reset();
    const Child alone = RunSecondCopy(data, root);
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_NE(alone.err.find("already running"), std::string::npos) << alone.err;
    EXPECT_NE(alone.err.find("could not be asked"), std::string::npos) << alone.err;
    EXPECT_EQ(std::count(alone.err.begin(), alone.err.end(), '\n'), 1) << alone.err;
}

}  // namespace
