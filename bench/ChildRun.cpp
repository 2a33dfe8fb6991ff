/*
 * Spawns a command, waits for it and turns its wait status and resource usage into a ChildRun.
 * RunAlone goes through RunProgram as well, but puts a measuring program in front of the command
 * and reads the peak from a file whose path it passes along, in a folder that lasts as long as the
 * call. A run that cannot be started or waited for keeps the exit code of -1.
 */
#include "bench/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace bench {

// The first argument must be there and be a path: posix_spawn does not search PATH.
ChildRun RunProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 9 gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

ChildRun RunAlone(const std::vector<std::string>& arguments) {
    const TempFolder folder;
    const std::string peakFile = folder.Path() + "/peak";
    std::vector<std::string> through{SORTILEX_PROGRAM_ALONE, peakFile};
    through.insert(through.end(), arguments.begin(), arguments.end());
    ChildRun run = RunProgram(through);
    std::ifstream peak(peakFile);
    run.peakKilobytes = 0;
    // Without a readable peak, a run that exited with 0 becomes 126, so that it cannot pass for a
    // measured one.
    if (!(peak >> run.peakKilobytes)) run.exitCode = run.exitCode == 0 ? 126 : run.exitCode;
    return run;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sortilex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    // mkdtemp has put the real name in place of the X's.
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = path_ + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace bench
