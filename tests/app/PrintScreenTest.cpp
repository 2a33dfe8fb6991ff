/*
 * Presses Ctrl+P in a scripted program and checks that exactly one picture of the screen is
 * written to the pictures directory and that a dialog names its path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/PrintScreen.h"
#include "platform/Bitmap.h"
#include "tests/support/ReadPng.h"
#include "tests/support/ScriptedProgram.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintScreenTest, CtrlPWritesTheScreenAndSaysWhere) {
    const fs::path dir = fs::path(testing::TempDir()) / "sortilex-pictures";
    // Pictures left by an earlier run would upset the count of one below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    sortilex_test::ScriptedProgram p;
    app::InstallPrintScreen(p.program());
    // Taken before the key press, because the dialog that follows changes the screen; the saved
    // picture must show it without the dialog.
    const platform::Bitmap before = p.desktop().Screen();

    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Key;
    event.key.key = platform::Key::Character;
    event.key.character = 'p';
    event.key.ctrl = true;
    p.desktop().HandleEvent(event);
    p.desktop().RunUntilIdle();

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(dir)) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].filename().string().rfind("sortilex-", 0), 0u);
    EXPECT_EQ(platform::ReadPng(pictures[0].string()), before);
    ASSERT_TRUE(p.desktop().HasDialog());
    EXPECT_NE(p.Do("dialog").find(pictures[0].string()), std::string::npos);
    // The variable belongs to the whole process, so later tests would otherwise still see this
    // directory.
    unsetenv("XDG_PICTURES_DIR");
    fs::remove_all(dir);
}

}  // namespace
