/*
 * Runs the instance lock and the archive store against real files and real processes in a
 * temporary folder. Each store is built the same way: take the folder's lock, move it into the
 * store, load, then save, because a save is judged against what the load found. Tests step in
 * between those calls by deleting, replacing or re-permissioning files, then compare a snapshot of
 * the folder before and after to show that a refusal wrote nothing. Work that needs a second
 * process or an unprivileged user runs in a forked child, which reports through a pipe and its
 * exit code, since a failed assertion there would not reach the parent's results.
 */
#include "archive/ArchiveStore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/archive/StoreFixtures.h"

namespace archive {
namespace {

namespace fs = std::filesystem;
using namespace archive::testing;
using State = ArchiveStore::State;

// ---- Another program in the data folder ----

// What another program does to the folder between this copy's load and its save.
struct Intrusion {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // folder as their argument.
    void (*act)(const fs::path& dataDir);
    const char* says;  // empty: the save goes through
};

// The first four cases must stop the save, each with its own wording. The backup case swaps the
// 454 draws that were loaded for the shipped 453, so a blind save would overwrite contents this
// copy never read. The last case leaves equal bytes and must pass, so a newer write time alone may
// not count as a change.
const Intrusion kIntrusions[] = {
    {"lock deleted", [](const fs::path& d) { fs::remove(d / "sortilex.lock"); }, "sortilex.lock was deleted"},
    {"lock replaced",
     [](const fs::path& d) {
         // Both files exist until the rename, so the one that ends up under the lock's name is
         // certainly a different file, and the name is never missing in between. A check for mere
         // existence would not notice.
         TempFolderTest::WriteBytes(d / "new.lock", {});
         fs::rename(d / "new.lock", d / "sortilex.lock");
     },
     "sortilex.lock was replaced by another file"},
    {"backup copied in",
     [](const fs::path& d) { TempFolderTest::WriteBytes(d / "archive.bin", DrawArchive::Shipped().ToBlock()); },
     "archive.bin was changed or replaced"},
    {"archive deleted", [](const fs::path& d) { fs::remove(d / "archive.bin"); }, "archive.bin was deleted"},
    {"same bytes written again",
     [](const fs::path& d) { TempFolderTest::WriteBytes(d / "archive.bin", AddedBlock()); }, ""},
};

class IntrusionTest : public ArchiveStoreTest, public ::testing::WithParamInterface<Intrusion> {};

TEST_P(IntrusionTest, StopsTheSaveAndSaysWhatToDo) {
    PutArchive(AddedBlock());
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    ASSERT_EQ(store->Load().state, State::Read);
    // This has to come after the load, which is the state the save compares with, and before the
    // snapshot, so that the final comparison shows only what the save itself did.
    GetParam().act(dataDir());
    const std::map<std::string, std::string> before = Snapshot(dataDir());

    // One draw more than the loaded archive (455 against 454), so a save that went through is
    // visible in the file's bytes.
    const DrawArchive next = *WithNextDraw(WithOneAdded(), {1, 2, 3, 4, 5, 6});
    const auto saved = store->Save(next);
    // An empty text marks the case that is allowed to save. The new block must then be on disk,
    // and the refusal checks below do not apply.
    if (std::string(GetParam().says).empty()) {
        EXPECT_TRUE(saved) << saved.Error();
        EXPECT_EQ(ReadBytes(archivePath()), next.ToBlock());
        return;
    }
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "another program changed the data folder " + dataDir().string())) << saved.Error();
    EXPECT_TRUE(Contains(saved.Error(), GetParam().says)) << saved.Error();
    EXPECT_TRUE(Contains(saved.Error(), "restart Sortilex")) << saved.Error();
    EXPECT_EQ(Snapshot(dataDir()), before);
}

INSTANTIATE_TEST_SUITE_P(Intrusions, IntrusionTest, ::testing::ValuesIn(kIntrusions), CaseName<Intrusion>);

// With no archive.bin the load reports a fresh start. The save must still look again at the path:
// a file that appeared meanwhile holds an added draw that the shipped history lacks, and writing
// over it would lose that draw.
TEST_F(ArchiveStoreTest, AnArchivePutThereAfterTheLoadIsNotReplaced) {
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    ASSERT_EQ(store->Load().state, State::Fresh);
    WriteBytes(archivePath(), AddedBlock());
    const auto saved = store->Save(DrawArchive::Shipped());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "an archive.bin was put there")) << saved.Error();
    EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
}

// Two copies of the program, the second started after someone deleted the first one's lock.
TEST_F(ArchiveStoreTest, TwoCopiesWithTheLockDeletedBetweenThemLoseNoDraw) {
    PutArchive(AddedBlock());
    // Two pipes put the processes in a fixed order. The first copy reports on fromFirst that it
    // has loaded, then waits on toFirst until the second copy has finished saving.
    int toFirst[2];
    int fromFirst[2];
    ASSERT_EQ(::pipe(toFirst), 0);
    ASSERT_EQ(::pipe(fromFirst), 0);
    const DrawArchive secondCopysDraw = *WithNextDraw(WithOneAdded(), {3, 9, 14, 22, 37, 48});
    const pid_t first = ::fork();
    if (first == 0) {
        // The lock is taken after the fork, so it belongs to the first copy alone and the parent
        // has no share in it.
        base::Result<ArchiveStore> store = LockedStore(dataDir());
        const bool loaded = store && store->Load().state == State::Read;
        (void)!::write(fromFirst[1], loaded ? "y" : "n", 1);
        // Leaves without running destructors or exit handlers, which would otherwise act on the
        // test framework's state copied by the fork.
        if (!loaded) ::_exit(1);
        // Blocks until the parent writes its byte, which it does only after the second copy has
        // ended. This save is therefore the later one.
        char go = 0;
        (void)!::read(toFirst[0], &go, 1);
        // Both copies add a different draw to the same 454, so each would write its own draw 455.
        // Without a refusal the later save would silently erase the earlier one.
        const auto saved = store->Save(*WithNextDraw(WithOneAdded(), {2, 8, 19, 27, 33, 41}));
        const std::string text = saved ? "saved" : saved.Error();
        (void)!::write(fromFirst[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(fromFirst[1]);
    char ready = 0;
    // Waits until the first copy holds the lock and has loaded. Deleting the lock file any earlier
    // could let it create the file afresh, and the case would not arise.
    ASSERT_EQ(::read(fromFirst[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');

    // Removes only the name. The first copy's lock stays on the unlinked file, so the second copy
    // finds no lock file, makes a new one and gets a lock on it.
    fs::remove(dataDir() / "sortilex.lock");  // "it must be stale"
    // Exit codes tell the steps apart: 1 no lock, 2 archive not read, 3 save refused, 0 saved.
    const ChildOutcome second = RunInChild([&](std::string& text) {
        base::Result<ArchiveStore> store = LockedStore(dataDir());
        if (!store) return 1;
        if (store->Load().state != State::Read) return 2;
        const auto saved = store->Save(secondCopysDraw);
        text = saved ? "saved" : saved.Error();
        return saved ? 0 : 3;
    });
    EXPECT_EQ(second.exitCode, 0) << second.text;

    (void)!::write(toFirst[1], "g", 1);
    std::string firstSays;
    char buffer[1024];
    // Ends at end of file, which needs every write end closed. The parent closed its own before
    // forking the second copy, so only the first copy's exit is awaited.
    for (ssize_t n; (n = ::read(fromFirst[0], buffer, sizeof buffer)) > 0;) firstSays.append(buffer, static_cast<std::size_t>(n));
    ::waitpid(first, nullptr, 0);
    ::close(fromFirst[0]);
    ::close(toFirst[0]);
    ::close(toFirst[1]);

    EXPECT_TRUE(Contains(firstSays, "another program changed the data folder")) << firstSays;
    // Replaced, not deleted: by now the second copy has put a new lock file under the same name.
    EXPECT_TRUE(Contains(firstSays, "sortilex.lock was replaced by another file")) << firstSays;
    // The second copy's draw is in the archive; the first copy's is refused (and stays on its screen).
    EXPECT_EQ(ReadBytes(archivePath()), secondCopysDraw.ToBlock());
}

// ---- The instance lock ----

class InstanceLockTest : public ArchiveStoreTest {};

TEST_F(InstanceLockTest, ASecondProcessCannotTakeTheLockUntilItIsReleased) {
    const fs::path dir = root() / "new-folder";
    // Acquire has three outcomes, mapped here to exit codes: 2 for a failure, 0 for success with
    // an empty optional (another process holds the lock), 1 for a lock obtained. Checking the
    // result alone would take a held lock for one's own.
    const auto otherProcessGetsIt = [&] {
        return RunInChild([&](std::string&) {
                   const auto lock = InstanceLock::Acquire(dir);
                   if (!lock) return 2;
                   return lock->has_value() ? 1 : 0;
               })
            .exitCode;
    };
    {
        // The folder does not exist yet, so taking the lock also has to create it. The lock is
        // released when this inner scope ends, which the second call of the lambda relies on.
        auto lock = InstanceLock::Acquire(dir);
        ASSERT_TRUE(lock) << lock.Error();
        ASSERT_TRUE(lock->has_value());
        EXPECT_FALSE((*lock)->ReadOnly());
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
        // Keeps the lock until the kill. SIGKILL runs no destructor, so the release can only come
        // from the system closing the dead process's files.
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
    // Reliable only after the waitpid above: once the child is reaped its descriptors are closed,
    // whereas right after the kill it might still hold the lock.
    EXPECT_TRUE(InstanceLock::Acquire(root())->has_value());
}

// What is in place of the data folder or of sortilex.lock, and what the failure says.
struct LockObstacle {
    const char* name;
    fs::path (*make)(const fs::path& root);  // returns the data folder to lock
    const char* says;
};

// Each entry builds its obstacle under the root and returns the folder to lock. The texts differ
// by cause, so a test passes only when the right check refused.
const LockObstacle kObstacles[] = {
    {"data folder is a file",
     [](const fs::path& r) { TempFolderTest::WriteBytes(r / "data", {1}); return r / "data"; },
     "cannot be used: it is a file, not a folder"},
    {"data folder below a file",
     [](const fs::path& r) { TempFolderTest::WriteBytes(r / "file", {1}); return r / "file" / "data"; },
     "cannot be made: Not a directory"},
    {"lock links to a missing file",
     [](const fs::path& r) {
         fs::create_directories(r / "data");
         // The target does not exist. An open that creates files and follows links would make
         // target.lock in the root, where the snapshot would show it.
         fs::create_symlink(r / "target.lock", r / "data" / "sortilex.lock");
         return r / "data";
     },
     "is a symbolic link"},
    {"lock links to a file",
     [](const fs::path& r) {
         fs::create_directories(r / "data");
         TempFolderTest::WriteBytes(r / "target.lock", {1, 2});
         fs::create_symlink(r / "target.lock", r / "data" / "sortilex.lock");
         return r / "data";
     },
     "is a symbolic link"},
    {"lock is a folder",
     [](const fs::path& r) { fs::create_directories(r / "data" / "sortilex.lock"); return r / "data"; },
     "cannot be opened: Is a directory"},
    {"lock is a FIFO",
     [](const fs::path& r) {
         // Opening a FIFO for reading or writing alone normally waits for the other end, so this
         // case also shows that the attempt returns instead of hanging.
         fs::create_directories(r / "data");
         ::mkfifo((r / "data" / "sortilex.lock").c_str(), 0644);
         return r / "data";
     },
     "is not a regular file"},
};

class LockObstacleTest : public TempFolderTest, public ::testing::WithParamInterface<LockObstacle> {};

TEST_P(LockObstacleTest, IsAFailureThatNamesItAndChangesNothing) {
    const fs::path dataDir = GetParam().make(root());
    const std::map<std::string, std::string> before = Snapshot(root());
    const auto lock = InstanceLock::Acquire(dataDir);
    ASSERT_FALSE(lock);
    EXPECT_TRUE(Contains(lock.Error(), dataDir.string())) << lock.Error();
    EXPECT_TRUE(Contains(lock.Error(), GetParam().says)) << lock.Error();
    // Snapshot lists only direct entries: the data folder counts by its kind, while target.lock
    // and the blocking files lie in the root and are compared by their bytes.
    EXPECT_EQ(Snapshot(root()), before);  // a link's target is not made either
}

INSTANTIATE_TEST_SUITE_P(Obstacles, LockObstacleTest, ::testing::ValuesIn(kObstacles), CaseName<LockObstacle>);

// A data folder the unprivileged user may read but not write; the program starts read-only.
struct ReadOnlyCase {
    const char* name;
    void (*make)(const fs::path& dataDir);
    bool keepsSecondCopyOut;  // the lock file exists, so it can still be locked
};

// The modes are set last in each case, because a non-root run could not create the lock file in a
// folder already at 0555. In the first case the child owns a writable folder, and only the lock
// file's mode stands in the way.
const ReadOnlyCase kReadOnlyCases[] = {
    {"lock file of mode 0444",
     [](const fs::path& d) {
         GiveToUnprivileged(d);
         TempFolderTest::WriteBytes(d / "sortilex.lock", {});
         GiveToUnprivileged(d / "sortilex.lock");
         ::chmod((d / "sortilex.lock").c_str(), 0444);
     },
     true},
    {"read-only folder without a lock file", [](const fs::path& d) { ::chmod(d.c_str(), 0555); }, false},
    {"read-only folder with a lock file",
     [](const fs::path& d) {
         TempFolderTest::WriteBytes(d / "sortilex.lock", {});
         ::chmod((d / "sortilex.lock").c_str(), 0444);
         ::chmod(d.c_str(), 0555);
     },
     true},
};

class ReadOnlyTest : public ArchiveStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyTest, StartsReadOnlyShowsTheArchiveAndSaysWhyItCannotSave) {
    PutArchive(AddedBlock());
    // The child runs as another user when the tests run as root, and needs search permission on
    // the root to reach the data folder below it.
    OpenRootToAll();
    GetParam().make(dataDir());
    const std::map<std::string, std::string> before = Snapshot(dataDir());
    const ChildOutcome child = RunInChild(
        [&](std::string& text) {
            // Taken inside the child, after privileges are dropped: permissions are checked when
            // the file is opened, and root would pass them all.
            auto lock = InstanceLock::Acquire(dataDir());
            if (!lock || !lock->has_value()) {
                text = lock ? "no lock" : lock.Error();
                return 2;
            }
            // Both attempts come from one process, so this holds only for a lock tied to the open
            // file; one owned by the process would be granted twice. Without a lock file there is
            // nothing to lock, and the table expects no exclusion.
            if (GetParam().keepsSecondCopyOut && InstanceLock::Acquire(dataDir())->has_value()) return 3;
            // The first star opens the result, the second the optional. Moving the lock hands it
            // to the store, which also learns from it that it is read-only.
            ArchiveStore store(dataDir(), std::move(**lock));
            const ArchiveStore::Loaded loaded = store.Load();
            if (!store.ReadOnly() || loaded.state != State::Read || !(loaded.archive == WithOneAdded())) return 4;
            const auto saved = store.Save(DrawArchive::Shipped());
            text = saved.Error();
            return saved ? 5 : 0;
        },
        true);
    ::chmod(dataDir().c_str(), 0755);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "Sortilex runs read-only")) << child.text;
    EXPECT_TRUE(Contains(child.text, "cannot be opened for writing (Permission denied)")) << child.text;
    EXPECT_EQ(Snapshot(dataDir()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyTest, ::testing::ValuesIn(kReadOnlyCases), CaseName<ReadOnlyCase>);

// Three bytes are too short to be an archive. The load must report the damage without renaming or
// copying the file, as the folder listing at the end confirms; no lock file appears either, since
// the folder is not writable.
TEST_F(ArchiveStoreTest, AReadOnlyCopyLeavesADamagedArchiveWhereItIs) {
    PutArchive({1, 2, 3});
    OpenRootToAll();
    ::chmod(dataDir().c_str(), 0555);
    const ChildOutcome child = RunInChild(
        [&](std::string& text) {
            auto lock = InstanceLock::Acquire(dataDir());
            if (!lock || !lock->has_value()) return 2;
            const ArchiveStore::Loaded loaded = ArchiveStore(dataDir(), std::move(**lock)).Load();
            text = loaded.problem.value_or("");
            return loaded.state == State::Damaged ? 0 : 1;
        },
        true);
    ::chmod(dataDir().c_str(), 0755);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "It is left as it is: Sortilex runs read-only")) << child.text;
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
}

// Leftovers of copies killed while saving are removed when the lock is taken; nothing else is.
TEST_F(InstanceLockTest, TakingTheLockRemovesOnlyLeftoverTemporaryFiles) {
    const fs::path dir = dataDir();
    fs::create_directories(dir);
    for (const char* name : {"archive.bin.tmp-123-4", "archive.bin.tmp-77-1-2-51234", "archive.bin.sums.tmp-123-6",
                             "archive.bin.previous.tmp-123-7",
                             "archive.bin.damaged-19970104-120000.tmp-123-5"})  // a copy being kept aside
        WriteBytes(dir / name, {1});
    // A leftover's name is a known archive file name, then .tmp- and at least two numbers joined
    // by dashes. So tmp-12, tmp-12- and tmp-1-x stay for their form, and notes.tmp-1-2 for its
    // stem. The names ending in 5-6, 8-9 and 10-11 do match and stay only for what they are made
    // into below.
    const std::vector<std::string> kept = {
        "archive.bin", "archive.bin.tmp-", "archive.bin.tmp-12", "archive.bin.tmp-12-", "archive.bin.tmp-1-x",
        "archive.bin.tmp-5-6", "archive.bin.tmp-8-9", "archive.bin.tmp-10-11", "archive.bin.damaged-19970104-120000",
        "archive.bin.damaged-19970104-120000-2", "archive.bin.sums", "archive.bin.previous", "notes.tmp-1-2",
        "notes.txt", "sortilex.lock"};
    for (const std::string& name : kept) WriteBytes(dir / name, {2});
    // The loop above wrote a regular file under this name, which has to go before a folder can
    // take it.
    fs::remove(dir / "archive.bin.tmp-8-9");
    fs::create_directories(dir / "archive.bin.tmp-8-9");  // not a regular file
    fs::remove(dir / "archive.bin.tmp-5-6");
    fs::create_symlink("notes.txt", dir / "archive.bin.tmp-5-6");  // not followed
    // Only root can give a file away. Otherwise the name becomes a folder, which is kept too, so
    // the expected list is the same for both kinds of run.
    if (::geteuid() == 0) {
        GiveToUnprivileged(dir / "archive.bin.tmp-10-11");  // another user's
    } else {
        fs::remove(dir / "archive.bin.tmp-10-11");
        fs::create_directories(dir / "archive.bin.tmp-10-11");
    }

    const auto lock = InstanceLock::Acquire(dir);
    ASSERT_TRUE(lock && lock->has_value());
    // Sorted because FilesIn returns sorted names. The lock file is already among the kept names,
    // so taking the lock adds no entry.
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(dir), expected);
    // These check the name rule alone, without file kind or owner.
    EXPECT_TRUE(IsTemporaryArchiveName("archive.bin.tmp-123-4"));
    EXPECT_TRUE(IsTemporaryArchiveName("archive.bin.sums.tmp-123-4"));
    EXPECT_TRUE(IsTemporaryArchiveName("archive.bin.previous.tmp-123-4"));
    EXPECT_FALSE(IsTemporaryArchiveName("archive.bin.sumsx.tmp-123-4"));
    EXPECT_TRUE(IsTemporaryArchiveName("archive.bin.damaged-19970104-120000-2.tmp-123-4"));
    EXPECT_FALSE(IsTemporaryArchiveName("archive.bin.tmp-12"));
    EXPECT_FALSE(IsTemporaryArchiveName("archive.bin.damaged-19970104-120000"));
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

using namespace archive::testing;
using State = ArchiveStore::State;

// Read-only with a folder that could be written: nothing is mended on disk all the same.
TEST_F(ArchiveStoreTest, AReadOnlyStartLeavesAFileThatNeedsMendingAsItIs) {
    std::vector<std::uint8_t> needsMending = AddedBlock();
    // Byte 0 is the ring position. For 454 draws it is 38, as 454 = 2 × 208 + 38, so 0 contradicts
    // the rows.
    needsMending[0] = 0;  // the header, rebuilt from the rows
    PutArchive(needsMending);
    OpenRootToAll();
    // Uses the case with the 0444 lock file, where the child owns the folder and could write in
    // it. Only the store's own read-only state then keeps the file unmended.
    kReadOnlyCases[0].make(dataDir());
    const std::map<std::string, std::string> before = Snapshot(dataDir());
    const ChildOutcome child = RunInChild(
        [&](std::string& text) {
            auto lock = InstanceLock::Acquire(dataDir());
            if (!lock || !lock->has_value()) return 2;
            ArchiveStore store(dataDir(), std::move(**lock));
            const ArchiveStore::Loaded loaded = store.Load();
            text = loaded.problem.value_or("");
            if (!store.ReadOnly()) return 3;
            // The caller still gets the full archive, mended in memory, while the snapshot below
            // shows the damaged header byte unchanged on disk.
            return loaded.state == State::NeedsMending && loaded.archive == WithOneAdded() ? 0 : 1;
        },
        true);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "It is left as it is: Sortilex runs read-only")) << child.text;
    EXPECT_EQ(Snapshot(dataDir()), before);
}

}  // namespace
}  // namespace archive
