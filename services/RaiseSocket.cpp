/*
 * Lets a second copy of the program ask the running one to come to the front, over a Unix socket
 * in the user's runtime folder. Both ends derive the same path from the data folder; the running
 * copy serves requests one at a time on its own thread, and the other connects and sends one byte.
 * Each end checks the folder and the user at the other end first. Listen makes the socket and a
 * stop pipe, Start stores the callback and begins the thread, and the destructor ends the thread
 * before closing what it waits on.
 */
#include "services/RaiseSocket.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/Files.h"

namespace app {

namespace fs = std::filesystem;

namespace {

using base::Reason;

// The socket address of path; false when the path is too long for one.
bool Address(const fs::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    // Equal is too long as well, since the terminating zero needs a place: with Linux's 108-byte
    // sun_path, 107 characters fit and 108 do not.
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

std::string OctalMode(mode_t mode) {
    // The mask drops the file type bits, so a folder's 040755 prints as 0755.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The runtime folder must be this user's own: a folder, not a symbolic link, owned by this user,
// that nobody else may enter or write to. Elsewhere another user could take the socket's name
// first and receive the requests, or answer them.
base::Status CheckRuntimeFolder(const fs::path& folder) {
    const auto refuse = [&folder](const std::string& why) {
        return base::Status::Failure("the runtime folder " + folder.string() + " " + why +
                                     "; the socket is made only in a folder of your own with mode 0700");
    };
    struct stat info {};
    // lstat looks at the name itself; stat would follow a link, and the test for one below could
    // never succeed.
    if (::lstat(folder.c_str(), &info) != 0) return refuse("cannot be examined (" + Reason(errno) + ")");
    if (S_ISLNK(info.st_mode)) return refuse("is a symbolic link");
    if (!S_ISDIR(info.st_mode)) return refuse("is not a folder");
    if (info.st_uid != ::geteuid())
        return refuse("belongs to user " + std::to_string(info.st_uid) + ", not to you (user " +
                      std::to_string(::geteuid()) + ")");
    // Any bit for group or others refuses: 0700 & 077 is 0, but 0750 & 077 is 050.
    if ((info.st_mode & 077) != 0) return refuse("has mode " + OctalMode(info.st_mode) + ", open to others");
    return {};
}

// The user at the other end of a connected socket; nothing when the kernel does not say.
std::optional<uid_t> PeerUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return std::nullopt;
    return peer.uid;
}

}  // namespace

std::optional<fs::path> RaiseSocketPath(const fs::path& dataDir) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
    struct stat folder {};
    // Device and inode identify the folder however its path is spelled, and stat follows links, so
    // every route to one folder leads to one socket. Device 2049 and inode 77 give
    // sortilex-2049-77.socket.
    if (::stat(dataDir.c_str(), &folder) != 0) return std::nullopt;
    const fs::path path = fs::path(runtime) / ("sortilex-" + std::to_string(folder.st_dev) + "-" +
                                               std::to_string(folder.st_ino) + ".socket");
    sockaddr_un address{};
    if (!Address(path, address)) return std::nullopt;
    return path;
}

RaiseListener::RaiseListener(fs::path path, int socket, int stopRead, int stopWrite, dev_t device, ino_t inode)
    : path_(std::move(path)), socket_(socket), stopRead_(stopRead), stopWrite_(stopWrite), device_(device),
      inode_(inode) {}

base::Result<std::unique_ptr<RaiseListener>> RaiseListener::Listen(const fs::path& path) {
    using Listening = base::Result<std::unique_ptr<RaiseListener>>;
    sockaddr_un address{};
    if (!Address(path, address)) return Listening::Failure("the socket path " + path.string() + " is too long");
    // Comes before anything at the path is touched, so no file is removed in a folder that fails
    // the check.
    if (const base::Status folder = CheckRuntimeFolder(path.parent_path()); !folder)
        return Listening::Failure(folder.Error());
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0) {
        if (!S_ISSOCK(there.st_mode)) {
            return Listening::Failure(path.string() + " is there and is not a socket; it was left as it is");
        }
        // bind fails if the name exists, so the old socket has to go. ENOENT means it vanished
        // since lstat, which serves as well.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            return Listening::Failure("cannot remove the stale socket " + path.string() + ": " + Reason(errno));
        }
    } else if (errno != ENOENT) {
        return Listening::Failure("cannot examine " + path.string() + ": " + Reason(errno));
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Listening::Failure("cannot make a socket: " + Reason(errno));
    // Made with mode 0600 from the start: nobody else may connect, not even for a moment.
    const mode_t mask = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Kept at once because the close below may overwrite errno.
    const int bindError = errno;
    ::umask(mask);
    if (bound != 0) {
        ::close(fd);
        return Listening::Failure("cannot make the socket " + path.string() + ": " + Reason(bindError));
    }
    struct stat made {};
    int stop[2] = {-1, -1};
    // The first call to fail skips the rest and leaves its errno. pipe2 comes last, so on failure
    // there are no pipe ends to close. The lstat records which file this is, for the destructor to
    // compare.
    if (::listen(fd, 4) != 0 || ::lstat(path.c_str(), &made) != 0 || ::pipe2(stop, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());  // the socket just made, nothing else
        return Listening::Failure("cannot listen on " + path.string() + ": " + Reason(error));
    }
    return std::unique_ptr<RaiseListener>(new RaiseListener(path, fd, stop[0], stop[1], made.st_dev, made.st_ino));
}

void RaiseListener::Start(std::function<void()> onRaise) {
    // A second call changes nothing, and its callback is dropped.
    if (thread_.joinable()) return;
    // Stored before the thread begins, so Serve can read it without a lock.
    onRaise_ = std::move(onRaise);
    thread_ = std::thread([this] { Serve(); });
}

void RaiseListener::Serve() {
    for (;;) {
        pollfd waits[2] = {{socket_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Nothing is ever written to the pipe. Closing its write end reports POLLHUP, which was
        // not asked for, hence a test for any event. Tested first, so a stop wins over waiting
        // connections.
        if (waits[1].revents != 0) return;  // the write end closed: stop
        if ((waits[0].revents & POLLIN) == 0) continue;
        const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            // Out of descriptors or the like: wait a little (or for the stop) rather than spin.
            if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) ::poll(&waits[1], 1, 200);
            continue;
        }
        // Only this user's own copies may ask.
        if (PeerUser(connection) != ::geteuid()) {
            ::close(connection);
            // An empty optional differs from every user id, so a peer the kernel does not name is
            // turned away too.
            continue;
        }
        // One byte, waited for briefly, so that a peer that sends nothing cannot hold the door.
        pollfd readable{connection, POLLIN, 0};
        // Room for two bytes, so that a peer sending more than one is noticed: recv then returns 2
        // and the request is ignored.
        char bytes[2];
        if (::poll(&readable, 1, 1000) > 0 && ::recv(connection, bytes, sizeof bytes, MSG_DONTWAIT) == 1 &&
            bytes[0] == kRaiseByte) {
            // Runs on the listener's thread, and the destructor waits for it to return. It must
            // therefore not wait for the thread that destroys the listener.
            onRaise_();
        }
        ::close(connection);
    }
}

RaiseListener::~RaiseListener() {
    ::close(stopWrite_);
    // The closed write end wakes the thread. Its descriptors are closed only after it has ended;
    // otherwise it could poll a number already reused for something else.
    if (thread_.joinable()) thread_.join();
    ::close(stopRead_);
    ::close(socket_);
    // Removed only if the path still names the socket this made.
    struct stat there {};
    // If another copy has since put its own socket at this path, device or inode differs and that
    // socket stays.
    if (::lstat(path_.c_str(), &there) == 0 && S_ISSOCK(there.st_mode) && there.st_dev == device_ &&
        there.st_ino == inode_) {
        ::unlink(path_.c_str());
    }
}

base::Status AskToRaise(const fs::path& path) {
    sockaddr_un address{};
    if (!Address(path, address)) return base::Status::Failure("the socket path " + path.string() + " is too long");
    TRY(CheckRuntimeFolder(path.parent_path()));
    struct stat there {};
    // A missing path is not refused here; connect fails on it and gives the reason.
    if (::lstat(path.c_str(), &there) == 0) {
        if (!S_ISSOCK(there.st_mode)) return base::Status::Failure(path.string() + " is not a socket");
        if (there.st_uid != ::geteuid())
            return base::Status::Failure(path.string() + " belongs to user " + std::to_string(there.st_uid) +
                                         ", not to you");
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return base::Status::Failure("cannot make a socket: " + Reason(errno));
    // Holds the error number, so that close cannot overwrite it before the message is made.
    int failed = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        failed = errno;
    } else if (const std::optional<uid_t> peer = PeerUser(fd); peer != ::geteuid()) {
        ::close(fd);
        return base::Status::Failure(path.string() + " is held by " +
                                     (peer ? "user " + std::to_string(*peer) : std::string("an unknown user")) +
                                     ", not by your own copy; nothing was sent");
    } else {
        ssize_t sent;
        // Without MSG_NOSIGNAL, a listener that has already closed the connection would raise
        // SIGPIPE, which ends the process by default.
        do sent = ::send(fd, &kRaiseByte, 1, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        if (sent != 1) failed = sent < 0 ? errno : EIO;
    }
    ::close(fd);
    if (failed != 0) return base::Status::Failure("cannot reach " + path.string() + ": " + Reason(failed));
    // Success means the byte was sent, not that the other copy has acted on it.
    return {};
}

}  // namespace app
