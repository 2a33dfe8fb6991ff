#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/Input.h"

namespace platform {

// Where the screen surface is shown and input comes from. SdlDisplay is a real window;
// HeadlessDisplay shows nothing and has no input of its own (a script drives the program).
class Display {
public:
    virtual ~Display() = default;
    // Shows the current screen.
    virtual void Present(const Bitmap& screen) = 0;
    // Blocks until the next input event; nullopt when the display has no input of its own.
    virtual std::optional<InputEvent> WaitEvent() = 0;
};

}  // namespace platform
