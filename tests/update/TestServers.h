#pragma once

// The servers of tests/update/serve.py, started for one test program on 127.0.0.1: HTTP, HTTPS
// with a certificate from a private authority made at start, HTTPS with a certificate for
// another address, a port that accepts and stays silent, and one that refuses. They end when
// this object does (their standard input closes), or on their own after ten minutes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace update_test {

class TestServers {
public:
    explicit TestServers(const std::filesystem::path& folder) : folder_(folder) {
        int input[2], output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        const std::string script = SORTILEX_SOURCE_DIR "/tests/update/serve.py";
        const std::string where = folder.string();
        char* argv[] = {const_cast<char*>(SORTILEX_PYTHON3), const_cast<char*>(script.c_str()),
                        const_cast<char*>(where.c_str()), nullptr};
        const int spawned = ::posix_spawn(&pid_, SORTILEX_PYTHON3, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        if (spawned != 0) {
            ::close(output[0]);
            throw std::runtime_error(std::string("cannot start " SORTILEX_PYTHON3 ": ") + std::strerror(spawned));
        }
        // One line: "http P https P wrong-name P silent P closed P".
        std::string line;
        char c;
        while (::read(output[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(output[0]);
        std::istringstream words(line);
        std::string name;
        int port;
        while (words >> name >> port) ports_[name] = port;
        if (ports_.size() != 5) throw std::runtime_error("the test servers did not start: \"" + line + "\"");
    }

    TestServers(const TestServers&) = delete;
    TestServers& operator=(const TestServers&) = delete;

    ~TestServers() {
        ::close(input_);
        int status;
        if (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) ::waitpid(pid_, &status, 0);
    }

    // http, https, wrong-name, silent or closed.
    int Port(const std::string& server) const { return ports_.at(server); }

    // The address of path on that server: Url("https", "/etag/record.pdf").
    std::string Url(const std::string& server, const std::string& path) const {
        const std::string scheme = server == "http" ? "http" : "https";
        return scheme + "://127.0.0.1:" + std::to_string(Port(server)) + path;
    }

    std::filesystem::path Authority() const { return folder_ / "ca.pem"; }
    std::filesystem::path Files() const { return folder_ / "files"; }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int input_ = -1;
    std::map<std::string, int> ports_;
};

}  // namespace update_test
