#pragma once

#include <memory>
#include <string>

#include "base/Result.h"
#include "platform/WindowDisplay.h"

namespace platform {

// A real window showing the screen scaled by a whole factor; mouse and keyboard mapped back to
// screen pixels; the window's close box arrives as a Quit event, a file dropped on the window as
// a DropFile event. The only file that includes SDL.
class SdlDisplay : public WindowDisplay {
public:
    // scale 0: the largest whole factor that fits the desktop. Fails when SDL cannot start or
    // the window cannot be opened.
    static base::Result<std::unique_ptr<SdlDisplay>> Open(const std::string& title, int width, int height, int scale);
    ~SdlDisplay() override;

    int Scale() const { return scale_; }
    void Present(const Bitmap& screen) override;
    std::optional<InputEvent> WaitEvent() override;
    void SetIcon(IconSource icon) override;
    void Minimize() override;
    void SetDragArea(std::function<bool(Point)> draggable) override;
    void RequestRaise() override;
    void RequestWake() override;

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
