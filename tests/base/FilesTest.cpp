// The file module's promises: a file is written whole, flushed before it takes its name and its
// folder flushed after, before success is reported; a fault at any step leaves what was there and
// no temporary file; a file replaced keeps its mode (and owner where this user may give it); and
// the temporary files of writes that never finished are known by their names.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using base::FileFault;

// The two differ in length and in every byte, so a target cut short or half overwritten, such as
// "new" or "nld", equals neither.
const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

// A file that cannot be opened gives "(absent)", while an empty one gives "", so the two can be
// told apart in an expectation.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(absent)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held, and goes round base::FileSystem, so preparing a test leaves no
// entry in a watcher's flushes. The stream is a temporary: it is closed, and the bytes handed
// over, at the end of the statement.
void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Folders, links and fifos are listed too, so comparing the whole set also proves that no
// temporary file stayed behind.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Fails the chosen calls; at every flush, notes what was flushed and what the target held then.
class WatchedFiles : public base::FileSystem {
public:
    // Set this before the call under test: Fsync reads this file at every flush to learn what
    // stood under the name at that moment.
    fs::path target;
    // In these four fields 0 lets the real call run; another value is the errno that the call
    // fails with, without touching the disk.
    int writeError = 0;
    int fileFsyncError = 0;
    int folderFsyncError = 0;
    int renameError = 0;
    std::vector<std::string> flushes;  // "file: old", "folder: new"…

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = base::FileSystem::Open(path, flags, mode);
        // Fsync is given only a descriptor, so its kind is noted here. The system hands out closed
        // numbers again, and each successful Open overwrites the old entry.
        if (fd >= 0) folders_[fd] = (flags & O_DIRECTORY) != 0;
        return fd;
    }
    ssize_t Write(int fd, const void* buffer, std::size_t size) override {
        if (writeError != 0) return Fail(writeError);
        // A byte at a time: every write is short.
        return base::FileSystem::Write(fd, buffer, std::min<std::size_t>(size, 1));
    }
    int Fsync(int fd) override {
        const bool folder = folders_[fd];
        // The target is read before the flush runs or fails, so a flush made to fail is still
        // recorded.
        const std::string now = Contents(target);
        // Contents other than the expected ones are noted as they are, so a half-written target
        // shows itself in the failed comparison.
        flushes.push_back(std::string(folder ? "folder: " : "file: ") +
                          (now == "(absent)" ? "absent" : now == "old" ? "old" : now == "new!" ? "new" : now));
        const int error = folder ? folderFsyncError : fileFsyncError;
        return error != 0 ? Fail(error) : base::FileSystem::Fsync(fd);
    }
    int Rename(const char* from, const char* to) override {
        return renameError != 0 ? Fail(renameError) : base::FileSystem::Rename(from, to);
    }

private:
    // Fails the way a system call does, with errno set and -1 returned, so the code under test
    // takes its usual error path.
    static int Fail(int error) {
        errno = error;
        return -1;
    }
    std::map<int, bool> folders_;
};

// Gives every test a folder made before it and removed after it. TearDown also runs when an ASSERT
// has ended the test early.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing_support::MakeTempFolder("sortilex-files"); }
    void TearDown() override { fs::remove_all(folder_); }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

// ---- Written whole, flushed before it has its name, the folder flushed after ----

TEST_F(FilesTest, AReplacedFileIsFlushedBeforeTheRenameAndItsFolderAfter) {
    WatchedFiles files;
    files.target = folder() / "table.txt";
    Put(files.target, kOld);
    ASSERT_TRUE(base::ReplaceFile(files.target, kNew, 0666, files).Ok());
    EXPECT_EQ(Contents(files.target), "new!");
    // The order of steps is read from the contents: "file: old" means the new bytes were flushed
    // while the name still led to the old file, and "folder: new" that the rename came before the
    // folder's flush. Equality also rules out further flushes.
    EXPECT_EQ(files.flushes, (std::vector<std::string>{"file: old", "folder: new"}));
    EXPECT_EQ(Names(folder()), std::set<std::string>{"table.txt"});
}

TEST_F(FilesTest, ANewFileIsFlushedBeforeItTakesItsNameAndItsFolderAfter) {
    WatchedFiles files;
    files.target = folder() / "shot.png";
    const base::FileResult<fs::path> written = base::WriteNewFile(folder(), {"shot", ".png"}, kNew, 0666, files);
    ASSERT_TRUE(written.Ok()) << written.Error().Message();
    EXPECT_EQ(*written, files.target);
    // Nothing had the name shot.png while the file was flushed, so no reader could have found it
    // there unfinished.
    EXPECT_EQ(files.flushes, (std::vector<std::string>{"file: absent", "folder: new"}));
    EXPECT_EQ(Names(folder()), std::set<std::string>{"shot.png"});
}

TEST_F(FilesTest, AMoveToANewNameFlushesTheFolder) {
    WatchedFiles files;
    // The watched target is the name already taken, not the file being moved. "folder: old" below
    // thus shows that the move left the earlier file alone and went on to the next number, "-2".
    // No file flush is expected, as a move writes no contents.
    files.target = folder() / "archive.bin.aside";
    Put(folder() / "archive.bin", kNew);
    Put(files.target, kOld);
    const base::FileResult<fs::path> moved = base::MoveToNewName(folder() / "archive.bin", {"archive.bin.aside", ""}, files);
    ASSERT_TRUE(moved.Ok()) << moved.Error().Message();
    EXPECT_EQ(*moved, folder() / "archive.bin.aside-2");
    EXPECT_EQ(files.flushes, std::vector<std::string>{"folder: old"});
    EXPECT_EQ(Names(folder()), (std::set<std::string>{"archive.bin.aside", "archive.bin.aside-2"}));
}

// ---- A fault at any step: what was there stays, no temporary file, the step and its reason ----

struct Fault {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so each row can set a
    // different error field.
    void (*set)(WatchedFiles& files);
    FileFault::Step step;
    const char* holds;  // what the target holds afterwards
    // The word FOLDER stands for the test's folder, whose path is known only at run time; the test
    // puts it in before comparing.
    const char* says;   // FileFault::Message()
};

// One row for each step that can fail, in the order ReplaceFile takes them. Up to the rename the
// target must still hold "old". The reasons are worded as glibc words these errno values, so
// another C library may need other texts.
const Fault kFaults[] = {
    {"write ENOSPC", [](WatchedFiles& f) { f.writeError = ENOSPC; }, FileFault::Step::Write, "old",
     "No space left on device"},
    {"file fsync EIO", [](WatchedFiles& f) { f.fileFsyncError = EIO; }, FileFault::Step::Flush, "old",
     "Input/output error"},
    {"rename EXDEV", [](WatchedFiles& f) { f.renameError = EXDEV; }, FileFault::Step::Replace, "old",
     "it cannot take the place of the old file: Invalid cross-device link"},
    // The rename has happened: the new file is there, but success is not reported.
    {"folder fsync EIO", [](WatchedFiles& f) { f.folderFsyncError = EIO; }, FileFault::Step::FlushFolder, "new!",
     "it was written, but its folder FOLDER cannot be flushed to disk: Input/output error"},
};

// Takes the temporary folder from FilesTest and the row under test from WithParamInterface; TEST_P
// needs both.
class ReplaceFaultTest : public FilesTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ReplaceFaultTest, LeavesTheOldFileOrTheWholeNewOneAndNoTemporaryFile) {
    WatchedFiles files;
    files.target = folder() / "table.txt";
    Put(files.target, kOld);
    GetParam().set(files);
    const base::FileStatus written = base::ReplaceFile(files.target, kNew, 0666, files);
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error().step, GetParam().step);
    std::string says = GetParam().says;
    // 6 is the length of "FOLDER". Rows without the word are compared as they stand.
    if (const std::size_t at = says.find("FOLDER"); at != std::string::npos) says.replace(at, 6, folder().string());
    EXPECT_EQ(written.Error().Message(), says);
    // InPlace() tells a caller whether the new file has the name in spite of the error, which
    // holds only when the fault came after the rename.
    EXPECT_EQ(written.Error().InPlace(), GetParam().step == FileFault::Step::FlushFolder);
    EXPECT_EQ(Contents(files.target), GetParam().holds);
    EXPECT_EQ(Names(folder()), std::set<std::string>{"table.txt"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplaceFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "write ENOSPC" becomes "write_ENOSPC". Names must also
                             // differ from each other, and so must the rows' names.
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(FilesTest, ANewFileThatCannotBeWrittenWholeLeavesNothing) {
    WatchedFiles files;
    files.target = folder() / "shot.png";
    files.fileFsyncError = EIO;
    const base::FileResult<fs::path> written = base::WriteNewFile(folder(), {"shot", ".png"}, kNew, 0666, files);
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error().step, FileFault::Step::Flush);
    // The flush fails before the file gets its name, so neither shot.png nor its temporary file
    // may be there.
    EXPECT_TRUE(Names(folder()).empty());
}

TEST_F(FilesTest, AFolderThatCannotFlushIsNoFault) {
    // Some file systems cannot flush a folder at all (EINVAL).
    WatchedFiles files;
    files.target = folder() / "table.txt";
    // Compare the EIO row in kFaults: the same call failing with EIO is reported as a fault, while
    // EINVAL counts as success.
    files.folderFsyncError = EINVAL;
    EXPECT_TRUE(base::ReplaceFile(files.target, kNew, 0666, files).Ok());
    EXPECT_EQ(Contents(files.target), "new!");
}

TEST_F(FilesTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    fs::create_directory(folder() / "a folder");
    ASSERT_EQ(::mkfifo((folder() / "a fifo").c_str(), 0600), 0);
    // The link leads nowhere. Code that followed it would take the target for a file that does not
    // exist yet and could put a new one in the link's place.
    fs::create_symlink("elsewhere", folder() / "a link");
    for (const char* name : {"a folder", "a fifo", "a link"}) {
        const base::FileStatus written = base::ReplaceFile(folder() / name, kNew);
        ASSERT_FALSE(written.Ok()) << name;
        EXPECT_EQ(written.Error().step, FileFault::Step::NotAFile) << name;
    }
    EXPECT_TRUE(fs::is_directory(folder() / "a folder"));
    EXPECT_TRUE(fs::is_fifo(folder() / "a fifo"));
    EXPECT_EQ(fs::read_symlink(folder() / "a link"), "elsewhere");
    EXPECT_EQ(Names(folder()), (std::set<std::string>{"a fifo", "a folder", "a link"}));
}

// ---- Modes and owners ----

TEST_F(FilesTest, AReplacedFileKeepsItsModeAndOwnerAndANewOneHasTheModeGivenLessTheUmask) {
    const fs::path kept = folder() / "kept";
    Put(kept, kOld);
    // 0640 differs from the 0666 passed to ReplaceFile below, so the mode found afterwards can
    // only come from the old file.
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // Giving a file to another user takes root's rights. Without them the file keeps this user as
    // owner, and the owner checks below are met more easily.
    if (root) {
        ASSERT_EQ(::chown(kept.c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(kept.c_str(), &before), 0);

    ASSERT_TRUE(base::ReplaceFile(kept, kNew, 0666).Ok());
    struct stat after {};
    ASSERT_EQ(::stat(kept.c_str(), &after), 0);
    // A new inode shows that another file took the name, instead of the old one being rewritten in
    // place.
    EXPECT_NE(after.st_ino, before.st_ino);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);

    // The mask 027 takes write from the group and everything from others: 0666 becomes 0640 and
    // 0604 becomes 0600. The results are asserted only after the old mask is back, so a failure
    // cannot leave it changed for later tests. The local variable hides the function, hence
    // ::umask.
    const mode_t umask = ::umask(027);
    const bool made = base::ReplaceFile(folder() / "made", kNew, 0666).Ok();
    const base::FileResult<fs::path> copy = base::WriteNewFile(folder(), {"copy", ""}, kNew, 0604);
    ::umask(umask);
    ASSERT_TRUE(made);
    ASSERT_TRUE(copy.Ok());
    struct stat info {};
    ASSERT_EQ(::stat((folder() / "made").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(copy->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// A file of another user: what lstat says of the target has owner and group changed, and fchown
// gives fchownError (0: as if it had given the file away).
class OthersFiles : public base::FileSystem {
public:
    fs::path target;
    uid_t owner = 0;
    gid_t group = 0;
    int fchownError = 0;
    std::vector<std::pair<uid_t, gid_t>> chowns;

    // The real call runs first, and only owner and group of the target are altered in its answer.
    // Other paths keep their true values, so a foreign file can be staged without root.
    int Lstat(const char* path, struct stat* info) override {
        const int result = base::FileSystem::Lstat(path, info);
        if (result == 0 && path == target) {
            info->st_uid = owner;
            info->st_gid = group;
        }
        return result;
    }
    // Records the request and never changes a file, so the cases run alike for root and for an
    // ordinary user.
    int Fchown(int, uid_t to, gid_t in) override {
        chowns.emplace_back(to, in);
        if (fchownError == 0) return 0;
        errno = fchownError;
        return -1;
    }
};

TEST_F(FilesTest, AFileThatCannotBeGivenTheOwnerOfTheOneItReplacesIsNotPutInItsPlace) {
    // 54321 has no name here: the numbers stand for it.
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        int fchownError;
        bool replaced;
        std::vector<std::pair<uid_t, gid_t>> chowns;
        // The group case looks only for the end of the phrase, because the user named before it
        // depends on who runs the test.
        const char* belongsTo;  // "" when replaced
    } cases[] = {
        {"another user's file", 54321, 54321, EPERM, false, {{54321, 54321}}, "it belongs to user 54321 and group 54321, "},
        {"a group this user is not in", me, 54321, EPERM, false, {{me, 54321}}, " and group 54321, "},
        {"another user's file given away", 54321, 54321, 0, true, {{54321, 54321}}, ""},
        {"this user's own file", me, myGroup, EPERM, true, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OthersFiles files;
        files.target = folder() / "table.txt";
        files.owner = c.owner;
        files.group = c.group;
        files.fchownError = c.fchownError;
        // All cases share one folder, so the old contents are put back before each.
        Put(files.target, kOld);
        const base::FileStatus written = base::ReplaceFile(files.target, kNew, 0666, files);
        EXPECT_EQ(files.chowns, c.chowns);
        EXPECT_EQ(Contents(files.target), c.replaced ? "new!" : "old");
        EXPECT_EQ(Names(folder()), std::set<std::string>{"table.txt"});
        // Must stay an ASSERT: the lines below read Error(), which only a refused write has.
        ASSERT_EQ(written.Ok(), c.replaced);
        if (c.replaced) continue;
        EXPECT_EQ(written.Error().step, FileFault::Step::KeepOwner);
        const std::string message = written.Error().Message();
        EXPECT_NE(message.find(c.belongsTo), std::string::npos) << message;
        EXPECT_NE(message.find(", and the new file, made by user "), std::string::npos) << message;
        EXPECT_NE(message.find(", cannot be given them: Operation not permitted; it is left as it is"), std::string::npos)
            << message;
    }
}

// ---- Names ----

TEST(NumberedNameTest, NumbersGoBeforeTheExtension) {
    // Number 1 is the bare name, and from 2 on the number goes between stem and extension. The
    // extension is given apart, so the dots in "archive.bin.damaged-…" do not matter and its
    // number goes at the very end.
    const base::NumberedName picture{"sortilex-19970104-120000", ".png"};
    EXPECT_EQ(picture.Numbered(1), "sortilex-19970104-120000.png");
    EXPECT_EQ(picture.Numbered(2), "sortilex-19970104-120000-2.png");
    EXPECT_EQ(picture.Numbered(13), "sortilex-19970104-120000-13.png");
    EXPECT_EQ((base::NumberedName{"archive.bin.damaged-19970104-120000", ""}.Numbered(3)),
              "archive.bin.damaged-19970104-120000-3");
}

TEST(TemporaryNameTest, NamesTheFileItWasMadeForAndNothingElseIsOne) {
    EXPECT_EQ(base::TemporaryNameOf(base::TemporaryName("archive.bin")), "archive.bin");
    EXPECT_EQ(base::TemporaryNameOf(base::TemporaryName("shot.png")), "shot.png");
    // Two writes of the same file must not meet in one temporary file, so every call gives another
    // name.
    EXPECT_NE(base::TemporaryName("shot.png"), base::TemporaryName("shot.png"));
    // A temporary name is a file's name, then ".tmp-" and at least two numbers joined by single
    // hyphens. Only the outer ending is taken off, so "a.tmp-1-2.tmp-77-1-2" belongs to
    // "a.tmp-1-2". An empty name in front, an empty number or a letter makes it an ordinary file.
    const struct {
        const char* file;
        std::optional<std::string> of;
    } cases[] = {
        {"shot.png.tmp-123-4", "shot.png"},
        {"a.tmp-1-2.tmp-77-1-2", "a.tmp-1-2"},
        {"shot.png", std::nullopt},
        {"shot.png.tmp-", std::nullopt},
        {"shot.png.tmp-12", std::nullopt},
        {"shot.png.tmp-12-", std::nullopt},
        {"shot.png.tmp-1--2", std::nullopt},
        {"shot.png.tmp-1-x", std::nullopt},
        {".tmp-1-2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(base::TemporaryNameOf(c.file), c.of) << c.file;
}

// ---- Leftovers ----

pid_t AnEndedProcess() {
    // The child leaves by _exit, so it neither runs the test program's exit handlers nor writes
    // out its copied buffers. The wait matters as well: until it is collected, an ended child
    // still occupies its process number.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void MakeOld(const fs::path& path) {
    // Leaves the access time alone and sets the modification time back by 3600 seconds, one hour.
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    // AT_SYMLINK_NOFOLLOW ages a link itself; without it the time of the file it leads to would
    // change.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(FilesTest, LeftoversAreOnlyTheTemporaryFilesOfTheNamesAskedFor) {
    const std::string ended = std::to_string(AnEndedProcess());
    const std::string living = std::to_string(::getpid());
    // name, old, removed with the lock held (All), removed without it (OfEndedWriters)
    const struct {
        // The rows vary one condition at a time: the writer ended or running, the file old or
        // recent, the name asked for or not. OfEndedWriters removes only the file that is old and
        // whose writer has ended, while All disregards both conditions.
        std::string name;
        bool old;
        bool removedAll;
        bool removedEnded;
    } files[] = {
        {"a.txt.tmp-" + ended + "-1", true, true, true},
        {"a.txt.tmp-" + living + "-1", true, true, false},  // its writer still runs
        {"a.txt.tmp-" + ended + "-2", false, true, false},  // written a moment ago
        {"b.txt.tmp-" + ended + "-1", true, false, false},  // not a name asked for
        {"a.txt.tmp-" + ended, true, false, false},         // not a temporary name
        {"a.txt", true, false, false},
    };
    for (const base::Leftovers which : {base::Leftovers::All, base::Leftovers::OfEndedWriters}) {
        for (const auto& f : files) {
            Put(folder() / f.name, kOld);
            if (f.old) MakeOld(folder() / f.name);
        }
        fs::create_directory(folder() / ("a.txt.tmp-" + ended + "-3"));                         // not a file
        fs::create_symlink("a.txt", folder() / ("a.txt.tmp-" + ended + "-4"));                 // not followed
        // The link is aged too, so its being kept cannot be put down to its being recent.
        MakeOld(folder() / ("a.txt.tmp-" + ended + "-4"));
        // The predicate is given the name a temporary file was made for, not its own: "a.txt" for
        // "a.txt.tmp-12-1".
        base::RemoveLeftovers(folder(), [](std::string_view of) { return of == "a.txt"; }, which);
        std::set<std::string> expected = {"a.txt.tmp-" + ended + "-3", "a.txt.tmp-" + ended + "-4"};
        for (const auto& f : files) {
            if (!(which == base::Leftovers::All ? f.removedAll : f.removedEnded)) expected.insert(f.name);
        }
        EXPECT_EQ(Names(folder()), expected) << (which == base::Leftovers::All ? "All" : "OfEndedWriters");
        EXPECT_EQ(Contents(folder() / "a.txt"), "old");
        // Empties the folder so that the second round starts from the same files as the first.
        for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    }
}

// ---- Writing all ----

TEST_F(FilesTest, WriteAllGoesOnAfterShortWritesAndCallsAWriteThatMakesNoProgressAFullDisk) {
    WatchedFiles oneByteAtATime;
    const fs::path path = folder() / "bytes";
    const base::FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT, 0600));
    // The watcher takes one byte per call, so WriteAll must go on three more times after the first
    // to bring all of "new!" to the file.
    ASSERT_TRUE(base::WriteAll(fd.get(), kNew, oneByteAtATime).Ok());
    EXPECT_EQ(Contents(path), "new!");

    // Returns 0, which is neither an error nor progress, and leaves errno alone. A loop that
    // simply tried again would never end, and the ENOSPC expected below has to come from WriteAll
    // itself.
    class NoProgress : public base::FileSystem {
        ssize_t Write(int, const void*, std::size_t) override { return 0; }
    } noProgress;
    const base::FileStatus stuck = base::WriteAll(fd.get(), kNew, noProgress);
    ASSERT_FALSE(stuck.Ok());
    EXPECT_EQ(stuck.Error().error, ENOSPC);
}

}  // namespace
