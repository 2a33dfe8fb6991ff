// The window module (sortilex-window.so, loaded as the program loads it) over SDL's dummy video
// driver: no screen is needed. The test pushes SDL's own events and reads what the display makes
// of them.
#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/WindowDisplay.h"

namespace platform {
namespace {

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        base::Result<std::unique_ptr<WindowDisplay>> opened = OpenWindowDisplay("Sortilex", 640, 480, 1);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        display_ = std::move(*opened);
    }

    WindowDisplay& display() { return *display_; }

    static void PushDrop(std::uint32_t type, const char* file) {
        SDL_Event event{};
        event.type = type;
        event.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

private:
    std::unique_ptr<WindowDisplay> display_;
};

TEST_F(SdlDisplayTest, AFileDroppedOnTheWindowIsADropFileEventWithItsPath) {
    PushDrop(SDL_DROPBEGIN, nullptr);
    PushDrop(SDL_DROPTEXT, "some dragged text");  // text is not a file: nothing to import
    PushDrop(SDL_DROPFILE, "/home/someone/Winning Numbers History.pdf");
    PushDrop(SDL_DROPCOMPLETE, nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);

    const std::optional<InputEvent> dropped = display().WaitEvent();
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(dropped->kind, InputEvent::Kind::DropFile);
    EXPECT_EQ(dropped->file, "/home/someone/Winning Numbers History.pdf");
    // The end of the drop says nothing more; the next event is the one after it.
    const std::optional<InputEvent> next = display().WaitEvent();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->kind, InputEvent::Kind::Quit);
}

}  // namespace
}  // namespace platform
