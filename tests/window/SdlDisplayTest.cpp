// The window module (sortilex-window.so, loaded as the program loads it) over SDL's dummy video
// driver: no screen is needed. The test pushes SDL's own events and reads what the display makes
// of them.
#include <SDL.h>

#include <cstdlib>
#include <vector>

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

    static void PushKey(SDL_Keycode sym, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof event.text.text);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    // The key events the display makes of what was pushed, up to the Quit.
    std::vector<KeyPress> KeysUntilQuit() {
        std::vector<KeyPress> keys;
        while (const std::optional<InputEvent> event = display().WaitEvent()) {
            if (event->kind == InputEvent::Kind::Quit) break;
            if (event->kind == InputEvent::Kind::Key) keys.push_back(event->key);
        }
        return keys;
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

// A French keyboard's top row: the key of 5 is '(' unshifted, so its keycode says '(' while the
// text typed with Shift says 5. The digit comes from the text, once; Ctrl and Alt combinations
// come from the keys, as Ctrl+P does.
TEST_F(SdlDisplayTest, TypedCharactersComeFromTheTextInTheKeyboardsLayout) {
    PushKey(SDLK_LEFTPAREN, KMOD_LSHIFT);
    PushText("5");
    PushKey(SDLK_a, KMOD_NONE);  // an 'a' typed on the key that says 'q' elsewhere
    PushText("a");
    PushKey(SDLK_KP_7, KMOD_NUM);  // the number pad, Num Lock on
    PushText("7");
    PushKey(SDLK_SPACE, KMOD_NONE);  // Space is a key; its blank text is not a character
    PushText(" ");
    PushText("\xc3\xa9");  // é: no character of the program's
    PushKey(SDLK_p, KMOD_LCTRL);
    PushKey(SDLK_RETURN, KMOD_NONE);
    PushQuit();
    const std::vector<KeyPress> keys = KeysUntilQuit();
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[0].key, Key::Character);
    EXPECT_EQ(keys[0].character, '5');
    EXPECT_EQ(keys[1].character, 'a');
    EXPECT_EQ(keys[2].character, '7');
    EXPECT_EQ(keys[3].key, Key::Space);
    EXPECT_EQ(keys[4].key, Key::Character);
    EXPECT_EQ(keys[4].character, 'p');
    EXPECT_TRUE(keys[4].ctrl);
    EXPECT_EQ(keys[5].key, Key::Return);
}

// The window manager's close (Alt+F4) is a Close, which the program may ask about; SDL_QUIT, which
// SIGINT and SIGTERM send, stays a Quit.
TEST_F(SdlDisplayTest, TheWindowManagersCloseIsACloseAndTheSignalsQuitAQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    PushQuit();
    const std::optional<InputEvent> first = display().WaitEvent();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->kind, InputEvent::Kind::Close);
    const std::optional<InputEvent> second = display().WaitEvent();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->kind, InputEvent::Kind::Quit);
}

}  // namespace
}  // namespace platform
