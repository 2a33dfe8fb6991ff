// Two copies of the real program on one data folder, the lock deleted between their starts (as
// by someone who thought it stale): the copy whose lock is gone saves nothing and says so, its
// entry stays on the screen, and the other copy's saved draw is in the archive. Nothing is lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/DrawArchive.h"
#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using archive::testing::Contains;
using archive::testing::TempFolderTest;

// A headless copy driven a line at a time through its standard input.
class RunningCopy {
public:
    RunningCopy(const fs::path& dataDir, const fs::path& errFile) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::close_range(3, ~0U, 0);
            const std::string binary = sortilex_test::SortilexBinary().string(), dir = dataDir.string();
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", dir.c_str(), "--clock", "12:00:00.00",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toCopy_ = in[1];
        fromCopy_ = out[0];
    }
    ~RunningCopy() { End(); }

    void Send(const std::string& lines) { ASSERT_EQ(::write(toCopy_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size())); }
    // The next line the copy prints; empty once it has ended or after 30 seconds of silence.
    std::string ReadLine() {
        for (;;) {
            if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            pollfd ready{fromCopy_, POLLIN, 0};
            char buffer[4096];
            if (::poll(&ready, 1, 30000) != 1) return {};
            const ssize_t n = ::read(fromCopy_, buffer, sizeof buffer);
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Ends the script; the exit code.
    int End() {
        if (pid_ <= 0) return exitCode_;
        ::close(toCopy_);
        while (!ReadLine().empty()) {
        }
        ::close(fromCopy_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int toCopy_ = -1;
    int fromCopy_ = -1;
    int exitCode_ = -1;
    std::string pending_;
};

// Data Entry: the next draw, the six numbers of a column of the grid, saved.
std::string EnterColumn(int column) {
    std::string lines = "press 1006\npress 1022\npress 1020\n";
    for (int r = 0; r < 6; ++r) lines += "click " + std::to_string(59 + 41 * column) + " " + std::to_string(158 + 39 * r) + "\n";
    return lines + "press 1000\n";
}

class TwoCopiesTest : public TempFolderTest {
protected:
    fs::path dataDir() const { return root() / "data"; }
};

TEST_F(TwoCopiesTest, TheCopyWhoseLockWasDeletedSavesNothingAndKeepsItsEntry) {
    RunningCopy first(dataDir(), root() / "first-err");
    first.Send("state\n");
    ASSERT_TRUE(first.ReadLine().starts_with("activeView=0 "));

    fs::remove(dataDir() / "sortilex.lock");
    RunningCopy second(dataDir(), root() / "second-err");
    second.Send("state\n");
    ASSERT_TRUE(second.ReadLine().starts_with("activeView=0 ")) << sortilex_test::ReadText(root() / "second-err");

    // The second copy holds the lock now: its draw (1 to 6) is saved.
    second.Send(EnterColumn(0) + "state\n");
    const std::string secondState = second.ReadLine();
    EXPECT_TRUE(Contains(secondState, "archiveDrawCount=454")) << secondState;

    // The first copy's draw (8 to 13) is refused, told in a message box, and still entered.
    first.Send(EnterColumn(1) + "dialog\nok\nstate\n");
    std::string told;
    std::string firstState = first.ReadLine();
    for (; !firstState.empty() && !firstState.starts_with("activeView="); firstState = first.ReadLine())
        told += firstState + "\n";
    EXPECT_TRUE(Contains(told, "was not saved")) << told;
    EXPECT_TRUE(Contains(told, "another program changed the data folder")) << told;
    EXPECT_TRUE(Contains(told, "sortilex.lock")) << told;
    EXPECT_TRUE(firstState.starts_with("activeView=13 ")) << firstState;  // Data Entry, the numbers in it
    EXPECT_TRUE(Contains(firstState, "archiveDrawCount=453")) << firstState;

    EXPECT_EQ(first.End(), 0);
    EXPECT_EQ(second.End(), 0);
    const base::Result<archive::DrawArchive> saved =
        archive::DrawArchive::FromBlock(TempFolderTest::ReadBytes(dataDir() / "archive.bin"));
    ASSERT_TRUE(saved) << saved.Error();
    EXPECT_EQ(saved->archiveDrawCount(), 454);
    EXPECT_EQ(saved->ArchiveRow(453), (archive::Draw{1, 2, 3, 4, 5, 6}));
}

}  // namespace
