#pragma once

#include "platform/Bitmap.h"
#include "platform/Region.h"

namespace platform {

// Where the screen surface is shown: a window on the user's desktop (WindowDisplay), the
// browser's canvas (WebDisplay) or nowhere (HeadlessDisplay). Each edge of the program hands its
// input to the session and then presents the screen here.
class Display {
public:
    virtual ~Display() = default;
    // Shows the current screen. changed holds every pixel drawn since the last present (the
    // desktop's painted region): a display may put just that on its surface, or all of it.
    virtual void Present(const Bitmap& screen, const Region& changed) = 0;
};

}  // namespace platform
