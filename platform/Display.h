#pragma once

#include "platform/Bitmap.h"

namespace platform {

// Where the screen surface is shown: a window on the user's desktop (WindowDisplay), the
// browser's canvas (WebDisplay) or nowhere (HeadlessDisplay). Each edge of the program hands its
// input to the session and then presents the screen here.
class Display {
public:
    virtual ~Display() = default;
    // Shows the current screen.
    virtual void Present(const Bitmap& screen) = 0;
};

}  // namespace platform
