/*
 * Runs ArchiveStore against real files in a data folder and compares three things: the state it
 * returns, the text it reports and the bytes it leaves on disk. Tables of cases pair a function
 * that makes a file or sets a fault with words the report must contain, and parameterised tests
 * run each table. Faults come from a FileSystem subclass handed to the store, or from child
 * processes working under real limits and permissions. A store saves over an existing archive.bin
 * only after it has itself read or written what is there, so many tests call Load or Inspect
 * before Save. LockedStore leaves sortilex.lock in the folder, which the listings must either
 * expect or remove.
 */
#include "archive/ArchiveStore.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/ArchiveSums.h"
#include "tests/archive/StoreFixtures.h"

namespace archive {
namespace {

namespace fs = std::filesystem;
using namespace archive::testing;
using State = ArchiveStore::State;

// Names a table case in gtest's messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// gtest finds this by argument-dependent lookup, as the case types live in this same namespace.
// Without it a failing case would be printed as the raw bytes of its struct. The constraint keeps
// the overload to types that have a name member.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A missing archive is a normal first start, so there is no problem text. The last check also
// requires that loading does not create the data folder: only a save may do that.
TEST_F(ArchiveStoreTest, LoadWithoutAFileGivesTheShippedHistoryAndMakesNothing) {
    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir()).Load();
    EXPECT_EQ(loaded.state, State::Fresh);
    EXPECT_FALSE(loaded.problem);
    EXPECT_EQ(loaded.archive, DrawArchive::Shipped());
    EXPECT_FALSE(fs::exists(dataDir()));
}

TEST_F(ArchiveStoreTest, ShippedHistoryIsWrittenAs3972BytesIdenticalToItsBlock) {
    const auto saved = ArchiveStore(dataDir()).Save(DrawArchive::Shipped());
    ASSERT_TRUE(saved) << saved.Error();
    const std::vector<std::uint8_t> bytes = ReadBytes(archivePath());
    // The rows start at byte 1254 and take 6 bytes each, so 453 shipped draws give 1254 + 6 * 453
    // = 3972. One added draw makes the 3978 bytes seen in later tests.
    EXPECT_EQ(bytes.size(), 3972u);
    EXPECT_EQ(bytes, DrawArchive::Shipped().ToBlock());
    // The first save has no archive to keep as the previous generation; its sums go beside it.
    EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "archive.bin.sums"}));
}

TEST_F(ArchiveStoreTest, ChangedAndAddedDrawsAreThereAfterLoadingAgain) {
    const Draw changedDraw = {4, 8, 15, 16, 23, 42};
    // The four-year rows are the last 209 of the archive, so the same draw has two indices. With
    // 453 draws, four-year row 100 is archive row 453 - 209 + 100 = 344, and both places must be
    // changed together to keep the archive consistent.
    const DrawArchive changed = WithChangedDraw(DrawArchive::Shipped(), 100, 453 - 209 + 100, changedDraw);
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(changed));
    // This store is kept for the second save below, which goes over an existing file and so needs
    // a store that has loaded it.
    ArchiveStore store(dataDir());
    ArchiveStore::Loaded loaded = store.Load();
    ASSERT_EQ(loaded.state, State::Read) << loaded.problem.value_or("");
    EXPECT_EQ(loaded.archive, changed);
    EXPECT_EQ(loaded.archive.FourYearRow(100), changedDraw);
    EXPECT_EQ(loaded.archive.ArchiveRow(344), changedDraw);

    const base::Result<DrawArchive> added = WithNextDraw(loaded.archive, kAddedDraw);
    ASSERT_TRUE(added);
    ASSERT_TRUE(store.Save(*added));
    loaded = ArchiveStore(dataDir()).Load();
    ASSERT_EQ(loaded.state, State::Read) << loaded.problem.value_or("");
    // Adding a draw moves the four-year window on by one. The new draw takes the last row, 208,
    // and the changed draw slides from row 100 to row 99, while its archive row stays 454 - 209 +
    // 99 = 344.
    EXPECT_EQ(loaded.archive.ComputeDrawTotal(), 454);
    EXPECT_EQ(loaded.archive.FourYearRow(208), kAddedDraw);
    EXPECT_EQ(loaded.archive.FourYearRow(99), changedDraw);
}

// The store here is new and has called neither Load nor Inspect, so it cannot know that the file
// holds a draw it would lose. Save must refuse and leave every byte in place.
TEST_F(ArchiveStoreTest, ASaveByAStoreThatHasNotReadTheFileKeepsIt) {
    const std::vector<std::uint8_t> other = WithOneAdded().ToBlock();
    PutArchive(other);
    const auto saved = ArchiveStore(dataDir()).Save(DrawArchive::Shipped());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "kept")) << saved.Error();
    EXPECT_EQ(ReadBytes(archivePath()), other);
}

// ---- Damage: a file read whole that is not a valid archive ----

// A block as written before blocks had a check: zeros there.
std::vector<std::uint8_t> Unchecked(std::vector<std::uint8_t> block) {
    // The check takes bytes 2 to 5 of the block, and four zeros there mean that the block has
    // none. Clearing them changes whether a fault can be mended: the ring and number faults below
    // count as damage without a check, but appear again among the mends with it.
    std::fill_n(block.begin() + 2, 4, 0);
    return block;
}

// A damaged archive.bin and a word its report must contain.
struct Damage {
    const char* name;
    // A plain function pointer, which the captureless lambdas in the table convert to. The bytes
    // are built when a test calls it, not when the table is initialised.
    std::vector<std::uint8_t> (*bytes)();
    const char* says;
};

// Each case starts from the 3978-byte block with one added draw. Cutting it to 3001 leaves 3001 -
// 1254 = 1747 bytes of rows, which is 291 rows and one byte over, so the length alone gives it
// away. Losing exactly 6 bytes leaves 3972, a valid length, and the report has to come from the
// ring, which still holds the lost draw in slot 38. Row 300 is counted from zero, so the report
// calls it draw 301.
const Damage kDamages[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; }, "0 bytes"},
    {"truncated", [] { auto b = AddedBlock(); b.resize(3001); return b; }, "cut short"},
    {"last row lost", [] { auto b = AddedBlock(); b.resize(b.size() - 6); return b; }, "Ring slot 38 (7 11 19 28 33 46)"},
    {"oversized", [] { auto b = AddedBlock(); b.resize(300000, 1); return b; }, "300000 bytes long, more than"},
    // Without a check (a file from before checks), nothing tells the ring from the rows.
    {"inconsistent ring", [] { auto b = Unchecked(AddedBlock()); std::swap(b[6 * 37], b[6 * 40]); return b; }, "Ring slot"},
    {"bad numbers", [] { auto b = Unchecked(AddedBlock()); b[1254 + 6 * 300] = 77; return b; }, "draw 301 "},
    {"text", [] { const std::string t = "1988-05-07 15 17 30 42 44 49\n"; return std::vector<std::uint8_t>(t.begin(), t.end()); }, "bytes long"},
};

class DamagedFileTest : public ArchiveStoreTest, public ::testing::WithParamInterface<Damage> {};

// Follows a damaged file through its whole course: Load moves it aside under a dated name, answers
// with the shipped history and names the new path in its report. The later save must then find no
// archive.bin in its way.
TEST_P(DamagedFileTest, IsRenamedAsideAndReportedAndTheShippedHistoryUsed) {
    const std::vector<std::uint8_t> bytes = GetParam().bytes();
    PutArchive(bytes);
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();

    const ArchiveStore::Loaded loaded = store->Load();
    EXPECT_EQ(loaded.state, State::Damaged);
    EXPECT_EQ(loaded.archive, DrawArchive::Shipped());
    ASSERT_TRUE(loaded.problem);
    EXPECT_TRUE(Contains(*loaded.problem, GetParam().says)) << *loaded.problem;

    std::vector<std::string> files = FilesIn(dataDir());
    std::erase(files, "sortilex.lock");
    // One file left means that archive.bin itself is gone, so the damaged file was renamed and not
    // copied.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("archive.bin.damaged-")) << files[0];
    // Comparing lengths pins the name to the prefix plus a date and time. Nothing may be appended
    // when no other file already has that name.
    EXPECT_EQ(files[0].size(), std::string("archive.bin.damaged-YYYYMMDD-HHMMSS").size()) << files[0];
    EXPECT_TRUE(Contains(*loaded.problem, (dataDir() / files[0]).string())) << *loaded.problem;
    EXPECT_EQ(ReadBytes(dataDir() / files[0]), bytes);

    // Saving afterwards writes a new archive.bin and leaves the damaged one alone.
    ASSERT_TRUE(store->Save(loaded.archive));
    EXPECT_EQ(ReadBytes(dataDir() / files[0]), bytes);
    EXPECT_EQ(ReadBytes(archivePath()), DrawArchive::Shipped().ToBlock());
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages), CaseName<Damage>);

// The time in a damaged file's name has a resolution of one second, and three loads in a row
// usually fall within the same one. Each load must pick a name not yet taken, as a rename onto an
// existing name would silently replace the earlier file.
TEST_F(ArchiveStoreTest, DamagedFilesInTheSameSecondKeepTheirOwnNames) {
    fs::create_directories(dataDir());
    for (std::uint8_t i = 1; i <= 3; ++i) {
        WriteBytes(archivePath(), {i});
        EXPECT_EQ(ArchiveStore(dataDir()).Load().state, State::Damaged);
    }
    const std::vector<std::string> files = FilesIn(dataDir());
    ASSERT_EQ(files.size(), 3u);
    std::vector<std::uint8_t> kept;
    for (const std::string& file : files) {
        const std::vector<std::uint8_t> bytes = ReadBytes(dataDir() / file);
        ASSERT_EQ(bytes.size(), 1u);
        kept.push_back(bytes[0]);
    }
    // The order in which the names sort need not be the order in which the files were written, so
    // the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ArchiveStoreTest, ADamagedFileThatCannotBeRenamedStaysAndIsNotOverwritten) {
    // Three bytes are too few for an archive, so Load finds damage and tries to rename the file.
    // Renaming needs write permission on the folder, not on the file, and mode 0555 takes that
    // away.
    const std::vector<std::uint8_t> damaged = {9, 9, 9};
    PutArchive(damaged);
    OpenRootToAll();
    ::chmod(dataDir().c_str(), 0555);
    // Mode bits do not stop root, so the refusal expected here depends on the child running
    // without root's rights. The child sends its reports back as text and its verdict as an exit
    // code, and the parent checks both.
    const ChildOutcome child = RunInChild(
        [&](std::string& text) {
            ArchiveStore store(dataDir());
            const ArchiveStore::Loaded loaded = store.Load();
            // The save comes after a load that could not move the file, so archive.bin still holds
            // the damaged bytes. The store must remember this and refuse, and the error text joins
            // the load's report for the parent to check.
            text = loaded.problem.value_or("") + "\n" + store.Save(DrawArchive::Shipped()).Error();
            return loaded.state == State::Damaged ? 0 : 1;
        },
        true);
    ::chmod(dataDir().c_str(), 0755);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "could not be renamed aside (Permission denied)")) << child.text;
    EXPECT_TRUE(Contains(child.text, "kept as it is")) << child.text;
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
    EXPECT_EQ(ReadBytes(archivePath()), damaged);
}

// ---- Mending: rows that only the built-in history may hold, and parts rebuilt from the rows ----

struct Mend {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& block);
    const char* says;
};

// Byte 1254 + 6 * 10 + 3 is the fourth number of row 10, reported as draw 11, where 13 becomes 14.
// That row is older than the ring's window, so its right value comes from the built-in history.
// With 454 draws the window starts at row 454 - 209 = 245, so row 300 lies within it and can be
// taken back from the ring. Every case must end as the same archive with one added draw.
const Mend kMends[] = {
    {"a built-in row changed", [](std::vector<std::uint8_t>& b) { b[1254 + 6 * 10 + 3] = 14; },
     "draw 11 (Saturday July 16, 1988) held 1 2 3 14 28 48, not 1 2 3 13 28 48"},
    {"header position 0", [](std::vector<std::uint8_t>& b) { b[0] = 0; }, "header was rebuilt"},
    {"a ring slot invalid", [](std::vector<std::uint8_t>& b) { std::fill_n(b.begin() + 6 * 40, 6, 0); }, "Ring slot 40 "},
    // With its check, which of two copies is right can be told.
    {"inconsistent ring", [](std::vector<std::uint8_t>& b) { std::swap(b[6 * 37], b[6 * 40]); },
     "header and ring were rebuilt from its draws, as its check vouches"},
    {"bad numbers", [](std::vector<std::uint8_t>& b) { b[1254 + 6 * 300] = 77; }, "taken back from its ring"},
};

class MendedFileTest : public ArchiveStoreTest, public ::testing::WithParamInterface<Mend> {
protected:
    // Builds the faulty block anew on each call, so a test can write it to disk and still have an
    // equal copy to compare with the file kept aside.
    std::vector<std::uint8_t> Original() const {
        std::vector<std::uint8_t> bytes = AddedBlock();
        GetParam().apply(bytes);
        return bytes;
    }
};

// Mending must lose nothing: the archive returned, and the block written back to archive.bin, both
// equal the undamaged one, and the faulty bytes stay readable under the name that the report
// gives.
TEST_P(MendedFileTest, IsMendedKeepingTheOriginalAsideAndTheAddedDraw) {
    const std::vector<std::uint8_t> original = Original();
    PutArchive(original);
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();

    const ArchiveStore::Loaded loaded = store->Load();
    EXPECT_EQ(loaded.state, State::Mended) << loaded.problem.value_or("");
    EXPECT_EQ(loaded.archive, WithOneAdded());
    ASSERT_TRUE(loaded.problem);
    EXPECT_TRUE(Contains(*loaded.problem, GetParam().says)) << *loaded.problem;
    EXPECT_EQ(ReadBytes(archivePath()), WithOneAdded().ToBlock());

    std::vector<std::string> files = FilesIn(dataDir());
    std::erase(files, "sortilex.lock");
    std::erase(files, "archive.bin.sums");
    // The listing is sorted, so archive.bin comes first and the copy with the longer name is
    // files[1]. Two files are expected here, against one for damage, because a mended archive goes
    // back under its own name.
    ASSERT_EQ(files.size(), 2u);
    ASSERT_TRUE(files[1].starts_with("archive.bin.damaged-")) << files[1];
    EXPECT_EQ(ReadBytes(dataDir() / files[1]), original);
    EXPECT_TRUE(Contains(*loaded.problem, (dataDir() / files[1]).string())) << *loaded.problem;

    // The mended archive is this copy's: the next save goes through.
    const auto saved = store->Save(*WithNextDraw(loaded.archive, {1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(saved) << saved.Error();
}

// Inspect reaches the same archive as Load but only in memory. It answers NeedsMending where Load
// answers Mended, and its report speaks of the next start because nothing has been repaired yet.
TEST_P(MendedFileTest, InspectingItChangesNothing) {
    PutArchive(Original());
    const auto before = Snapshot(dataDir());
    ArchiveStore store(dataDir());
    const ArchiveStore::Loaded inspected = store.Inspect();
    EXPECT_EQ(inspected.state, State::NeedsMending);
    EXPECT_EQ(inspected.archive, WithOneAdded());
    EXPECT_TRUE(Contains(inspected.problem.value_or(""), "when it next starts")) << inspected.problem.value_or("");
    EXPECT_EQ(Snapshot(dataDir()), before);
}

INSTANTIATE_TEST_SUITE_P(Mends, MendedFileTest, ::testing::ValuesIn(kMends), CaseName<Mend>);

// Import inspects before it saves: a sound file may then be saved over, any other may not.
TEST_F(ArchiveStoreTest, ASaveAfterInspectingGoesThroughOnlyOverTheFileThatWasInspected) {
    PutArchive(AddedBlock());
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    // Inspecting a sound file gives the store the same right to save over it as loading does.
    ASSERT_EQ(store->Inspect().state, State::Read);
    const DrawArchive next = *WithNextDraw(WithOneAdded(), {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(store->Save(next));
    EXPECT_EQ(ReadBytes(archivePath()), next.ToBlock());

    // The file is replaced behind the store's back. The store wrote the previous contents itself,
    // but the second Inspect finds damage and takes back the right to save. Inspect does not move
    // the file aside, so a save now would destroy its only copy.
    WriteBytes(archivePath(), {1, 2, 3});
    ASSERT_EQ(store->Inspect().state, State::Damaged);
    EXPECT_FALSE(store->Save(next));
    EXPECT_EQ(ReadBytes(archivePath()), (std::vector<std::uint8_t>{1, 2, 3}));
}

// The counterpart of the rename done by Load: the same three damaged bytes keep the name
// archive.bin, and no other file appears.
TEST_F(ArchiveStoreTest, InspectingADamagedFileLeavesItWhereItIs) {
    PutArchive({1, 2, 3});
    const ArchiveStore::Loaded inspected = ArchiveStore(dataDir()).Inspect();
    EXPECT_EQ(inspected.state, State::Damaged);
    EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
    EXPECT_EQ(ReadBytes(archivePath()), (std::vector<std::uint8_t>{1, 2, 3}));
}

// ---- Errors opening or reading: the file is left untouched and nothing is saved over it ----

// Fails chosen calls as a failing disk or a shortage of memory would; the rest are the real ones.
class FaultyFiles : public base::FileSystem {
public:
    int openError = 0;  // for opens of archive.bin
    // Reads: interruptions first (EINTR), then at most readChunk bytes a call; once readFailsAfter
    // bytes are read, readError (or the end of the file when it is 0).
    int interruptions = 0;
    std::size_t readChunk = std::numeric_limits<std::size_t>::max();
    std::size_t readFailsAfter = std::numeric_limits<std::size_t>::max();
    int readError = 0;
    int writeError = 0;
    int fsyncError = 0;
    int folderFsyncError = 0;  // for flushes of a folder alone
    int renameError = 0;
    // The archive's files belong to another user (ownedBy), whom fchown may not give a file.
    std::optional<uid_t> ownedBy;

    int Lstat(const char* path, struct stat* info) override {
        const int result = base::FileSystem::Lstat(path, info);
        // Matching the prefix makes archive.bin.previous and archive.bin.sums look foreign too,
        // while the folder and the lock keep their real owner. Only a lookup that succeeded is
        // altered, so a missing file is still reported missing.
        if (result == 0 && ownedBy && fs::path(path).filename().string().starts_with("archive.bin")) {
            info->st_uid = *ownedBy;
            info->st_gid = *ownedBy;
        }
        return result;
    }
    int Fchown(int fd, uid_t owner, gid_t group) override {
        // While ownedBy is set, any change of owner is refused, whoever is asked for, as it is for
        // a user without the right to give files away.
        return ownedBy ? Fail(EPERM) : base::FileSystem::Fchown(fd, owner, group);
    }

    int Open(const char* path, int flags, mode_t mode) override {
        // The whole name must match, so the lock, the sums and temporary files still open normally
        // and only the archive itself is out of reach.
        if (openError != 0 && fs::path(path).filename() == "archive.bin") {
            errno = openError;
            return -1;
        }
        return base::FileSystem::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        // An interrupted call delivers no bytes and does not count towards readFailsAfter. The
        // caller is expected to try again, and each attempt uses up one interruption.
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        // read_ adds up the bytes of every file read through this object and is not reset, so the
        // limit holds for the object's whole life and not for one file. After this test read_ is
        // below readFailsAfter, which keeps the subtraction further down from wrapping round.
        if (read_ >= readFailsAfter) {
            if (readError == 0) return 0;
            errno = readError;
            return -1;
        }
        // Takes the smallest of three limits, so that the failure comes at the exact byte. With
        // readFailsAfter 1000, readChunk 512 and a large buffer, the calls return 512, then 488,
        // and the third fails.
        const ssize_t n = base::FileSystem::Read(fd, buffer, std::min({size, readChunk, readFailsAfter - read_}));
        if (n > 0) read_ += static_cast<std::size_t>(n);
        return n;
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        if (writeError != 0) return Fail(writeError);
        return base::FileSystem::Write(fd, buffer, size);
    }
    int Fsync(int fd) override {
        struct stat info {};
        // Folders and files are flushed through the same call, so the descriptor is asked which it
        // is. The real fstat is used, out of reach of the faults set here. fsyncError, by
        // contrast, strikes folders as well as files.
        if (folderFsyncError != 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return Fail(folderFsyncError);
        return fsyncError != 0 ? Fail(fsyncError) : base::FileSystem::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        return renameError != 0 ? Fail(renameError) : base::FileSystem::Rename(from, to);
    }

private:
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    std::size_t read_ = 0;
};

// Loads archive.bin (WithOneAdded) through files and checks that it is unusable for reason,
// reported once with its path, and that nothing in the folder changed, also by a save after it.
void ExpectUnusableAndUntouched(const fs::path& dataDir, base::FileSystem& files, const std::string& reason) {
    // Taken before LockedStore makes its lock file, which is why the lock is removed from the
    // later snapshot before the two are compared. The folder must therefore hold no lock when this
    // is called.
    const auto before = Snapshot(dataDir);
    base::Result<ArchiveStore> store = LockedStore(dataDir, files);
    ASSERT_TRUE(store) << store.Error();
    const ArchiveStore::Loaded loaded = store->Load();
    EXPECT_EQ(loaded.state, State::Unusable);
    const std::string problem = loaded.problem.value_or("");
    EXPECT_TRUE(Contains(problem, (dataDir / "archive.bin").string())) << problem;
    EXPECT_TRUE(Contains(problem, reason)) << problem;
    // The first and last place of the text are the same only if it occurs once. If it were absent,
    // both searches would give npos and agree, and the check just before catches that.
    EXPECT_EQ(problem.find(reason), problem.rfind(reason)) << "said twice: " << problem;
    EXPECT_TRUE(Contains(problem, "left as it is")) << problem;

    // An unusable file may be perfectly sound and only out of reach for now, so the store must
    // refuse to replace it even though it has called Load.
    const auto saved = store->Save(DrawArchive::Shipped());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "kept as it is")) << saved.Error();
    std::map<std::string, std::string> after = Snapshot(dataDir);
    after.erase("sortilex.lock");
    EXPECT_EQ(after, before);
}

class OpenErrorTest : public ArchiveStoreTest, public ::testing::WithParamInterface<int> {};

// None of these errors shows that the file is missing or damaged. The report must carry the
// system's own text for the error, and the archive must not give way to the built-in history on
// disk.
TEST_P(OpenErrorTest, LeavesTheFileAsItIsAndSaysWhy) {
    PutArchive(AddedBlock());
    FaultyFiles files;
    files.openError = GetParam();
    ExpectUnusableAndUntouched(dataDir(), files, std::string("it cannot be opened: ") + std::strerror(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Errors, OpenErrorTest,
                         ::testing::Values(EMFILE, ENFILE, EACCES, EPERM, EIO, ENOMEM, ENXIO, ENODEV, EOVERFLOW,
                                           ETXTBSY),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // strerrorname_np is a GNU extension that returns the constant's
                             // name, such as EMFILE, which gtest accepts as a test name. It
                             // returns null for a number it does not know, so any value added to
                             // the list above must be a known error.
                             std::string name = strerrorname_np(param.param);
                             return name;
                         });

struct StreamFault {
    const char* name;
    void (*set)(FaultyFiles& files);
    // Decides the course of the test: Unusable goes through the shared check that nothing changed,
    // and any other state must yield the complete archive.
    State state;
    const char* says;  // for an unusable file
};

// In the case that ends early readError stays 0, so after 2000 bytes Read returns 0 as at the end
// of a file. The size found beforehand, 1254 + 6 * 454 = 3978, is what shows that bytes are
// missing. The last two cases are not failures: interrupted calls must be repeated, and short
// reads must be joined until the whole file is there.
const StreamFault kStreamFaults[] = {
    {"EIO at once", [](FaultyFiles& f) { f.readFailsAfter = 0; f.readError = EIO; }, State::Unusable,
     "it cannot be read: Input/output error"},
    {"EIO after 1000 bytes", [](FaultyFiles& f) { f.readFailsAfter = 1000; f.readError = EIO; f.readChunk = 512; },
     State::Unusable, "it cannot be read: Input/output error"},
    {"ENOMEM part-way", [](FaultyFiles& f) { f.readFailsAfter = 3000; f.readError = ENOMEM; }, State::Unusable,
     "it cannot be read: Cannot allocate memory"},
    {"ends before its size", [](FaultyFiles& f) { f.readFailsAfter = 2000; }, State::Unusable,
     "only 2000 of its 3978 bytes could be read"},
    {"interrupted reads", [](FaultyFiles& f) { f.interruptions = 3; }, State::Read, ""},
    {"one byte a read", [](FaultyFiles& f) { f.readChunk = 1; }, State::Read, ""},
};

class StreamErrorTest : public ArchiveStoreTest, public ::testing::WithParamInterface<StreamFault> {};

// A read that stops early must not pass for a short file, or a passing disk error would be treated
// as damage and the archive renamed aside.
TEST_P(StreamErrorTest, IsAnErrorWithItsReasonNeverAShorterFile) {
    PutArchive(AddedBlock());
    FaultyFiles files;
    GetParam().set(files);
    if (GetParam().state == State::Unusable) {
        ExpectUnusableAndUntouched(dataDir(), files, GetParam().says);
        return;
    }
    const ArchiveStore::Loaded loaded = ArchiveStore(dataDir(), files).Load();
    EXPECT_EQ(loaded.state, GetParam().state) << loaded.problem.value_or("");
    EXPECT_EQ(loaded.archive, WithOneAdded());
}

INSTANTIATE_TEST_SUITE_P(Faults, StreamErrorTest, ::testing::ValuesIn(kStreamFaults), CaseName<StreamFault>);

// What is in place of archive.bin, made in the data folder, and what the report says.
struct NotAFile {
    const char* name;
    void (*make)(const fs::path& dataDir);
    const char* says;
};

// Opening a FIFO for reading normally waits until a writer comes, so a store that simply opened it
// would hang the test. The first link points at a valid archive, which shows that the link itself
// is refused and not what it leads to.
const NotAFile kNotFiles[] = {
    {"a folder", [](const fs::path& d) { fs::create_directories(d / "archive.bin" / "inside"); }, "it is not a regular file"},
    {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "archive.bin").c_str(), 0644); }, "it is not a regular file"},
    {"a link to an archive",
     [](const fs::path& d) {
         TempFolderTest::WriteBytes(d / "elsewhere.bin", AddedBlock());
         fs::create_symlink("elsewhere.bin", d / "archive.bin");
     },
     "it is a symbolic link"},
    {"a dangling link", [](const fs::path& d) { fs::create_symlink("missing.bin", d / "archive.bin"); }, "it is a symbolic link"},
};

class NotAFileTest : public ArchiveStoreTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsLeftInPlaceAndNeverReplaced) {
    // The functions in the table put their object inside this folder and do not all create missing
    // parents, so it has to exist first.
    fs::create_directories(dataDir());
    GetParam().make(dataDir());
    ExpectUnusableAndUntouched(dataDir(), base::SystemFileSystem(), GetParam().says);
    // Writing through the dangling link would have created its target, so the missing target shows
    // that the refused save did not follow the link.
    EXPECT_FALSE(fs::exists(dataDir() / "missing.bin"));
}

INSTANTIATE_TEST_SUITE_P(Things, NotAFileTest, ::testing::ValuesIn(kNotFiles), CaseName<NotAFile>);

// --data-dir naming a regular file: not "no archive yet", which would show the built-in history.
TEST_F(ArchiveStoreTest, ADataFolderThatIsAFileIsUnusableNotEmpty) {
    // The archive's path runs through a regular file, so the system answers ENOTDIR and not
    // ENOENT. Treating the two alike would report a mistyped folder as a fresh start.
    WriteBytes(root() / "file", {1});
    const ArchiveStore::Loaded inspected = ArchiveStore(root() / "file").Inspect();
    EXPECT_EQ(inspected.state, State::Unusable);
    EXPECT_TRUE(Contains(inspected.problem.value_or(""), "a part of its path is a file: Not a directory"))
        << inspected.problem.value_or("");
    EXPECT_EQ(ReadBytes(root() / "file"), std::vector<std::uint8_t>{1});
}

// The faults a test can make for real, in a child process.
TEST_F(ArchiveStoreTest, TooManyOpenFilesLeavesTheFileAsItIs) {
    PutArchive(AddedBlock());
    // The lock is taken before the limit is set, since opening the lock file needs a descriptor of
    // its own. What fails in the child is then the opening of the archive.
    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    const ChildOutcome child = RunInChild([&](std::string& text) {
        // Once before the limit: the sanitizers' runtime needs a descriptor of its own the first
        // time it checks a virtual call.
        (void)store->Inspect();
        // dup returns the lowest free descriptor, and closing it leaves that number free. A limit
        // equal to it forbids just that number and those above: with 0 to 4 open, dup gives 5, and
        // under a limit of 5 the next open fails with EMFILE. Descriptors that are already open
        // keep working.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 2;
        const ArchiveStore::Loaded loaded = store->Load();
        text = loaded.problem.value_or("");
        return loaded.state == State::Unusable ? 0 : 1;
    });
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "it cannot be opened: Too many open files")) << child.text;
    EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
    EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "sortilex.lock"}));
}

// Address space for little more than the process already uses: the read's buffer may not be had.
// Whether it is depends on what the heap already holds: either outcome is sound, damage never.
TEST_F(ArchiveStoreTest, RunningOutOfMemoryWhileReadingNeverMakesTheFileDamaged) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
#else
    PutArchive(AddedBlock());
    ArchiveStore store(dataDir());
    // How much memory the read needs beyond what the heap has spare is not known, so several
    // margins are tried. Each has its own child, because the limit applies to a whole process.
    for (const rlim_t margin : {rlim_t{64 * 1024}, rlim_t{96 * 1024}, rlim_t{128 * 1024}, rlim_t{160 * 1024}}) {
        const ChildOutcome child = RunInChild([&](std::string& text) {
            // The first field of statm is the size of the process's address space in pages. With
            // 5000 pages of 4096 bytes that is 20,480,000 bytes, and the smallest margin leaves
            // room for 65,536 more.
            std::ifstream statm("/proc/self/statm");
            std::size_t pages = 0;
            if (!(statm >> pages)) return 2;
            const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
            const rlimit limit{used + margin, used + margin};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
            const ArchiveStore::Loaded loaded = store.Load();
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_AS, &unlimited);
            text = loaded.problem.value_or("");
            // Two outcomes give 0: the archive was read and is complete, or the store reports that
            // memory ran out. The other codes tell the failures apart: 1 for any other state or
            // reason, 2 and 3 for a limit that could not be set up, 4 for a wrong archive.
            if (loaded.state == State::Read) return loaded.archive == WithOneAdded() ? 0 : 4;
            return loaded.state == State::Unusable && Contains(text, "there is not enough memory to read it") ? 0 : 1;
        });
        EXPECT_EQ(child.exitCode, 0) << "margin " << margin << ": " << child.text;
        EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{"archive.bin"});
        EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
    }
#endif
}

TEST_F(ArchiveStoreTest, AnArchiveTheUserCannotReadIsLeftAsItIs) {
    PutArchive(AddedBlock());
    OpenRootToAll();
    // The child makes sortilex.lock in this folder and so needs to be able to write there. Only
    // the archive itself, with mode 0, is to be out of its reach.
    GiveToUnprivileged(dataDir());
    ::chmod(archivePath().c_str(), 0);
    const ChildOutcome child = RunInChild(
        [&](std::string& text) {
            base::Result<ArchiveStore> store = LockedStore(dataDir());
            if (!store) {
                text = store.Error();
                // A separate code for a lock that was not obtained, so that a fault in the
                // preparation is not mistaken for a wrong answer from Load.
                return 2;
            }
            const ArchiveStore::Loaded loaded = store->Load();
            text = loaded.problem.value_or("") + "\n" + store->Save(DrawArchive::Shipped()).Error();
            return loaded.state == State::Unusable ? 0 : 1;
        },
        true);
    ::chmod(archivePath().c_str(), 0644);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_TRUE(Contains(child.text, "it cannot be opened: Permission denied")) << child.text;
    EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "sortilex.lock"}));
    EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
}

// ---- Saving ----

struct SaveFault {
    const char* name;
    void (*set)(FaultyFiles& files);
    const char* says;
};

// The three faults stop a save at successive steps: writing the temporary file, flushing it and
// renaming it over the old one. Each has its own wording in the report.
const SaveFault kSaveFaults[] = {
    {"write ENOSPC", [](FaultyFiles& f) { f.writeError = ENOSPC; }, "cannot be written (No space left on device)"},
    {"fsync EIO", [](FaultyFiles& f) { f.fsyncError = EIO; }, "cannot be flushed to disk (Input/output error)"},
    {"rename EIO", [](FaultyFiles& f) { f.renameError = EIO; }, "cannot take the place of the old one (Input/output error)"},
};

class SaveFaultTest : public ArchiveStoreTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, LeavesTheOldArchiveAndNoTemporaryFile) {
    PutArchive(AddedBlock());
    FaultyFiles files;
    base::Result<ArchiveStore> store = LockedStore(dataDir(), files);
    ASSERT_TRUE(store) << store.Error();
    ASSERT_EQ(store->Load().state, State::Read);
    // The fault is set only now, so that taking the lock and loading work normally and the save
    // alone meets it.
    GetParam().set(files);
    const auto saved = store->Save(*WithNextDraw(WithOneAdded(), {1, 2, 3, 4, 5, 6}));
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), GetParam().says)) << saved.Error();
    EXPECT_TRUE(Contains(saved.Error(), archivePath().string())) << saved.Error();
    EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
    // Besides the old archive only the lock may remain: no temporary file, and no previous
    // generation or sums from a save that failed.
    EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "sortilex.lock"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kSaveFaults), CaseName<SaveFault>);

// The new archive has its name when the folder's flush fails: the save is not reported as done,
// and the store knows what is on disk, so that the next save goes through.
TEST_F(ArchiveStoreTest, ASaveWhoseFolderCannotBeFlushedSaysSoAndTheNextSaveGoesThrough) {
    PutArchive(AddedBlock());
    FaultyFiles files;
    base::Result<ArchiveStore> store = LockedStore(dataDir(), files);
    ASSERT_TRUE(store) << store.Error();
    ASSERT_EQ(store->Load().state, State::Read);
    // Only the flush of the folder fails, and that comes after the rename. The new bytes are then
    // already under the name archive.bin, so calling the save a failure would be as wrong as
    // saying nothing.
    files.folderFsyncError = EIO;
    const DrawArchive next = *WithNextDraw(WithOneAdded(), {1, 2, 3, 4, 5, 6});
    const auto saved = store->Save(next);
    // Saved, as the file holds the draws, and said not yet durable.
    ASSERT_TRUE(saved) << saved.Error();
    ASSERT_TRUE(saved->notDurable);
    EXPECT_TRUE(Contains(*saved->notDurable, "its folder could not be flushed to disk (Input/output error)")) << *saved->notDurable;
    EXPECT_TRUE(Contains(*saved->notDurable, "not yet known to be safe")) << *saved->notDurable;
    EXPECT_TRUE(Contains(*saved->notDurable, archivePath().string())) << *saved->notDurable;
    EXPECT_EQ(ReadBytes(archivePath()), next.ToBlock());
    EXPECT_EQ(FilesIn(dataDir()),
              (std::vector<std::string>{"archive.bin", "archive.bin.previous", "archive.bin.sums", "sortilex.lock"}));

    files.folderFsyncError = 0;
    // Built on the draws of the save before. It can go through only if the store has noted those
    // draws as the contents of the file, although their flush failed.
    const DrawArchive after = *WithNextDraw(next, {2, 3, 4, 5, 6, 7});
    const auto again = store->Save(after);
    ASSERT_TRUE(again) << again.Error();
    EXPECT_FALSE(again->notDurable);
    EXPECT_EQ(ReadBytes(archivePath()), after.ToBlock());
}

TEST_F(ArchiveStoreTest, SaveIntoAFolderThatCannotBeMadeFailsWithTheReason) {
    WriteBytes(root() / "plain-file", {1});
    // A folder cannot be made below a regular file, whoever runs the test, so this fails for root
    // as well, which a folder without write permission would not.
    const fs::path unusable = root() / "plain-file" / "sortilex";
    const auto saved = ArchiveStore(unusable).Save(DrawArchive::Shipped());
    ASSERT_FALSE(saved);
    EXPECT_TRUE(Contains(saved.Error(), "Not a directory")) << saved.Error();
    EXPECT_EQ(ReadBytes(root() / "plain-file"), std::vector<std::uint8_t>{1});
}

TEST_F(ArchiveStoreTest, SaveThatRunsOutOfRoomLeavesTheOldArchiveAndNoTemporaryFile) {
    ArchiveStore store(dataDir());
    ASSERT_TRUE(store.Save(DrawArchive::Shipped()));
    // A file size limit below the new block's 3978 bytes fails the write part-way, as a full disk does.
    const ChildOutcome child = RunInChild([&](std::string& text) {
        // By default, exceeding the file size limit kills the process with SIGXFSZ. With the
        // signal ignored, write fails with EFBIG instead, and the store can tidy up and report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3000, 3000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto saved = store.Save(WithOneAdded());
        text = saved.Error();
        return !saved && Contains(saved.Error(), "File too large") ? 0 : 1;
    });
    EXPECT_EQ(child.exitCode, 0) << child.text;
    EXPECT_EQ(ReadBytes(archivePath()), DrawArchive::Shipped().ToBlock());
    // The old archive must keep the sums that belong to it. Sums of the block that was never put
    // in place would not match the file beside them.
    EXPECT_EQ(ReadBytes(dataDir() / "archive.bin.sums"), SumsBytes(SumsOfBlock(DrawArchive::Shipped().ToBlock())));
    EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "archive.bin.sums"}));
}

// A save puts a new file in place of the old one, and a new file starts with the mode and owner of
// the process that makes it. The store has to carry over those of the old archive.
TEST_F(ArchiveStoreTest, SaveKeepsTheArchivesModeAndOwner) {
    PutArchive(WithOneAdded().ToBlock());
    ::chmod(archivePath().c_str(), 0600);
    GiveToUnprivileged(archivePath());  // root may give a file away; others keep their own
    struct stat before {};
    ASSERT_EQ(::stat(archivePath().c_str(), &before), 0);
    ArchiveStore store(dataDir());
    ASSERT_EQ(store.Load().state, State::Read);
    ASSERT_TRUE(store.Save(DrawArchive::Shipped()));
    struct stat after {};
    ASSERT_EQ(::stat(archivePath().c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file took its place
    // The mask drops the bits for the file's type, leaving the permissions with the set-user,
    // set-group and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST_F(ArchiveStoreTest, ASaveOverAnotherUsersArchiveThatCannotBeGivenToThemIsRefusedAndLeavesTheFiles) {
    // The rename would make the archive this user's, with its mode 0600 shutting its owner out.
    const DrawArchive next = *WithNextDraw(WithOneAdded(), {1, 2, 3, 4, 5, 6});
    for (const bool withFilesBeside : {false, true}) {
        SCOPED_TRACE(withFilesBeside ? "with its previous generation and sums" : "archive.bin alone");
        fs::remove_all(dataDir());
        if (withFilesBeside) {
            // The first save makes the archive and its sums, and the second keeps the shipped
            // history as the previous generation. archive.bin ends with the same block as in the
            // other branch, so the later checks can be shared.
            ArchiveStore first(dataDir());
            ASSERT_TRUE(first.Save(DrawArchive::Shipped()));
            ASSERT_TRUE(first.Save(WithOneAdded()));
        } else {
            PutArchive(AddedBlock());
        }
        FaultyFiles files;
        base::Result<ArchiveStore> store = LockedStore(dataDir(), files);
        ASSERT_TRUE(store) << store.Error();
        ASSERT_EQ(store->Load().state, State::Read);
        const auto before = Snapshot(dataDir());
        // Set after loading and after the snapshot, so that only the save sees a foreign owner.
        // From here Lstat reports this user and group, and Fchown refuses to hand anything over.
        files.ownedBy = 54321;
        const auto saved = store->Save(next);
        ASSERT_FALSE(saved);
        const std::string& says = saved.Error();
        EXPECT_TRUE(Contains(says, "could not be saved in " + archivePath().string())) << says;
        EXPECT_TRUE(Contains(says, "belongs to user 54321 and group 54321")) << says;
        EXPECT_TRUE(Contains(says, "Operation not permitted")) << says;
        EXPECT_TRUE(Contains(says, withFilesBeside ? "archive.bin is unchanged" : "archive.bin there is kept as it is")) << says;
        EXPECT_EQ(ReadBytes(archivePath()), AddedBlock());
        // With files already beside it, the first one that cannot be given back to its owner stops
        // the save, and nothing changes. With archive.bin alone, the previous generation and the
        // sums are new files without an earlier owner, so they are in place by the time the
        // archive itself is refused.
        if (withFilesBeside) EXPECT_EQ(Snapshot(dataDir()), before);
        // Made by this save, these two are this user's and are not what is refused.
        else EXPECT_EQ(FilesIn(dataDir()), (std::vector<std::string>{"archive.bin", "archive.bin.previous",
                                                                      "archive.bin.sums", "sortilex.lock"}));

        // A refusal must not spoil the store: once the owner is no obstacle, the same object saves
        // without loading again.
        files.ownedBy.reset();
        const auto again = store->Save(next);
        ASSERT_TRUE(again) << again.Error();
        EXPECT_EQ(ReadBytes(archivePath()), next.ToBlock());
    }
}

TEST_F(ArchiveStoreTest, KillingASaveAtAnyMomentLeavesTheOldOrTheNewArchiveWholeAndOneTemporaryFileAtMost) {
    const DrawArchive first = DrawArchive::Shipped();
    // Differs from the first in a changed draw and in length, so a file mixing the two would equal
    // neither. Row 5 of the four-year window is archive row 453 - 209 + 5 = 249.
    const DrawArchive second = *WithNextDraw(WithChangedDraw(first, 5, 453 - 209 + 5, {1, 2, 3, 4, 5, 6}), {7, 8, 9, 10, 11, 12});
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(first));
    // Reads without the lock and only ever calls Inspect, so it neither mends nor clears away what
    // a killed child left before that has been counted.
    ArchiveStore reader(dataDir());

    // The fixed seed repeats the same delays on every run. Where in a save a kill lands still
    // depends on how the processes are scheduled.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    bool sawFirst = false;
    bool sawSecond = false;
    const auto temporaryFiles = [&] {
        const std::vector<std::string> files = FilesIn(dataDir());
        return std::count_if(files.begin(), files.end(), [](const std::string& f) { return IsTemporaryArchiveName(f); });
    };
    for (int kill = 1; kill <= 400; ++kill) {
        const pid_t child = ::fork();
        if (child == 0) {
            // As the program does: take the lock (clearing what the last one left), read, save.
            base::Result<ArchiveStore> store = LockedStore(dataDir());
            // _exit leaves at once, without the exit handlers and buffered output that the child
            // inherited from the test program.
            if (!store) ::_exit(1);
            (void)store->Load();
            // Alternates between the two archives so that each save really changes the file. The
            // loop has no end of its own: the kill from the parent ends it.
            for (;;) {
                (void)store->Save(second);
                (void)store->Save(first);
            }
        }
        // Mostly within a save or two; now and then long enough for several to finish.
        ::usleep(static_cast<useconds_t>(kill % 10 == 0 ? 30000 : delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // waitpid has returned, so the child is gone and the file can no longer change while it is
        // inspected. State Read also rules out an archive that would need mending.
        const ArchiveStore::Loaded loaded = reader.Inspect();
        ASSERT_EQ(loaded.state, State::Read) << "after kill " << kill << ": " << loaded.problem.value_or("");
        ASSERT_TRUE(loaded.archive == first || loaded.archive == second) << "after kill " << kill;
        (loaded.archive == second ? sawSecond : sawFirst) = true;
        // Leftovers must not pile up. The next child clears them when it takes the lock, and one
        // killed before it gets that far adds none of its own.
        ASSERT_LE(temporaryFiles(), 1) << "after kill " << kill;
    }
    // Kills landed both before and after the rename of some save.
    EXPECT_TRUE(sawFirst);
    // Seeing both archives shows that the kills were spread over the saves. If only one had turned
    // up, the checks in the loop would have proved little.
    EXPECT_TRUE(sawSecond);
    // The next start clears what the last kill left.
    ASSERT_TRUE(LockedStore(dataDir()));
    EXPECT_EQ(temporaryFiles(), 0);
}

TEST(DefaultDataDirTest, UsesAnAbsoluteXdgDataHomeElseHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because later setenv and unsetenv calls may invalidate the pointer from
    // getenv. After that the pointer only tells whether the variable was set at all.
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DefaultDataDir().Value(), fs::path("/data/xdg/sortilex"));
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    EXPECT_EQ(DefaultDataDir().Value(), fs::path("/home/someone/.local/share/sortilex"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir().Value(), fs::path("/home/someone/.local/share/sortilex"));
    // A home that is not absolute would put the data folder wherever the program was started.
    ::setenv("HOME", "relative/home", 1);
    const base::Result<fs::path> relative = DefaultDataDir();
    ASSERT_FALSE(relative.Ok()) << relative->string();
    EXPECT_NE(relative.Error().find("name one with --data-dir or set HOME"), std::string::npos) << relative.Error();

    // No else is needed here: the variable was removed above and not set again, so one that was
    // unset to begin with is unset now.
    if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace archive

// ---- Damage after the check: what the sums and the previous generation vouch for is kept ----

namespace archive {
namespace {

using namespace archive::testing;
using State = ArchiveStore::State;

// The shipped history and 1,000 more draws.
DrawArchive LongArchive(int extra = 1000) {
    std::vector<Draw> draws(DrawArchive::Shipped().FullArchive().begin(), DrawArchive::Shipped().FullArchive().end());
    for (const Draw& draw : MadeUpDraws(extra, 3)) draws.push_back(draw);
    return *DrawArchive::FromDraws(draws);
}

// Changes two bits of row `row` of archive.bin, more than one bit can set right.
void DamageRow(const fs::path& archive, int row) {
    std::vector<std::uint8_t> bytes = TempFolderTest::ReadBytes(archive);
    bytes[DrawArchive::kArchiveOffset + 6 * static_cast<std::size_t>(row)] ^= 0x03;
    TempFolderTest::WriteBytes(archive, bytes);
}

std::vector<std::string> DamagedCopies(const fs::path& dir) {
    std::vector<std::string> files = FilesIn(dir);
    // Also keeps the sums that were set aside with a damaged file, since their name is the copy's
    // name with .sums added and begins the same way.
    std::erase_if(files, [](const std::string& f) { return !f.starts_with("archive.bin.damaged-"); });
    return files;
}

TEST_F(ArchiveStoreTest, AFileOneImportWroteKeepsTheDrawsBeforeTheDamagedStretchAndItsCopyAside) {
    const DrawArchive written = LongArchive();
    ASSERT_TRUE(ArchiveStore(dataDir()).Save(written));
    // Stretches are 64 rows long: 800 / 64 gives 12, and 12 * 64 = 768 is the first row in it.
    DamageRow(archivePath(), 800);  // stretch 12: rows 768 to 831
    const std::vector<std::uint8_t> damaged = ReadBytes(archivePath());
    const std::vector<std::uint8_t> sums = ReadBytes(dataDir() / "archive.bin.sums");

    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    const ArchiveStore::Loaded loaded = store->Load();
    ASSERT_EQ(loaded.state, State::Mended) << loaded.problem.value_or("");
    // A single save leaves no previous generation to take the stretch from, so the draws end where
    // it begins. Rows 0 to 767 stay, and 1453 - 768 = 685 draws are given up, the first being row
    // 768, reported as draw 769. Rows after the stretch go too, although they were not altered.
    ASSERT_EQ(loaded.archive.archiveDrawCount(), 768);
    EXPECT_TRUE(std::equal(loaded.archive.FullArchive().begin(), loaded.archive.FullArchive().end(),
                           written.FullArchive().begin()));
    const std::string problem = loaded.problem.value_or("");
    EXPECT_TRUE(Contains(problem, "Its check does not match its contents")) << problem;
    EXPECT_TRUE(Contains(problem, "685 draws, from draw 769 ")) << problem;

    // The file as it was and its sums are kept aside; the kept draws are archive.bin now.
    const std::vector<std::string> copies = DamagedCopies(dataDir());
    // The file and its sums are set aside as a pair, and the sums sort second because their name
    // is the longer one.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(dataDir() / copies[0]), damaged);
    EXPECT_EQ(copies[1], copies[0] + ".sums");
    EXPECT_EQ(ReadBytes(dataDir() / copies[1]), sums);
    EXPECT_TRUE(Contains(problem, (dataDir() / copies[0]).string())) << problem;
    EXPECT_EQ(ReadBytes(archivePath()), loaded.archive.ToBlock());
    EXPECT_EQ(ReadBytes(dataDir() / "archive.bin.sums"), SumsBytes(SumsOfBlock(loaded.archive.ToBlock())));
    // A damaged file is never kept as the previous generation.
    EXPECT_FALSE(fs::exists(dataDir() / "archive.bin.previous"));
    // A new store finds nothing left to mend, so the shortened archive and its new sums agree.
    EXPECT_EQ(ArchiveStore(dataDir()).Inspect().state, State::Read);
}

TEST_F(ArchiveStoreTest, AfterSavesOfSingleDrawsTheDamagedStretchIsTakenFromThePreviousGeneration) {
    const DrawArchive first = LongArchive();
    const DrawArchive second = *WithNextDraw(first, {5, 10, 15, 20, 25, 30});
    {
        // The inner block ends this store's life, and with it its hold on the lock, before the
        // file is damaged and another locked store is made on the same folder.
        base::Result<ArchiveStore> store = LockedStore(dataDir());
        ASSERT_TRUE(store) << store.Error();
        ASSERT_EQ(store->Load().state, State::Fresh);
        ASSERT_TRUE(store->Save(first));
        ASSERT_TRUE(store->Save(second));
    }
    // The second save kept the archive as it stood before it, 1453 draws without the newest. Row
    // 800 is the same in both generations, so this copy can fill the damaged stretch.
    EXPECT_EQ(ReadBytes(dataDir() / "archive.bin.previous"), first.ToBlock());
    DamageRow(archivePath(), 800);

    base::Result<ArchiveStore> store = LockedStore(dataDir());
    ASSERT_TRUE(store) << store.Error();
    const ArchiveStore::Loaded loaded = store->Load();
    ASSERT_EQ(loaded.state, State::Mended) << loaded.problem.value_or("");
    // Nothing is lost this time: the stretch, rows 768 to 831, comes from the copy, and the rest,
    // including the newest draw, which the copy lacks, from the damaged file itself.
    EXPECT_EQ(loaded.archive, second);
    EXPECT_TRUE(Contains(loaded.problem.value_or(""), "draws 769 to 832 from the copy kept before the last save"))
        << loaded.problem.value_or("");
}

// A file system that notes, for every write and flush, which file it was for.
class NotedFiles : public base::FileSystem {
public:
    std::vector<std::string> calls;  // "create NAME", "flush NAME", "flush folder"

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = base::FileSystem::Open(path, flags, mode);
        // Fsync is given only a descriptor, so its name is remembered here. The system reuses
        // descriptor numbers, and each successful open overwrites the entry, so that a flush is
        // noted for the file now open under that number.
        if (fd >= 0) names_[fd] = (flags & O_DIRECTORY) != 0 ? std::string("folder") : fs::path(path).filename().string();
        if (fd >= 0 && (flags & O_CREAT) != 0) calls.push_back("create " + names_[fd]);
        return fd;
    }
    int Fsync(int fd) override {
        calls.push_back("flush " + names_[fd]);
        return base::FileSystem::Fsync(fd);
    }

private:
    std::map<int, std::string> names_;
};

TEST_F(ArchiveStoreTest, TheCopyKeptAsideIsWrittenUnderATemporaryNameAndFlushedBeforeItHasItsName) {
    std::vector<std::uint8_t> needsMending = AddedBlock();
    // Clears the position in the header, a fault that can be mended without touching a draw. Load
    // then has to keep a copy of the original and write archive.bin anew.
    needsMending[0] = 0;
    PutArchive(needsMending);
    NotedFiles files;
    base::Result<ArchiveStore> store = LockedStore(dataDir(), files);
    ASSERT_TRUE(store) << store.Error();
    ASSERT_EQ(store->Load().state, State::Mended);
    const std::vector<std::string> copies = DamagedCopies(dataDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(dataDir() / copies[0]), needsMending);

    // Made under a temporary name, flushed, named, the folder flushed; never opened by its own name.
    std::vector<std::string> aside;
    // Folder flushes are kept whatever they were for, as the call does not say. The checks below
    // therefore rely on the copy being made before anything else that flushes the folder.
    std::copy_if(files.calls.begin(), files.calls.end(), std::back_inserter(aside),
                 [](const std::string& call) { return Contains(call, "damaged-") || call == "flush folder"; });
    ASSERT_GE(aside.size(), 3u) << ::testing::PrintToString(files.calls);
    EXPECT_TRUE(aside[0].starts_with("create " + copies[0] + ".tmp-")) << aside[0];
    // Skipping the 7 characters of "create " leaves the temporary name, so this asks for a flush
    // of that very file.
    EXPECT_EQ(aside[1], "flush " + aside[0].substr(7));
    EXPECT_EQ(aside[2], "flush folder");
    // If the copy were created under its final name, an interruption could leave half a file there
    // that looked like the complete original.
    EXPECT_EQ(std::count(files.calls.begin(), files.calls.end(), "create " + copies[0]), 0);
}

}  // namespace
}  // namespace archive
