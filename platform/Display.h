#pragma once

#include <functional>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/Input.h"

namespace platform {

// Where the screen surface is shown and input comes from: a real window (SdlDisplay) or its
// headless twin (HeadlessDisplay), driven by the same loop.
class Display {
public:
    virtual ~Display() = default;
    // Shows the current screen.
    virtual void Present(const Bitmap& screen) = 0;
    // Blocks until the next input event; nullopt when the display has no more input.
    virtual std::optional<InputEvent> WaitEvent() = 0;

    // Services of a window on the user's desktop; a display without one ignores them.
    // Where the window's icon (the program's 32 by 32 icon) comes from; a display draws it only
    // when it has a window to put it on, so that a run without one does not pay for it.
    using IconSource = const Bitmap& (*)();
    virtual void SetIcon(IconSource icon) = 0;
    // The minimise box was pressed.
    virtual void Minimize() = 0;
    // Which screen points drag the window across the user's desktop when pressed (the caption
    // bar); null: none. Asked only while the display waits for input.
    virtual void SetDragArea(std::function<bool(Point)> draggable) { (void)draggable; }
    // Asks for the window to come to the front of the user's desktop (another copy of the program
    // wanted to start). Safe to call from any thread; done while the display waits for input.
    virtual void RequestRaise() {}
};

}  // namespace platform
