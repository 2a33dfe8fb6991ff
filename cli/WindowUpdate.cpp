/*
 * Starts the program's update command as a child process and gathers both of its output streams
 * until they end. Two pipes carry the output; the arguments, the environment and the file actions
 * are prepared first, because posix_spawn takes them all in one call. The parent then drops its
 * write ends, reads both pipes in one poll loop while passing on progress lines, and collects the
 * exit status last. A failure before the child exists comes back as an ordinary UpdateRun.
 */
#include "cli/WindowUpdate.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "archive/InstanceLock.h"
#include "base/Files.h"

extern char** environ;

namespace app {

namespace {

// The child's descriptor of the lock.
constexpr int kChildLockFd = 3;

UpdateRun CannotStart(const std::string& why) {
    UpdateRun run;
    run.exitCode = 1;
    run.err = "sortilex: the update cannot be started: " + why + "\n";
    return run;
}

}  // namespace

UpdateRun RunUpdateChild(const std::filesystem::path& program, const std::filesystem::path& dataDir, int lockFd,
                         const std::function<void(const std::string&)>& progress) {
    int out[2], err[2];
    // Close-on-exec keeps the pipes' own descriptors out of the child; the copies that dup2 makes
    // lack that flag and survive the exec.
    if (::pipe2(out, O_CLOEXEC) != 0) return CannotStart(base::Reason(errno));
    base::FileDescriptor outRead(out[0]), outWrite(out[1]);
    if (::pipe2(err, O_CLOEXEC) != 0) return CannotStart(base::Reason(errno));
    base::FileDescriptor errRead(err[0]), errWrite(err[1]);
    // A copy above the descriptors the child is given, so that no dup2 below lands on it.
    base::FileDescriptor lock(lockFd >= 0 ? ::fcntl(lockFd, F_DUPFD_CLOEXEC, 10) : -1);

    std::vector<std::string> arguments{program.string(), "update", "--data-dir", dataDir.string(), "--progress"};
    // argv points into the strings of arguments, so that vector must not change from here until
    // the spawn; envp relies on environment in the same way.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // An inherited entry for the lock variable is dropped, so that the child cannot find a
    // descriptor number that is not its own.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with(std::string(archive::kHeldLockVariable) + "=")) environment.push_back(*entry);
    if (lock.get() >= 0) environment.push_back(std::string(archive::kHeldLockVariable) + "=" + std::to_string(kChildLockFd));
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite.get(), STDERR_FILENO);
    // Last of the dup2 calls, since a pipe's write end may itself be descriptor 3 and must be
    // copied before it is overwritten.
    if (lock.get() >= 0) posix_spawn_file_actions_adddup2(&actions, lock.get(), kChildLockFd);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno.
    if (spawned != 0) return CannotStart(program.string() + ": " + base::Reason(spawned));
    // While the parent held a write end, that pipe would not reach its end and the loop below
    // would wait forever.
    outWrite = base::FileDescriptor(-1);
    errWrite = base::FileDescriptor(-1);
    lock = base::FileDescriptor(-1);

    // Both pipes read to their ends; the progress handed on a whole line at a time.
    UpdateRun run;
    std::string pending;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        // poll skips a negative descriptor and leaves its revents 0, which retires a finished
        // pipe.
        pollfd fds[2] = {{outOpen ? outRead.get() : -1, POLLIN, 0}, {errOpen ? errRead.get() : -1, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                (i == 0 ? outOpen : errOpen) = false;
                continue;
            }
            if (i == 0) {
                run.out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            run.err.append(buffer, static_cast<std::size_t>(n));
            pending.append(buffer, static_cast<std::size_t>(n));
            // A read may stop in mid-line, so the rest stays in pending: "Downloa" then "ding x\n"
            // gives one call with "Downloading x". A last line without a newline reaches run.err
            // but not progress.
            for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.starts_with("Downloading ") && progress) progress(line);
            }
        }
    }
    int status = 0;
    // Waiting comes after the reading: a child blocked on a full pipe could not exit.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (WIFSIGNALED(status)) run.err += "sortilex: the update was ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    return run;
}

}  // namespace app
