#include "archive/ArchiveStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/archive/ArchiveFixtures.h"

namespace archive {
namespace {

namespace fs = std::filesystem;

// Runs body in a child process and returns its exit code (-1 when it did not exit normally).
int RunInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ArchiveStoreTest : public testing::TempFolderTest {
protected:
    fs::path dataDir() const { return root() / "data"; }
    fs::path archivePath() const { return dataDir() / "archive.bin"; }
};

TEST_F(ArchiveStoreTest, LoadWithoutAFileGivesTheShippedHistoryAndMakesNothing) {
    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.archive, DrawArchive::Shipped());
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(ArchiveStoreTest, ShippedHistoryIsWrittenAs3972BytesIdenticalToItsBlock) {
    const base::Status saved = ArchiveStore(dataDir()).Save(DrawArchive::Shipped());
    ASSERT_TRUE(saved) << saved.Error();
    const std::vector<std::uint8_t> bytes = ReadBytes(archivePath());
    EXPECT_EQ(bytes.size(), 3972u);
    EXPECT_EQ(bytes, DrawArchive::Shipped().ToBlock());
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
}

TEST_F(ArchiveStoreTest, ChangedAndAddedDrawsAreThereAfterLoadingAgain) {
    const Draw changedDraw = {4, 8, 15, 16, 23, 42};
    const Draw nextDraw = {7, 11, 19, 28, 33, 46};
    const DrawArchive changed = WithChangedDraw(DrawArchive::Shipped(), 100, 453 - 209 + 100, changedDraw);
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(changed));
    ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    ASSERT_FALSE(loaded.problem) << *loaded.problem;
    EXPECT_EQ(loaded.archive, changed);
    EXPECT_EQ(loaded.archive.FourYearRow(100), changedDraw);
    EXPECT_EQ(loaded.archive.ArchiveRow(344), changedDraw);

    const base::Result<DrawArchive> added = WithNextDraw(loaded.archive, nextDraw);
    ASSERT_TRUE(added);
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(*added));
    loaded = ArchiveStore(dataDir()).Load();
    ASSERT_FALSE(loaded.problem) << *loaded.problem;
    EXPECT_EQ(loaded.archive.ComputeDrawTotal(), 454);
    EXPECT_EQ(loaded.archive.FourYearRow(208), nextDraw);
    EXPECT_EQ(loaded.archive.FourYearRow(99), changedDraw);
}

// A damaged archive.bin and a word its report must contain.
struct Damage {
    const char* name;
    std::vector<std::uint8_t> (*bytes)();
    const char* says;
};

std::vector<std::uint8_t> ShippedBlock() { return DrawArchive::Shipped().ToBlock(); }

const Damage kDamages[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; }, "0 bytes"},
    {"truncated", [] { auto b = ShippedBlock(); b.resize(3001); return b; }, "cut short"},
    {"oversized", [] { auto b = ShippedBlock(); b.resize(300000, 1); return b; }, "300000 bytes long, more than"},
    {"inconsistent ring", [] { auto b = ShippedBlock(); std::swap(b[6 * 37], b[6 * 40]); return b; }, "Ring slot"},
    {"bad numbers", [] { auto b = ShippedBlock(); b[1254 + 6 * 200] = 77; return b; }, "draw 201"},
    {"text", [] { const std::string t = "1988-05-07 15 17 30 42 44 49\n"; return std::vector<std::uint8_t>(t.begin(), t.end()); }, "bytes long"},
};

class DamagedFileTest : public ArchiveStoreTest, public ::testing::WithParamInterface<Damage> {};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

TEST_P(DamagedFileTest, IsRenamedAsideAndReportedAndTheShippedHistoryUsed) {
    fs::create_directories(dataDir());
    const std::vector<std::uint8_t> bytes = GetParam().bytes();
    WriteBytes(archivePath(), bytes);

    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    EXPECT_EQ(loaded.archive, DrawArchive::Shipped());
    ASSERT_TRUE(loaded.problem);
    EXPECT_TRUE(Contains(*loaded.problem, GetParam().says)) << *loaded.problem;

    const std::vector<std::string> files = FilesIn(dataDir());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("archive.bin.damaged-")) << files[0];
    EXPECT_EQ(files[0].size(), std::string("archive.bin.damaged-YYYYMMDD-HHMMSS").size()) << files[0];
    EXPECT_TRUE(Contains(*loaded.problem, (dataDir() / files[0]).string())) << *loaded.problem;
    EXPECT_EQ(ReadBytes(dataDir() / files[0]), bytes);

    // Saving afterwards writes a new archive.bin and leaves the damaged one alone.
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(loaded.archive));
    EXPECT_EQ(ReadBytes(dataDir() / files[0]), bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(ArchiveStoreTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    fs::create_directories(archivePath() / "inside");
    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_TRUE(Contains(*loaded.problem, "not a regular file")) << *loaded.problem;
    EXPECT_FALSE(fs::exists(archivePath()));
}

TEST_F(ArchiveStoreTest, DamagedFilesInTheSameSecondKeepTheirOwnNames) {
    fs::create_directories(dataDir());
    for (std::uint8_t i = 1; i <= 3; ++i) {
        WriteBytes(archivePath(), {i});
        EXPECT_TRUE(ArchiveStore(dataDir()).Load().problem);
    }
    const std::vector<std::string> files = FilesIn(dataDir());
    ASSERT_EQ(files.size(), 3u);
    std::vector<std::uint8_t> kept;
    for (const std::string& file : files) {
        const std::vector<std::uint8_t> bytes = ReadBytes(dataDir() / file);
        ASSERT_EQ(bytes.size(), 1u);
        kept.push_back(bytes[0]);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ArchiveStoreTest, SaveNeverReplacesAFileThatIsNotAValidArchive) {
    fs::create_directories(dataDir());
    const std::vector<std::uint8_t> damaged = {1, 2, 3, 4, 5};
    WriteBytes(archivePath(), damaged);
    const base::Status saved = ArchiveStore(dataDir()).Save(DrawArchive::Shipped());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "kept")) << saved.Error();
    EXPECT_EQ(ReadBytes(archivePath()), damaged);
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
}

TEST_F(ArchiveStoreTest, ADamagedFileThatCannotBeRenamedStaysAndIsNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
    fs::create_directories(dataDir());
    const std::vector<std::uint8_t> damaged = {9, 9, 9};
    WriteBytes(archivePath(), damaged);
    ::chmod(dataDir().c_str(), 0555);
    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    ASSERT_TRUE(loaded.problem);
    EXPECT_TRUE(Contains(*loaded.problem, "could not be renamed")) << *loaded.problem;
    ::chmod(dataDir().c_str(), 0755);
    EXPECT_FALSE(ArchiveStore(dataDir()).Save(DrawArchive::Shipped()));
    EXPECT_EQ(ReadBytes(archivePath()), damaged);
}

TEST_F(ArchiveStoreTest, SaveIntoAFolderThatCannotBeMadeFailsWithTheReason) {
    WriteBytes(root() / "plain-file", {1});
    const fs::path unusable = root() / "plain-file" / "sortilex";
    const base::Status saved = ArchiveStore(unusable).Save(DrawArchive::Shipped());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "Not a directory")) << saved.Error();
    EXPECT_EQ(ReadBytes(root() / "plain-file"), std::vector<std::uint8_t>{1});
}

TEST_F(ArchiveStoreTest, SaveThatRunsOutOfRoomLeavesTheOldArchiveAndNoTemporaryFile) {
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(DrawArchive::Shipped()));
    const DrawArchive bigger = *WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 5, 6});
    // A file size limit below the new block's 3978 bytes fails the write part-way, as a full disk does.
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3000, 3000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const base::Status saved = ArchiveStore(dataDir()).Save(bigger);
        if (saved) return 1;
        return Contains(saved.Error(), "File too large") ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(archivePath()), DrawArchive::Shipped().ToBlock());
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
}

TEST_F(ArchiveStoreTest, KillingASaveAtAnyMomentLeavesTheOldOrTheNewArchiveWhole) {
    const DrawArchive first = DrawArchive::Shipped();
    const DrawArchive second = *WithNextDraw(WithChangedDraw(first, 5, 453 - 209 + 5, {1, 2, 3, 4, 5, 6}), {7, 8, 9, 10, 11, 12});
    const ArchiveStore store(dataDir());
    ASSERT_TRUE(store.Save(first));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int kills = 0;
    bool sawFirst = false;
    bool sawSecond = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;) {
                (void)store.Save(second);
                (void)store.Save(first);
            }
        }
        // Mostly within a save or two; now and then long enough for several to finish.
        ::usleep(static_cast<useconds_t>(kills % 10 == 9 ? 50000 : delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ++kills;
        const ArchiveStore::Loaded loaded = store.Load();
        ASSERT_FALSE(loaded.problem) << "after kill " << kills << ": " << *loaded.problem;
        ASSERT_TRUE(loaded.archive == first || loaded.archive == second) << "after kill " << kills;
        (loaded.archive == second ? sawSecond : sawFirst) = true;
    }
    EXPECT_GT(kills, 20);
    // Kills landed both before and after the rename of some save.
    EXPECT_TRUE(sawFirst);
    EXPECT_TRUE(sawSecond);
}

TEST(DefaultDataDirTest, UsesAnAbsoluteXdgDataHomeElseHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), fs::path("/data/xdg/sortilex"));
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), fs::path("/home/someone/.local/share/sortilex"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), fs::path("/home/someone/.local/share/sortilex"));

    if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
}

class InstanceLockTest : public testing::TempFolderTest {};

TEST_F(InstanceLockTest, ASecondProcessCannotTakeTheLockUntilItIsReleased) {
    const fs::path dir = root() / "new-folder";
    const auto otherProcessGetsIt = [&] {
        return RunInChild([&] {
            const auto lock = InstanceLock::Acquire(dir);
            if (!lock) return 2;
            return lock->has_value() ? 1 : 0;
        });
    };
    {
        auto lock = InstanceLock::Acquire(dir);
        ASSERT_TRUE(lock) << lock.Error();
        ASSERT_TRUE(lock->has_value());
        EXPECT_TRUE(fs::exists(dir / "sortilex.lock"));
        EXPECT_EQ(otherProcessGetsIt(), 0);
    }
    EXPECT_EQ(otherProcessGetsIt(), 1);
}

TEST_F(InstanceLockTest, TheLockOfAKilledProcessIsFreeAgain) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto lock = InstanceLock::Acquire(root());
        const char held = (lock && lock->has_value()) ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(InstanceLock::Acquire(root())->has_value());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(InstanceLock::Acquire(root())->has_value());
}

TEST_F(InstanceLockTest, AFolderThatCannotBeMadeIsAFailure) {
    WriteBytes(root() / "plain-file", {1});
    const auto lock = InstanceLock::Acquire(root() / "plain-file" / "sortilex");
    ASSERT_FALSE(lock);
    EXPECT_TRUE(Contains(lock.Error(), "plain-file")) << lock.Error();
}

}  // namespace
}  // namespace archive
