#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

struct _XDisplay;

namespace walk {

// A child process; killed when the object goes if it still runs.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int passFd = -1);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    // The exit code (128 + signal when killed), or nullopt if it has not ended in time.
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// An X server of its own (Xvfb) with a screen of the given size, and a connection to it.
class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool Ready() const { return display_ != nullptr; }
    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

    // The top-level window with this exact title, waiting for it to be mapped; 0 when none came.
    unsigned long FindWindow(const std::string& title, std::chrono::milliseconds timeout);
    // What the window shows, pixel for pixel.
    platform::Bitmap Capture(unsigned long window);

    // Input through xdotool, as a person's mouse and keyboard: a left click at window pixel
    // (x, y), or a key by its X name ("F10", "Return", "shift+Tab").
    bool Click(unsigned long window, int x, int y);
    bool Key(unsigned long window, const std::string& keys);

private:
    bool Xdotool(const std::vector<std::string>& arguments);

    std::optional<Child> server_;
    std::string name_;
    _XDisplay* display_ = nullptr;
};

}  // namespace walk
