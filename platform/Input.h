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

// One input event in screen coordinates. DropFile: a file was dropped on the window (the
// desktop's drag and drop); file is its path.
struct InputEvent {
    enum class Kind { None, MouseDown, MouseUp, MouseMove, Key, Quit, DropFile };
    Kind kind = Kind::None;
    Point at;
    KeyPress key;
    std::string file = {};  // DropFile only
};

}  // namespace platform
