#pragma once

#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/WindowDisplay.h"

namespace platform {

// A real window showing the screen scaled by a whole factor; mouse and keyboard mapped back to
// screen pixels, typed characters as the keyboard's layout makes them; the window manager's close
// arrives as a Close event, SIGINT and SIGTERM as Quit, a file dropped on the window as a
// DropFile event. The only file that includes SDL, with SdlX11Pointer.cpp beside it for what
// needs Xlib.
class SdlDisplay : public WindowDisplay {
public:
    // scale 0: the largest whole factor that fits the desktop. Fails when SDL cannot start or
    // the window cannot be opened.
    static base::Result<std::unique_ptr<SdlDisplay>> Open(const std::string& title, int width, int height, int scale);
    ~SdlDisplay() override;

    int Scale() const { return scale_; }
    void Present(const Bitmap& screen, const Region& changed) override;
    std::optional<InputEvent> WaitEvent() override;
    void SetIcon(IconSource icon) override;
    void SetTitle(const std::string& title) override;
    void Minimize() override;
    void SetDragArea(std::function<bool(Point)> draggable) override;
    void RequestRaise() override;
    void RequestWake() override;
    void SetStatus(const std::string& status) override;

    // An error in a message box of its own, without a window of the program's (SDL need not be
    // started). Fails when there is no desktop to show it on.
    static base::Status ShowError(const std::string& title, const std::string& message);

private:
    SdlDisplay();
    base::Status Start(const std::string& title, int width, int height, int scale);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    int scale_ = 1;
};

}  // namespace platform
