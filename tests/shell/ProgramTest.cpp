#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/ArchiveStore.h"
#include "platform/Desktop.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace {

namespace fs = std::filesystem;

archive::DrawArchive WithOneMoreDraw() {
    auto next = archive::WithNextDraw(archive::DrawArchive::Shipped(), {2, 8, 19, 27, 33, 41});
    EXPECT_TRUE(next.Ok());
    return *next;
}

TEST(SaveArchiveTest, WritesTheFileThenTakesTheArchiveAndItsDrawTotal) {
    const fs::path dir = fs::path(testing::TempDir()) / "sortilex-program-save";
    fs::remove_all(dir);
    const archive::ArchiveStore store(dir);
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
    const archive::DrawArchive next = WithOneMoreDraw();

    ASSERT_TRUE(program.SaveArchive(next).Ok());
    EXPECT_EQ(program.archive(), next);
    EXPECT_EQ(program.state().drawTotal, 454);
    EXPECT_EQ(store.Load().archive, next);
    fs::remove_all(dir);
}

TEST(SaveArchiveTest, AFailedWriteChangesNothingInMemory) {
    const fs::path blocker = fs::path(testing::TempDir()) / "sortilex-program-blocker";
    fs::remove_all(blocker);
    std::ofstream(blocker) << "a file where the data folder should be";
    const archive::ArchiveStore store(blocker / "data");
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store);
    program.state().drawTotal = 453;

    const base::Status saved = program.SaveArchive(WithOneMoreDraw());
    EXPECT_FALSE(saved.Ok());
    EXPECT_FALSE(saved.Error().empty());
    EXPECT_EQ(program.archive(), archive::DrawArchive::Shipped());
    EXPECT_EQ(program.state().drawTotal, 453);
    fs::remove_all(blocker);
}

TEST(SaveArchiveTest, WithoutAStoreChangesStayInMemory) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr);
    ASSERT_TRUE(program.SaveArchive(WithOneMoreDraw()).Ok());
    EXPECT_EQ(program.archive().archiveDrawCount(), 454);
}

TEST(OpenViewTest, UnknownViewCodeOpensNothing) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr);
    shell::MainWindow& main = program.CreateMainWindow();
    EXPECT_EQ(program.OpenView(3, main), nullptr);  // no factories registered
    EXPECT_EQ(desktop.Windows().size(), 1u);
}

}  // namespace
