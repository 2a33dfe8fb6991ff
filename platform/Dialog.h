#pragma once

#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

// A modal dialog's resource template. Positions and sizes in dialog units.
struct DialogControl {
    enum class Kind { Text, CenteredText, Icon, BlackFrame, Button };
    Kind kind = Kind::Text;
    int id = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;              // static text (word-wrapped) or button caption
    const Bitmap* icon = nullptr;  // for Kind::Icon
};

struct DialogTemplate {
    std::string caption;
    int x = 0;  // relative to the owner's client origin, when positioned
    int y = 0;
    int width = 0;   // client size
    int height = 0;
    bool positioned = false;  // false: centred over the owner
    std::vector<DialogControl> controls;
};

}  // namespace platform
