#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.h"
#include "platform/Display.h"
#include "platform/Input.h"

namespace platform {

// A window of the program's own on the user's desktop (SdlDisplay, in the window module). The
// program's loop for a window waits here for each input event, hands it on and presents the
// screen.
class WindowDisplay : public Display {
public:
    // Blocks until the next input event; nullopt when the display has no more input.
    virtual std::optional<InputEvent> WaitEvent() = 0;

    // Where the window's icon (the program's 32 by 32 icon) comes from; drawn only once there
    // is a window to put it on, so that a run without one does not pay for it.
    using IconSource = const Bitmap& (*)();
    virtual void SetIcon(IconSource icon) = 0;
    // The window's title on the user's desktop (its taskbar entry, its switcher): outside the
    // screen that the program draws.
    virtual void SetTitle(const std::string& title) { (void)title; }
    // The minimise box was pressed.
    virtual void Minimize() = 0;
    // Which screen points drag the window across the user's desktop when pressed (the caption
    // bar); null: none. Asked only while the display waits for input.
    virtual void SetDragArea(std::function<bool(Point)> draggable) = 0;
    // Asks for the window to come to the front of the user's desktop (another copy of the program
    // wanted to start). Safe to call from any thread; done while the display waits for input.
    virtual void RequestRaise() = 0;
    // Makes WaitEvent return an event that asks for nothing (Kind::None), so that the loop
    // settles and presents again: work done apart from the windows has finished. Safe to call
    // from any thread.
    virtual void RequestWake() = 0;
    // A short note beside the program's name in the window's title, for some seconds (empty: the
    // name alone again).
    virtual void SetStatus(const std::string& status) = 0;
};

// A real window on the user's desktop, width by height screen pixels each shown as a scale by
// scale block (0: the largest that fits). The window code and SDL live in a module of their
// own, loaded only here, so that runs without a window never load SDL and the libraries it
// brings. Fails when the module or SDL is missing or no window can be opened.
base::Result<std::unique_ptr<WindowDisplay>> OpenWindowDisplay(const std::string& title, int width, int height, int scale);

// Whether the environment names a desktop to show windows on (DISPLAY or WAYLAND_DISPLAY).
bool DesktopAvailable();

// An error shown in a message box on the user's desktop, for a start that fails before its
// window opens. Loads the window module as OpenWindowDisplay does.
base::Status ShowErrorBox(const std::string& title, const std::string& message);

// What the window module exports as kOpenWindowEntry: the open display, or null with the reason
// in error.
using OpenWindowFunction = WindowDisplay* (*)(const char* title, int width, int height, int scale, std::string* error);
inline constexpr char kOpenWindowEntry[] = "sortilex_open_window";
// What it exports as kShowErrorEntry: true when shown, else false with the reason in error.
using ShowErrorFunction = bool (*)(const char* title, const char* message, std::string* error);
inline constexpr char kShowErrorEntry[] = "sortilex_show_error";

}  // namespace platform
