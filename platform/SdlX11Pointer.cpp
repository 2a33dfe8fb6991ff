/*
 * Goes past SDL to Xlib: one function takes the connection out of a window, the other queries the
 * server over it and must not be given null.
 */
#include "platform/SdlX11Pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

void* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window, &system) != SDL_TRUE || system.subsystem != SDL_SYSWM_X11) return nullptr;
    return system.info.x11.display;
}

bool X11Pointer(void* display, int& x, int& y, bool& leftHeld) {
    auto* x11 = static_cast<Display*>(display);
    Window root = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen; leftHeld then stays unset.
    if (!XQueryPointer(x11, DefaultRootWindow(x11), &root, &child, &x, &y, &windowX, &windowY, &mask)) return false;
    leftHeld = (mask & Button1Mask) != 0;
    return true;
}

}  // namespace platform
