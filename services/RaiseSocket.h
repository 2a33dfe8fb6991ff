#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <sys/types.h>

#include "base/Result.h"

namespace app {

// How a second copy on the same data folder asks the running one to come to the front: a Unix
// socket in $XDG_RUNTIME_DIR named by the data folder's device and inode, on which the running
// copy accepts one byte, kRaiseByte, and nothing else.
inline constexpr char kRaiseByte = 'r';

// The socket's path for dataDir: $XDG_RUNTIME_DIR/sortilex-DEV-INODE.socket. nullopt when
// XDG_RUNTIME_DIR is not an absolute path, the folder cannot be examined, or the path would not
// fit a socket's address.
std::optional<std::filesystem::path> RaiseSocketPath(const std::filesystem::path& dataDir);

// The runtime folder must be the user's own (a folder, not a symbolic link, owned by the user,
// mode 0700 or stricter); Listen and AskToRaise refuse any other, and each end checks that the
// other runs as the same user (SO_PEERCRED): a request from anyone else raises nothing, and a
// socket held by anyone else is sent nothing.

// The running copy's end. Only the holder of the data folder's lock makes one: any socket
// already at the path is then a stale one of a copy that died, and is removed, but only if
// lstat says it is a socket.
class RaiseListener {
public:
    // Binds and listens at path with mode 0600; the reason when it cannot.
    static base::Result<std::unique_ptr<RaiseListener>> Listen(const std::filesystem::path& path);
    // Stops listening and removes the socket (if it is still the one this made).
    ~RaiseListener();
    RaiseListener(const RaiseListener&) = delete;
    RaiseListener& operator=(const RaiseListener&) = delete;

    // From now on, each raise request calls onRaise, on a thread of the listener's own (so
    // onRaise must be safe to call from any thread). At most once.
    void Start(std::function<void()> onRaise);

private:
    RaiseListener(std::filesystem::path path, int socket, int stopRead, int stopWrite, dev_t device, ino_t inode);
    void Serve();

    std::filesystem::path path_;
    int socket_ = -1;
    int stopRead_ = -1;   // the thread waits on this as well as on the socket;
    int stopWrite_ = -1;  // closing this ends the wait
    dev_t device_ = 0;    // the socket file this made
    ino_t inode_ = 0;
    std::function<void()> onRaise_;
    std::thread thread_;
};

// The second copy's end: sends kRaiseByte to path. The reason when nobody could be reached.
base::Status AskToRaise(const std::filesystem::path& path);

}  // namespace app
