/*
 * Checks how a Program saves a draw archive and what it refuses to do when saving fails. Each save
 * test builds a store on its own folder under the test temp directory, hands it to a Program
 * holding the shipped archive, saves a copy with one more draw, then compares memory, state and a
 * fresh Load from disk. The failures come from a blocked folder, a folder flush that fails and a
 * persist step that answers later. The last test opens a view code in a program that has no views.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>

#include "archive/ArchiveStore.h"
#include "platform/Desktop.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "tests/archive/StoreFixtures.h"

namespace {

namespace fs = std::filesystem;

// Extends the 453 shipped draws by one valid set, so a successful save shows up as a total of 454.
// The same value comes back on each call, which lets a test build it twice and compare.
archive::DrawArchive WithOneMoreDraw() {
    auto next = archive::WithNextDraw(archive::DrawArchive::Shipped(), {2, 8, 19, 27, 33, 41});
    EXPECT_TRUE(next.Ok());
    return *next;
}

TEST(SaveArchiveTest, WritesTheFileThenTakesTheArchiveAndItsDrawTotal) {
    const fs::path dir = fs::path(testing::TempDir()) / "sortilex-program-save";
    // Clears what an interrupted earlier run may have left, so that the later Load can only find
    // what this test wrote.
    fs::remove_all(dir);
    archive::ArchiveStore store(dir);
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
    const archive::DrawArchive next = WithOneMoreDraw();

    ASSERT_TRUE(program.SaveArchive(next).Ok());
    EXPECT_EQ(program.archive(), next);
    EXPECT_EQ(program.state().drawTotal, 454);
    // Reads the archive back through the store, which shows that the draw reached the disk and not
    // just the program's memory.
    EXPECT_EQ(store.Load().archive, next);
    fs::remove_all(dir);
}

TEST(SaveArchiveTest, AFailedWriteChangesNothingInMemory) {
    const fs::path blocker = fs::path(testing::TempDir()) / "sortilex-program-blocker";
    fs::remove_all(blocker);
    // A regular file stands where the parent folder should be, so the folder "data" cannot be made
    // below it, even for root. The temporary stream closes at the end of this statement, so the
    // file exists before the store is used.
    std::ofstream(blocker) << "a file where the data folder should be";
    archive::ArchiveStore store(blocker / "data");
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
    // Sets a known total by hand: had the failed save touched it, the check for 453 below would
    // see 454.
    program.state().drawTotal = 453;

    const base::Status saved = program.SaveArchive(WithOneMoreDraw());
    EXPECT_FALSE(saved.Ok());
    EXPECT_FALSE(saved.Error().empty());
    EXPECT_EQ(program.archive(), archive::DrawArchive::Shipped());
    EXPECT_EQ(program.state().drawTotal, 453);
    fs::remove_all(blocker);
}

using archive::testing::FolderFlushFails;

// The draw is in the file once it has its name: the screen shows it too, and the person is told
// that it is not yet known to be durable.
TEST(SaveArchiveTest, AWrittenFileWhoseFolderCannotBeFlushedIsSavedAndSaidSo) {
    const fs::path dir = fs::path(testing::TempDir()) / "sortilex-program-not-durable";
    fs::remove_all(dir);
    FolderFlushFails files;
    archive::ArchiveStore store(dir, files);
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
    program.CreateMainWindow();
    // Runs the messages queued by opening the window before the save, so the dialog looked for
    // below is sought on a settled desktop.
    desktop.RunUntilIdle();
    const archive::DrawArchive next = WithOneMoreDraw();

    ASSERT_TRUE(program.SaveArchive(next).Ok());
    EXPECT_EQ(program.archive(), next);
    EXPECT_EQ(program.state().drawTotal, 454);
    // A second store without the failing flush reads the same folder, so the check rests on the
    // file itself.
    EXPECT_EQ(archive::ArchiveStore(dir).Load().archive, next);
    ASSERT_TRUE(desktop.HasDialog());
    const auto& controls = desktop.ActiveDialog()->controls;
    // Both phrases must stand in the same control; finding them in two separate controls would not
    // pass.
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const platform::DialogControl& c) {
        return c.text.find("saved") != std::string::npos && c.text.find("not yet known to be safe") != std::string::npos;
    }));
    fs::remove_all(dir);
}

TEST(SaveArchiveTest, WithoutAStoreChangesStayInMemory) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr);
    // With a null store the save still reports success and takes the archive: 453 shipped draws
    // and one more give 454.
    ASSERT_TRUE(program.SaveArchive(WithOneMoreDraw()).Ok());
    EXPECT_EQ(program.archive().archiveDrawCount(), 454);
}

// The browser confirms a durable copy later: until then nothing changes in memory; a refusal
// leaves memory and the file as they were before the save.
TEST(SaveArchiveTest, ADelayedPersistStepDecidesTheOutcome) {
    const fs::path dir = fs::path(testing::TempDir()) / "sortilex-program-persist";
    // Runs the same save with both answers, each from an emptied folder, so the second pass cannot
    // read the first one's file.
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "refused");
        fs::remove_all(dir);
        archive::ArchiveStore store(dir);
        platform::Desktop desktop;
        shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
        program.state().drawTotal = 453;
        shell::Program::SaveDone confirm;
        // Keeps the completion callback instead of calling it, which leaves the save open until
        // the test chooses to answer.
        program.SetPersist([&confirm](shell::Program::SaveDone done) { confirm = std::move(done); });
        std::optional<base::Status> outcome;
        program.SaveArchive(WithOneMoreDraw(), [&outcome](base::Status saved) { outcome = saved; });

        // The step must have run before SaveArchive returned; calling an empty std::function below
        // would throw.
        ASSERT_TRUE(confirm);
        EXPECT_TRUE(program.SavePending());
        EXPECT_FALSE(outcome.has_value());
        EXPECT_EQ(program.archive(), archive::DrawArchive::Shipped());

        confirm(kept ? base::Status{} : base::Status::Failure("quota exceeded"));
        EXPECT_FALSE(program.SavePending());
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->Ok(), kept);
        const archive::DrawArchive expected = kept ? WithOneMoreDraw() : archive::DrawArchive::Shipped();
        EXPECT_EQ(program.archive(), expected);
        EXPECT_EQ(program.state().drawTotal, kept ? 454 : 453);
        // After a refusal the store must load the shipped archive again, so the file written for
        // this save may not remain in effect.
        EXPECT_EQ(store.Load().archive, expected);
        EXPECT_EQ(outcome->Error(), kept ? "" : "quota exceeded");
    }
    fs::remove_all(dir);
}

TEST(OpenViewTest, UnknownViewCodeOpensNothing) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr);
    shell::MainWindow& main = program.CreateMainWindow();
    EXPECT_EQ(program.OpenView(shell::kConjunctionAnalyzer, main), nullptr);  // a program without views
    // Just the main window is left, so the unknown code did not leave a half-opened view behind.
    EXPECT_EQ(desktop.Windows().size(), 1u);
}

}  // namespace
