/*
 * Turns a PDF into text by running a separate reader program, so that a damaged file crashes or
 * exhausts that process rather than this one. PdfPagesText puts the PDF in memory and forks;
 * StartReader sets the limits and the confinement in the child before it executes the reader. The
 * parent gathers the text from a pipe under a deadline, kills the reader when time or text runs
 * over, and waits for its end, which Outcome turns into the text or a message.
 */
#include "services/PdfText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "services/ReaderConfinement.h"

namespace app {

namespace {

using Text = base::Result<std::string>;

using base::FileDescriptor;
using base::Reason;

// The PDF in an unnamed file in memory, which the child reads from its start.
base::Result<int> PdfInMemory(std::string_view pdf) {
    const auto failure = [](int error) {
        return base::Result<int>::Failure("The PDF cannot be handed to its reader: " + Reason(error) + ".");
    };
    FileDescriptor fd(::memfd_create("sortilex-import.pdf", MFD_CLOEXEC));
    if (fd.get() < 0) return failure(errno);
    const base::FileStatus written = base::WriteAll(fd.get(), {reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()});
    if (!written) return failure(written.Error().error);
    // Writing left the offset at the end, and the child's copy of the descriptor shares that
    // offset: without the rewind the reader would find no bytes.
    if (::lseek(fd.get(), 0, SEEK_SET) != 0) return failure(errno);
    return fd.Release();
}

void SetLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartReader(const char* path, char* const* argv, int input, int output, int errors,
                              const PdfTextLimits& limits, const ReaderConfinement& confinement) {
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(errors, STDERR_FILENO) < 0)
        ::_exit(127);
    // The processor limit sends SIGXCPU first and kills a second later.
    const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds), static_cast<rlim_t>(limits.cpuSeconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    SetLimit(RLIMIT_AS, limits.memoryBytes);
    SetLimit(RLIMIT_CORE, 0);
    // The limit concerns files, not pipes, so the text still gets out through standard output.
    SetLimit(RLIMIT_FSIZE, 0);  // it writes no file
    ::close_range(3, ~0U, 0);  // nothing else of the program's reaches the reader
    confinement.Apply();
    // An empty environment: none of the program's variables, such as those that steer the dynamic
    // loader, reach the reader.
    char* const environment[] = {nullptr};
    ::execve(path, argv, environment);
    ::_exit(127);
}

// The shift rounds down: 1572864 bytes, one and a half MiB, read "1 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// What the reader's end means.
Text Outcome(int status, bool timedOut, bool tooMuchText, std::string text, const std::string& path,
             const PdfTextLimits& limits) {
    // The parent's own reasons come before the status, because its kill also shows as SIGKILL: a
    // reader stopped at the deadline would otherwise be reported as out of processor time.
    if (tooMuchText)
        return Text::Failure("The PDF holds more than " + MiB(limits.textBytes) +
                             " of text, far more than a record of draws; it was not read.");
    if (timedOut)
        return Text::Failure("Reading the PDF took longer than " + std::to_string(static_cast<int>(limits.wallSeconds)) +
                             " seconds; it was stopped.");
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGKILL)
            return Text::Failure("Reading the PDF needed more than " + std::to_string(limits.cpuSeconds) +
                                 " seconds of processor time; it was stopped.");
        return Text::Failure(std::string("The PDF reader crashed on this file (") + ::strsignal(signal) +
                             "); the file may be damaged.");
    }
    // The codes 3, 4 and 5 are an agreement with the reader program, and 127 is what StartReader
    // exits with when the redirection or execve fails. A change on one side needs the other.
    switch (WEXITSTATUS(status)) {
        case 0: return text;
        case 3:
            return Text::Failure("The PDF needs a password to open. Open it with its password in a PDF viewer and "
                                 "save the text, or print it to a PDF without a password.");
        case 4: return Text::Failure("The file begins like a PDF but cannot be read as one: it is damaged.");
        case 5:
            return Text::Failure("Reading the PDF needed more than " + MiB(limits.memoryBytes) +
                                 " of memory; it was stopped.");
        case 127: return Text::Failure("The PDF reader " + path + " could not be started.");
        default:
            return Text::Failure("The PDF reader " + path + " failed (exit code " +
                                 std::to_string(WEXITSTATUS(status)) + ").");
    }
}

}  // namespace

std::filesystem::path PdfTextHelperPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The ".." parts are resolved in the text alone, without a look at the disk: "/a/bin" joined
    // with "../lib/x" gives "/a/lib/x".
    return (self.parent_path() / SORTILEX_PDF_TEXT_FROM_BIN).lexically_normal();
}

base::Result<std::string> PdfPagesText(const std::vector<std::string>& command, std::string_view pdf,
                                       const PdfTextLimits& limits) {
    // The command must hold at least the program's path: at throws std::out_of_range when it is
    // empty.
    const std::string& path = command.at(0);
    if (::access(path.c_str(), X_OK) != 0)
        return Text::Failure("The PDF reader " + path + " cannot be run (" + Reason(errno) +
                             "); Sortilex is not installed completely.");
    const FileDescriptor input(TRY(PdfInMemory(pdf)));
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return Text::Failure("The PDF reader cannot be started: " + Reason(errno) + ".");
    FileDescriptor output(pipeEnds[0]);
    FileDescriptor childOutput(pipeEnds[1]);
    const FileDescriptor nothing(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (nothing.get() < 0) return Text::Failure("The PDF reader cannot be started: " + Reason(errno) + ".");

    // execve wants pointers to writable characters, hence the copy. The array is built before the
    // fork because the child should not allocate memory, and arguments must stay unchanged while
    // argv points into it.
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const ReaderConfinement confinement;
    const pid_t child = ::fork();
    if (child < 0) return Text::Failure("The PDF reader cannot be started: " + Reason(errno) + ".");
    if (child == 0)
        StartReader(path.c_str(), argv.data(), input.get(), childOutput.get(), nothing.get(), limits, confinement);
    // The parent has to give up its writing end, or the pipe would stay open after the reader
    // exits and read would never report the end.
    childOutput.Close();

    std::string text;
    bool timedOut = false, tooMuchText = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.wallSeconds);
    const auto timeLeft = [&deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    };
    char chunk[65536];
    for (;;) {
        if (timeLeft() <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready{output.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(timeLeft(), 1000)));
        if (polled < 0 && errno != EINTR) break;
        if (polled <= 0) continue;
        const ssize_t n = ::read(output.get(), chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the reader is done (or the pipe failed)
        // Tested before the append, so text stays within the limit: with a limit of 100, 90 bytes
        // held and 20 more read, the loop stops with 90.
        if (text.size() + static_cast<std::size_t>(n) > limits.textBytes) {
            tooMuchText = true;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    // With the reading end gone, a reader that still writes gets an error or SIGPIPE instead of
    // blocking on a full pipe.
    output.Close();
    // A reader that closed its output but goes on running is stopped at the deadline too.
    int status = 0;
    for (bool killed = false;;) {
        if (!killed && (timedOut || tooMuchText || timeLeft() <= 0)) {
            // A kill for too much text keeps that reason; any other kill here counts as the
            // deadline, also when the first loop ended normally.
            timedOut = timedOut || !tooMuchText;
            ::kill(child, SIGKILL);
            killed = true;
        }
        // Before the kill the wait only looks, once a millisecond, so that the deadline is still
        // checked; after it the wait can block, since SIGKILL cannot be caught.
        const pid_t ended = ::waitpid(child, &status, killed ? 0 : WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) return Text::Failure("The PDF reader was lost: " + Reason(errno) + ".");
        if (ended == 0) ::usleep(1000);
    }
    return Outcome(status, timedOut, tooMuchText, std::move(text), path, limits);
}

}  // namespace app
