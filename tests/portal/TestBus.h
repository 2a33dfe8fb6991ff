#pragma once

// A session bus of the test's own (dbus-daemon with a configuration that lets anyone own any
// name and activates nothing), and the portal stand-in on it. Both end with the object.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// A child whose standard output is read line by line; killed and reaped with the object.
class Child {
public:
    // quiet: its standard error goes to /dev/null (the bus's notes on its own limits).
    explicit Child(const std::vector<std::string>& argv, bool quiet = false) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (output_ != nullptr) std::fclose(output_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next line it writes, without its end; empty when it ends first.
    std::string ReadLine() {
        if (output_ == nullptr) return {};
        char line[1024];
        if (std::fgets(line, sizeof line, output_) == nullptr) return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Waits for it to end; its exit code.
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
};

class TestBus {
public:
    explicit TestBus(const std::filesystem::path& folder) : config_(folder / "bus.conf") {
        std::ofstream(config_) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig>\n  <type>session</type>\n  <auth>EXTERNAL</auth>\n  <listen>unix:dir="
                               << folder.string()
                               << "</listen>\n  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                  "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
        daemon_ = std::make_unique<Child>(std::vector<std::string>{
            SORTILEX_DBUS_DAEMON, "--nofork", "--nopidfile", "--config-file=" + config_.string(), "--print-address=1"},
                                         true);
        address_ = daemon_->ReadLine();
    }
    // The bus's address, for DBUS_SESSION_BUS_ADDRESS; empty when it did not start.
    const std::string& Address() const { return address_; }

private:
    std::filesystem::path config_;
    std::unique_ptr<Child> daemon_;
    std::string address_;
};

}  // namespace testing_support
