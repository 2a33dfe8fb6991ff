#pragma once

struct SDL_Window;

namespace platform {

// The window's X11 connection when SDL shows it through X11, else null. Kept apart from
// SdlDisplay.cpp, since Xlib's headers define names (Status, KeyPress, Display) that clash with
// the program's.
void* X11DisplayOf(SDL_Window* window);

// Where the pointer is on the desktop and whether its left button is down, asked of the X server
// (SDL's own answer lags behind); false when the server does not say.
bool X11Pointer(void* display, int& x, int& y, bool& leftHeld);

}  // namespace platform
