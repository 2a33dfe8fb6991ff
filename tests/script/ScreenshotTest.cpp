// The screenshot command writes its picture whole or not at all: into a temporary file beside
// the target, renamed over it only when complete. It never truncates or deletes anything it did
// not make, and refuses what is not a regular file, saying why once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ReadPng.h"

namespace {

namespace fs = std::filesystem;
using archive::testing::Snapshot;
using archive::testing::TempFolderTest;
using sortilex_test::ChildRun;

// Three bytes that are no PNG, so an old picture left alone cannot be mistaken for a newly written
// one.
const std::vector<std::uint8_t> kOldPicture = {'o', 'l', 'd'};

// One target and what the command must do with it. An empty says expects exit code 0 and a
// picture; otherwise it is the reason that must end the error message.
struct ShotCase {
    const char* name;
    fs::path (*make)(const fs::path& folder);  // the target, made in folder
    bool unprivileged;
    unsigned long fileSize;  // a file size limit; 0: none
    const char* says;        // after "cannot write TARGET: "; empty: the picture is written
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShotCase.
void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

fs::path OldPicture(const fs::path& folder) {
    TempFolderTest::WriteBytes(folder / "shot.png", kOldPicture);
    ::chmod((folder / "shot.png").c_str(), 0600);
    return folder / "shot.png";
}

// FOLDER stands for the temporary folder, whose path is known only when the test runs. The limit
// of 4096 bytes is smaller than the picture, so that write fails after it has begun.
const ShotCase kShots[] = {
    {"absent", [](const fs::path& f) { return f / "shot.png"; }, false, 0, ""},
    {"an old picture", OldPicture, false, 0, ""},
    {"a FIFO",
     [](const fs::path& f) {
         ::mkfifo((f / "shot.png").c_str(), 0644);
         // Nothing reads this pipe, so a plain blocking open for writing would wait without end
         // instead of failing.
         return f / "shot.png";
     },
     false, 0, "it is a named pipe (FIFO), not a regular file"},
    {"a device", [](const fs::path&) { return fs::path("/dev/null"); }, false, 0, "it is a device, not a regular file"},
    {"a folder",
     [](const fs::path& f) {
         fs::create_directories(f / "shot.png" / "inside");
         return f / "shot.png";
     },
     false, 0, "it is a folder"},
    {"a link to an old picture",
     [](const fs::path& f) {
         OldPicture(f);
         // The link is relative and leads to the old picture beside it, so both the link and that
         // picture have to survive.
         fs::create_symlink("shot.png", f / "link.png");
         return f / "link.png";
     },
     false, 0, "it is a symbolic link, which is neither followed nor replaced; name the file itself"},
    {"in a missing folder", [](const fs::path& f) { return f / "missing" / "shot.png"; }, false, 0,
     "no file can be made in FOLDER/missing: No such file or directory"},
    {"over an old picture past the file size limit", OldPicture, false, 4096, "File too large"},
    {"over an old picture in a read-only folder",
     [](const fs::path& f) {
         // The picture has to be made first, since the folder is about to lose its write
         // permission.
         const fs::path target = OldPicture(f);
         ::chmod(f.c_str(), 0555);
         return target;
     },
     true, 0, "no file can be made in FOLDER: Permission denied"},
};

class ScreenshotTargetTest : public TempFolderTest, public testing::WithParamInterface<ShotCase> {
protected:
    // Kept apart from the data folder, so that what the program stores there does not show up in
    // the snapshots.
    fs::path folder() const { return root() / "pictures"; }
    // The read-only case leaves the folder at 0555, where an ordinary user cannot delete entries,
    // so write permission returns before the base TearDown runs.
    void TearDown() override {
        ::chmod(folder().c_str(), 0755);
        TempFolderTest::TearDown();
    }
};

TEST_P(ScreenshotTargetTest, IsWrittenWholeOrRefusedWithItsReason) {
    const ShotCase& c = GetParam();
    ::chmod(root().c_str(), 0755);
    for (const fs::path& made : {folder(), root() / "data"}) {
        fs::create_directories(made);
        // Root is not held back by permission bits, so that case runs the child as another user,
        // who must own both folders. Otherwise it could be refused for the wrong reason.
        if (c.unprivileged && ::geteuid() == 0) {
            ASSERT_EQ(::chown(made.c_str(), sortilex_test::kUnprivilegedUser, sortilex_test::kUnprivilegedUser), 0);
        }
    }
    const fs::path target = c.make(folder());
    // Taken after the target is made and before the child runs, so it includes any old picture.
    const auto before = Snapshot(folder());
    struct stat device {};
    ::stat("/dev/null", &device);

    ChildRun run;
    run.args = {"--headless", "--data-dir", (root() / "data").string()};
    run.input = "screenshot " + target.string() + "\nstate\n";
    run.unprivileged = c.unprivileged;
    run.fileSize = c.fileSize;
    const sortilex_test::ChildResult result = sortilex_test::RunChild(run, root());

    if (std::string(c.says).empty()) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(platform::ReadPng(target.string()).Width(), 640);
        // Only a target that existed before has a mode to keep; the absent one skips this check.
        if (before.count("shot.png")) {
            struct stat info {};
            ASSERT_EQ(::stat(target.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u);  // the mode of the picture it replaced
        }
        // A temporary file left behind would appear as a second name here.
        EXPECT_EQ(archive::testing::FilesIn(folder()), std::vector<std::string>{"shot.png"});
        return;
    }
    std::string says = c.says;
    // The 6 is the length of "FOLDER"; "FOLDER/missing" becomes the real folder's path followed by
    // "/missing".
    if (const std::size_t at = says.find("FOLDER"); at != std::string::npos) says.replace(at, 6, folder().string());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "error: line 1: cannot write " + target.string() + ": " + says + "\n");
    EXPECT_EQ(result.out, "");  // nothing after the failing line
    EXPECT_EQ(Snapshot(folder()), before);
    struct stat after {};
    ASSERT_EQ(::stat("/dev/null", &after), 0);
    // A rename over /dev/null would leave a regular file there, so it must still be a character
    // device with the same device number.
    EXPECT_TRUE(S_ISCHR(after.st_mode) && after.st_rdev == device.st_rdev);
}

INSTANTIATE_TEST_SUITE_P(Targets, ScreenshotTargetTest, testing::ValuesIn(kShots), archive::testing::CaseName<ShotCase>);

}  // namespace
