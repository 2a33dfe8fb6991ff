#pragma once

#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/Display.h"

namespace platform {

// A real window on the user's desktop, width by height screen pixels each shown as a scale by
// scale block (0: the largest that fits). The window code and SDL live in a module of their
// own, loaded only here, so that runs without a window never load SDL and the libraries it
// brings. Fails when the module or SDL is missing or no window can be opened.
base::Result<std::unique_ptr<Display>> OpenWindowDisplay(const std::string& title, int width, int height, int scale);

// Whether the environment names a desktop to show windows on (DISPLAY or WAYLAND_DISPLAY).
bool DesktopAvailable();

// An error shown in a message box on the user's desktop, for a start that fails before its
// window opens. Loads the window module as OpenWindowDisplay does.
base::Status ShowErrorBox(const std::string& title, const std::string& message);

// What the window module exports as kOpenWindowEntry: the open display, or null with the reason
// in error.
using OpenWindowFunction = Display* (*)(const char* title, int width, int height, int scale, std::string* error);
inline constexpr char kOpenWindowEntry[] = "sortilex_open_window";
// What it exports as kShowErrorEntry: true when shown, else false with the reason in error.
using ShowErrorFunction = bool (*)(const char* title, const char* message, std::string* error);
inline constexpr char kShowErrorEntry[] = "sortilex_show_error";

}  // namespace platform
