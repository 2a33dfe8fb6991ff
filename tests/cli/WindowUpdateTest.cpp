// The window's "Update from the Lottery...": `sortilex update` run as a child process under the
// window's lock, against a server on 127.0.0.1 (tests/update/serve.py); the sources it updates
// from set with `game set`; and the whole window's path in a headless run of the real program.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "cli/WindowUpdate.h"
#include "session/Opening.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"
#include "tests/update/TestServers.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using testing_support::Outcome;
using testing_support::Sortilex;

const fs::path kProgram = SORTILEX_BINARY_DIR "/app/sortilex";

// Reads the whole file unchanged, for comparing files byte for byte; a file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prepares one record in two places, on the server and as a local file, so that the update and the
// import start from the same bytes.
class WindowUpdateTest : public archive::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        servers_ = std::make_unique<update_test::TestServers>(root() / "servers");
        fs::create_directories(servers_->Files());
        const std::string text = fixtures::RecordText(fixtures::FullRecord());
        std::ofstream(servers_->Files() / "record.txt", std::ios::binary) << text;
        std::ofstream(servers_->Files() / "record.txt.etag") << "\"v1\"";
        std::ofstream(root() / "record.txt", std::ios::binary) << text;
        // Every Florida game from the test's server, none from the lottery's.
        for (const char* game : {"florida-lotto-6-49", "florida-lotto", "florida-lotto-double-play"}) {
            const Outcome set = Sortilex({"game", "set", game, "--source", Url(), "--data-dir", Data().string()});
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on
            // with a game whose source was not set.
            ASSERT_EQ(set.exitCode, 0) << set.err;
        }
    }
    void TearDown() override { servers_.reset(); }
    fs::path Data() const { return root() / "data"; }
    std::string Url() const { return servers_->Url("http", "/etag/record.txt"); }
    // What import prints and writes for the same record in a folder of its own.
    Outcome Imported() const {
        // Works in by-import and leaves Data() alone, so a test can call it before the update
        // without affecting it.
        return Sortilex({"import", (root() / "record.txt").string(), "--data-dir", (root() / "by-import").string()});
    }

private:
    std::unique_ptr<update_test::TestServers> servers_;
};

TEST_F(WindowUpdateTest, TheChildUpdatesUnderTheLockTheWindowHandsIt) {
    const Outcome imported = Imported();
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // This process plays the window: the store stays in this variable to the end of the test, and
    // its lock descriptor is what the child is given.
    base::Result<std::optional<archive::ArchiveStore>> locked = app::LockedStore(Data());
    ASSERT_TRUE(locked.Ok() && locked->has_value());
    std::vector<std::string> progress;
    const app::UpdateRun run = app::RunUpdateChild(kProgram, Data(), (*locked)->LockDescriptor(),
                                                   [&progress](const std::string& line) { progress.push_back(line); });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, imported.out);
    ASSERT_FALSE(progress.empty());
    // Progress arrives through the callback, while run.out above equals the import's output
    // exactly, so the two do not mix.
    for (const std::string& line : progress) EXPECT_THAT(line, ::testing::StartsWith("Downloading ")) << line;
    // Files are compared singly, not the whole folders, because Data() also holds the sources set
    // in SetUp, which by-import lacks.
    EXPECT_EQ(Bytes(Data() / "archive.bin"), Bytes(root() / "by-import" / "archive.bin"));
    EXPECT_EQ(Bytes(Data() / "florida-lotto.draws"), Bytes(root() / "by-import" / "florida-lotto.draws"));
    // The window still holds the folder: another copy is kept out.
    const Outcome other = Sortilex({"import", (root() / "record.txt").string(), "--data-dir", Data().string()});
    // The child has ended by now. It shared the window's lock, and its exit must not have released
    // it.
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_THAT(other.err, HasSubstr("Sortilex is running on"));
}

TEST_F(WindowUpdateTest, WithoutTheLockTheChildIsKeptOut) {
    base::Result<std::optional<archive::ArchiveStore>> locked = app::LockedStore(Data());
    ASSERT_TRUE(locked.Ok() && locked->has_value());
    // The descriptor -1 hands over no lock, so the child meets the folder as any other copy would
    // and finds it held by this process. The null callback asks for no progress lines.
    const app::UpdateRun run = app::RunUpdateChild(kProgram, Data(), -1, nullptr);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Sortilex is running on " + Data().string() + "; close it before updating"));
    EXPECT_FALSE(fs::exists(Data() / "archive.bin"));
}

// The real program, headless, as the window runs it: the menu item, the box of the result, the
// draws shown at once and saved.
TEST_F(WindowUpdateTest, TheMenuItemUpdatesAndShowsTheNewDraws) {
    const Outcome imported = Imported();
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const fs::path script = root() / "update.script";
    // One command a line: choose the menu item, print the open box, close it with OK, print the
    // state.
    std::ofstream(script) << "menu UpdateFromLottery\ndialog\nok\nstate\n";
    // Error output joins the same pipe, so it appears in the failure message if the program exits
    // with an error.
    const std::string command = kProgram.string() + " --headless --script " + script.string() + " --data-dir " +
                                Data().string() + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads until the program closes its end, before pclose waits for it; a program blocked on a
    // full pipe would never exit.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << out;
    // The box's text is printed in quotes with no newline at its end, unlike the import's output,
    // so trailing newlines are cut before the two are compared. Newlines between lines stay.
    std::string summary = imported.out;
    while (!summary.empty() && summary.back() == '\n') summary.pop_back();
    // Only the start is compared, because the output of "state" follows the box.
    EXPECT_THAT(out, ::testing::StartsWith("\"Update from the Lottery\"\n\"" + summary + "\"\n")) << out;
    EXPECT_EQ(Bytes(Data() / "archive.bin"), Bytes(root() / "by-import" / "archive.bin"));
}

TEST(GameSourceTest, AnAddressThatIsNoRecordsIsRefusedAndNothingKept) {
    // There is no fixture here, as no server is needed; the process id keeps runs at the same time
    // in separate folders.
    const fs::path data = fs::temp_directory_path() / ("sortilex-source-" + std::to_string(::getpid()));
    // In order: a scheme that is not accepted, no scheme, an empty host, and a space inside the
    // host.
    for (const std::string url : {"ftp://example.org/l6.pdf", "example.org/l6.pdf", "https:///l6.pdf",
                                  "https://exa mple.org/l6.pdf"}) {
        const Outcome set = Sortilex({"game", "set", "florida-lotto", "--source", url, "--data-dir", data.string()});
        EXPECT_EQ(set.exitCode, 2) << url;
        EXPECT_THAT(set.err, ::testing::StartsWith("sortilex: the source '" + url + "' ")) << set.err;
        EXPECT_THAT(set.err, HasSubstr("https://")) << set.err;
    }
    // The address is well formed this time, so the refusal can only be about the game.
    const Outcome unknown = Sortilex({"game", "set", "powerball", "--source", "https://example.org/p.csv",
                                      "--data-dir", data.string()});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, "sortilex: there is no game 'powerball'; the games are florida-lotto-6-49, florida-lotto, "
                           "florida-lotto-double-play (nothing was changed)\n");
    EXPECT_FALSE(fs::exists(data / "sources.conf"));
    // Also fine if the refused commands never made the folder: remove_all then removes nothing and
    // reports no error.
    fs::remove_all(data);
}

}  // namespace
