#pragma once

// The program's command line run in this process as an unprivileged user, and the real sortilex
// program run in a child process as a shell would run it: its standard input from a file, its standard output to a file,
// closed, /dev/full or a pipe nobody reads, and, when the tests run as root, as an unprivileged
// user for the cases that need permissions to hold.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/CommandLine.h"

namespace sortilex_test {

// The user the permission cases run as when the tests run as root, who passes every check.
inline constexpr unsigned kUnprivilegedUser = 65534;

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The command line in this process (testing_support::Sortilex), but in a child process that first
// drops to kUnprivilegedUser when the tests run as root; the child never returns into the test
// framework.
inline testing_support::Outcome SortilexUnprivileged(const std::vector<std::string>& args, const std::string& input,
                                                const std::filesystem::path& work) {
    const std::filesystem::path out = work / "child-out", err = work / "child-err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        if (::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(kUnprivilegedUser, kUnprivilegedUser,
                                                                            kUnprivilegedUser) == 0 &&
                                 ::setresuid(kUnprivilegedUser, kUnprivilegedUser, kUnprivilegedUser) == 0)) {
            try {
                const testing_support::Outcome run = testing_support::Sortilex(args, input);
                std::ofstream(out, std::ios::binary) << run.out;
                std::ofstream(err, std::ios::binary) << run.err;
                code = run.exitCode;
            } catch (...) {
                code = 98;
            }
        }
        ::_exit(code);
    }
    int status = 0;
    testing_support::Outcome result;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(out);
    result.err = ReadText(err);
    return result;
}

inline std::filesystem::path SortilexBinary() { return std::filesystem::path(SORTILEX_BINARY_DIR) / "app" / "sortilex"; }

struct ChildRun {
    enum class Output { File, Closed, Full, PipeNobodyReads };
    std::vector<std::string> args;  // after the program's name
    std::string input;              // standard input
    std::filesystem::path inputFrom;  // else, when given, standard input opened from this path
    unsigned long addressSpace = 0;   // bytes of address space the program may have; 0: no limit
    unsigned long fileSize = 0;       // the largest file the program may write; 0: no limit
    Output output = Output::File;
    bool unprivileged = false;      // as kUnprivilegedUser when the tests run as root
};

struct ChildResult {
    int exitCode = -1;  // -1 when it did not exit normally
    int signal = 0;     // the signal that ended it, if one did
    std::string out;    // with Output::File
    std::string err;
};

// Runs the program with its files in work (which the unprivileged user must be able to reach).
inline ChildResult RunChild(const ChildRun& run, const std::filesystem::path& work) {
    const std::filesystem::path in = work / "child-in", out = work / "child-out", err = work / "child-err";
    std::ofstream(in, std::ios::binary) << run.input;
    std::vector<std::string> command;
    if (run.unprivileged && ::geteuid() == 0) {
        const std::string id = std::to_string(kUnprivilegedUser);
        command = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    command.push_back(SortilexBinary().string());
    command.insert(command.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (run.output == ChildRun::Output::PipeNobodyReads && ::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int inFd = ::open(run.inputFrom.empty() ? in.c_str() : run.inputFrom.c_str(), O_RDONLY);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int outFd = -1;
        switch (run.output) {
            case ChildRun::Output::File: outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666); break;
            case ChildRun::Output::Full: outFd = ::open("/dev/full", O_WRONLY); break;
            case ChildRun::Output::PipeNobodyReads: outFd = pipeEnds[1]; ::close(pipeEnds[0]); break;
            case ChildRun::Output::Closed: break;
        }
        if (inFd < 0 || errFd < 0 || (outFd < 0 && run.output != ChildRun::Output::Closed)) ::_exit(127);
        ::dup2(inFd, 0);
        ::dup2(errFd, 2);
        if (outFd >= 0) ::dup2(outFd, 1); else ::close(1);
        for (int fd : {inFd, errFd, outFd}) {
            if (fd > 2) ::close(fd);
        }
        for (const auto& [resource, value] : {std::pair{RLIMIT_AS, run.addressSpace}, std::pair{RLIMIT_FSIZE, run.fileSize}}) {
            const rlimit limit{value, value};
            if (value != 0 && ::setrlimit(resource, &limit) != 0) ::_exit(126);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pipeEnds[0] >= 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    int status = 0;
    ChildResult result;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (run.output == ChildRun::Output::File) result.out = ReadText(out);
    result.err = ReadText(err);
    return result;
}

}  // namespace sortilex_test
