// The launcher of the PDF reader, run with stand-in children that try what a reader upset by a
// hostile PDF might: each limit of the child holds.
#include "services/PdfText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "services/ReaderConfinement.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

app::PdfTextLimits Limits(double wallSeconds = 20) {
    app::PdfTextLimits limits;
    limits.cpuSeconds = 10;
    limits.wallSeconds = wallSeconds;
    return limits;
}

base::Result<std::string> RunReader(const std::vector<std::string>& command, const app::PdfTextLimits& limits = Limits()) {
    return app::PdfPagesText(command, "%PDF-1.4\n", limits);
}

// The shell closes its output at once, so the end of output comes long before the child ends. A
// launcher that kept its deadline only while reading would wait out the 8 seconds and report no
// timeout.
TEST(PdfReaderLauncherTest, TheDeadlineHoldsOnceTheChildHasClosedItsOutput) {
    const base::Result<std::string> text = RunReader({"/bin/sh", "-c", "exec >&-; sleep 8"}, Limits(0.3));
    ASSERT_FALSE(text);
    // The limit of 0.3 seconds appears in the message as a whole number, 0.
    EXPECT_NE(text.Error().find("took longer than 0 seconds; it was stopped."), std::string::npos) << text.Error();
}

TEST(PdfReaderLauncherTest, NoDescriptorOfTheProgramsReachesTheChild) {
    // Open without close-on-exec, as a library might leave one.
    const int open = ::open("/dev/null", O_RDONLY);
    // Below 3 it would be one of the numbers the child is expected to have.
    ASSERT_GE(open, 3);
    const std::string fd = "/proc/self/fd/" + std::to_string(open);
    // The last probe fails when the descriptor is absent; the closing true keeps that from
    // becoming the shell's exit status.
    const base::Result<std::string> text =
        RunReader({"/bin/sh", "-c", "for n in 0 1 2 " + std::to_string(open) + "; do [ -e /proc/self/fd/$n ] && echo $n; done; true"});
    ::close(open);
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(*text, "0\n1\n2\n");  // its input, its output and its errors only
}

TEST(PdfReaderLauncherTest, TheChildsEnvironmentIsEmpty) {
    ::setenv("SORTILEX_TEST_SECRET", "not for the reader", 1);
    // The variable set above makes sure there is something to inherit; env would print it.
    const base::Result<std::string> text = RunReader({"/usr/bin/env"});
    ::unsetenv("SORTILEX_TEST_SECRET");
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(*text, "");
}

TEST(PdfReaderLauncherTest, TheChildMayWriteNoFile) {
    // Its standard input is a file in memory: writing to it meets the file-size limit of 0 bytes,
    // whatever else confines the child.
    const base::Result<std::string> text = RunReader({"/bin/sh", "-c", "printf x >> /proc/self/fd/0; echo written"});
    // printf is built into the shell, so the signal for passing the limit ends the shell itself
    // and echo is not reached.
    ASSERT_FALSE(text) << *text;
    EXPECT_NE(text.Error().find("File size limit exceeded"), std::string::npos) << text.Error();
}

TEST(PdfReaderConfinementTest, TheChildCanRemoveRenameOrMakeNothing) {
    if (!app::ReaderConfinement::FileSystemConfined() && !app::ReaderConfinement::SystemCallsConfined())
        GTEST_SKIP() << "this kernel offers neither Landlock nor seccomp";
    const fs::path root = testing_support::MakeTempFolder("sortilex-confined");
    const fs::path victim = root / "victim", moved = root / "moved", made = root / "made";
    std::ofstream(victim) << "kept";
    // What a run returns is ignored: a refused command may fail in its own way, and the files left
    // behind are what counts.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"/bin/rm", "-f", victim.string()},
             {"/bin/mv", victim.string(), moved.string()},
             {"/bin/sh", "-c", ": > " + made.string()},
             {"/bin/mkdir", made.string()}}) {
        SCOPED_TRACE(command[0]);
        (void)RunReader(command);
        EXPECT_TRUE(fs::exists(victim));
        EXPECT_FALSE(fs::exists(moved));
        EXPECT_FALSE(fs::exists(made));
    }
    fs::remove_all(root);
}

TEST(PdfReaderConfinementSocketTest, TheChildCanMakeNoSocket) {
    if (!app::ReaderConfinement::SystemCallsConfined()) GTEST_SKIP() << "this kernel offers no seccomp";
    // Python raises PermissionError when the call is refused with EPERM or EACCES; any other error
    // ends the script with a traceback and without "refused".
    const base::Result<std::string> text =
        RunReader({SORTILEX_PYTHON3, "-c", "import socket, sys\ntry:\n socket.socket(socket.AF_UNIX)\nexcept PermissionError:\n "
                                     "print('refused')\n sys.exit(0)\nprint('made')"});
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(*text, "refused\n");
}

}  // namespace
