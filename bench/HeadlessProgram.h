#pragma once

#include "session/Session.h"
#include <string_view>

#include "archive/DrawArchive.h"
#include "archive/GameShelf.h"
#include "platform/Desktop.h"
#include "shell/Program.h"
#include "shell/ViewState.h"
#include "shell/ViewWindow.h"

namespace bench {

// The whole program in memory over a screen surface, with no display and no store, as a
// headless run has it after start-up: the main window painted, nothing pending.
class HeadlessProgram {
public:
    explicit HeadlessProgram(const archive::DrawArchive& archive);
    // The same with these games, showing the game of that id (which must hold draws).
    HeadlessProgram(const archive::DrawArchive& archive, const archive::GameShelf& games, std::string_view gameId);

    platform::Desktop& desktop() { return session_.desktop(); }
    shell::Program& program() { return session_.program(); }

    // Opens the view with this code the way a person would (the button that opens its parent,
    // then its own opener, a button or a menu item) and returns it, painted with everything it
    // computes apart from the windows.
    shell::ViewWindow& Open(shell::ViewCode view);
    // The topmost window (the open view, else the main window).
    shell::ViewWindow& Top();
    void Menu(int command);

    // Invalidates the whole client area of the topmost window without erasing and runs until
    // it is painted: one full Paint into the screen surface.
    void RepaintTop();

private:
    void Press(int buttonId);

    app::Session session_;
};

}  // namespace bench
