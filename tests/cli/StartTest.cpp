// What the program does at its start with the archive it finds: each case through the command
// line in this process (the session the window would show, headless) and through the real
// program in a child process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "session/Session.h"
#include "archive/DrawArchive.h"
#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using archive::testing::AddedBlock;
using archive::testing::Contains;
using archive::testing::FilesIn;
using archive::testing::Snapshot;
using archive::testing::TempFolderTest;
using sortilex_test::ChildRun;
using sortilex_test::kUnprivilegedUser;

// Data Entry: the next draw, 1 2 3 4 5 6 (the first column of the grid), saved.
const char* const kEnterADraw =
    "press 1006\npress 1022\npress 1020\n"
    "click 59 158\nclick 59 197\nclick 59 236\nclick 59 275\nclick 59 314\nclick 59 353\n"
    "press 1000\n";

struct StartCase {
    const char* name;
    void (*prepare)(const fs::path& dataDir);
    bool unprivileged;   // the case needs permissions to hold
    int exitCode;
    const char* says;    // on standard error, and in the message box where the program goes on
    bool keptAsItIs;     // archive.bin byte for byte as it was
    bool setAside;       // the original kept as archive.bin.damaged-*
    int savedDraws;      // the draws in archive.bin once a draw is entered; 0: the save is refused
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

void PutAdded(const fs::path& d) {
    TempFolderTest::WriteBytes(d / "archive.bin", AddedBlock());
}

const StartCase kStarts[] = {
    {"unreadable archive", [](const fs::path& d) { PutAdded(d); ::chmod((d / "archive.bin").c_str(), 0); }, true, 1,
     "it cannot be opened: Permission denied. The file is left as it is", true, false, 0},
    {"a folder as the archive", [](const fs::path& d) { fs::create_directories(d / "archive.bin" / "inside"); }, false, 1,
     "it is not a regular file", false, false, 0},
    {"damaged archive",
     [](const fs::path& d) { TempFolderTest::WriteBytes(d / "archive.bin", std::vector<std::uint8_t>(100, 7)); },
     false, 0, "is damaged and cannot be used", false, true, 454},
    {"a built-in row changed",
     [](const fs::path& d) {
         std::vector<std::uint8_t> block = AddedBlock();
         block[1254 + 6 * 10 + 3] = 14;
         TempFolderTest::WriteBytes(d / "archive.bin", block);
     },
     false, 0, "needed mending", false, true, 455},
    {"lock file of mode 0444",
     [](const fs::path& d) {
         PutAdded(d);
         TempFolderTest::WriteBytes(d / "sortilex.lock", {});
         ::chmod((d / "sortilex.lock").c_str(), 0444);
     },
     true, 0, "Sortilex runs read-only, as the lock file", true, false, 0},
    {"read-only folder",
     [](const fs::path& d) {
         PutAdded(d);
         ::chmod(d.c_str(), 0555);
     },
     true, 0, "Sortilex runs read-only, as the lock file", true, false, 0},
};

class StartTest : public TempFolderTest, public testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ::chmod(root().c_str(), 0755);
        fs::create_directories(work());
        Prepare();
    }
    void TearDown() override {
        ::chmod(dataDir().c_str(), 0755);
        TempFolderTest::TearDown();
    }
    fs::path dataDir() const { return root() / "data"; }
    fs::path work() const { return root() / "work"; }

    void Prepare() {
        fs::create_directories(dataDir());
        for (const fs::path& p : {dataDir(), work()}) {
            if (GetParam().unprivileged && ::geteuid() == 0) {
                ASSERT_EQ(::chown(p.c_str(), kUnprivilegedUser, kUnprivilegedUser), 0);
            }
        }
        GetParam().prepare(dataDir());
        if (GetParam().unprivileged && ::geteuid() == 0) {
            for (const auto& entry : fs::directory_iterator(dataDir())) {
                ASSERT_EQ(::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedUser), 0);
            }
        }
        before_ = ArchiveBytes();
    }
    std::vector<std::uint8_t> ArchiveBytes() const {
        const fs::path archive = dataDir() / "archive.bin";
        return fs::is_regular_file(archive) ? ReadBytes(archive) : std::vector<std::uint8_t>{};
    }
    std::vector<std::string> Args() const { return {"--headless", "--data-dir", dataDir().string(), "--clock", "12:00:00.00"}; }
    // The message box at the start, then a draw entered, then what happened to it.
    std::string Script() const { return std::string("dialog\nok\n") + kEnterADraw + (GetParam().savedDraws != 0 ? "state\n" : "dialog\n"); }

    // What every run of the case must show.
    void ExpectSoundOutcome(int exitCode, const std::string& out, const std::string& err) {
        const StartCase& c = GetParam();
        EXPECT_EQ(exitCode, c.exitCode) << err;
        EXPECT_TRUE(Contains(err, c.says)) << err;
        if (c.exitCode != 0) {
            EXPECT_EQ(out, "");  // nothing runs on an archive that cannot be used
        } else {
            EXPECT_TRUE(out.starts_with("\"Sortilex\"\n\"")) << out;
            EXPECT_TRUE(Contains(out.substr(0, out.find("\"Enter")), c.says)) << out;
            if (c.savedDraws != 0) {
                EXPECT_TRUE(Contains(out, "archiveDrawCount=" + std::to_string(c.savedDraws))) << out;
            } else {
                // The refusal in its message box, the entry still on the screen behind it.
                EXPECT_TRUE(Contains(out, "was not saved")) << out;
                EXPECT_TRUE(Contains(out, "runs read-only")) << out;
            }
        }
        const std::vector<std::string> files = FilesIn(dataDir());
        EXPECT_EQ(std::count_if(files.begin(), files.end(),
                                [](const std::string& f) { return f.starts_with("archive.bin.damaged-"); }),
                  c.setAside ? 1 : 0);
        EXPECT_EQ(std::count_if(files.begin(), files.end(),
                                [](const std::string& f) { return f.starts_with("archive.bin.tmp-"); }),
                  0);
        if (c.keptAsItIs) {
            EXPECT_EQ(ArchiveBytes(), before_);
        }
        if (c.savedDraws != 0) {
            EXPECT_EQ(archive::DrawArchive::FromBlock(ArchiveBytes())->archiveDrawCount(), c.savedDraws);
        }
    }

private:
    std::vector<std::uint8_t> before_;
};

TEST_P(StartTest, InThisProcess) {
    const auto run = GetParam().unprivileged ? sortilex_test::SortilexUnprivileged(Args(), Script(), work())
                                             : testing_support::Sortilex(Args(), Script());
    ExpectSoundOutcome(run.exitCode, run.out, run.err);
}

TEST_P(StartTest, TheRealProgram) {
    ChildRun child;
    child.args = Args();
    child.input = Script();
    child.unprivileged = GetParam().unprivileged;
    const auto run = sortilex_test::RunChild(child, work());
    ExpectSoundOutcome(run.exitCode, run.out, run.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartTest, testing::ValuesIn(kStarts), archive::testing::CaseName<StartCase>);

}  // namespace

namespace {

// The window's start on an archive it cannot use: the message box, and the end once it is closed.
TEST(UnusableStartTest, TheSessionShowsWhyThenEnds) {
    app::Session::Start start;
    start.notice = "Sortilex cannot use the archive file";
    start.endWithNotice = true;
    app::Session session(archive::DrawArchive::Shipped(), nullptr, start);
    ASSERT_TRUE(session.desktop().HasDialog());
    EXPECT_FALSE(session.Ended());
    session.Step({platform::InputEvent::Kind::Key, {}, {platform::Key::Return}});
    EXPECT_TRUE(session.Ended());
}

}  // namespace
