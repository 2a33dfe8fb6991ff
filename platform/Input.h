#pragma once

#include <string>

#include "platform/Geometry.h"

namespace platform {

enum class Key {
    None, Tab, Return, Space, Escape, F4, F10, Up, Down, Left, Right, Alt, Character, PrintScreen,
    Backspace
};

struct KeyPress {
    Key key = Key::None;
    char character = 0;  // for Key::Character (as typed, e.g. 'p')
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// One input event in screen coordinates.
//
// Mouse events are the left button's; MouseMove is the pointer moving, with or without the
// button held. A Key event is a key pressed; one with Key::Alt is the Alt key pressed and released
// with nothing between (it enters the menu bar). A display that sees the Alt key itself sends
// AltDown and AltUp instead and lets the desktop decide: the release enters the menu bar only when
// no key, button, drag or move of the window came between. WindowMoved: the user's desktop moved
// the window or gave the focus to another (as a window manager's Alt+drag or Alt+Tab do).
// DropFile: a file was dropped on the window (the desktop's drag and drop); file is its path.
// Quit ends the program; Close is the user's desktop asking the window to close (the window
// manager's Alt+F4 or close button), which the program may first ask about.
struct InputEvent {
    enum class Kind { None, MouseDown, MouseUp, MouseMove, Key, Quit, DropFile, AltDown, AltUp, WindowMoved, Close };
    Kind kind = Kind::None;
    Point at;
    KeyPress key;
    std::string file = {};  // DropFile only
};

}  // namespace platform
