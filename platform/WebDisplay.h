#pragma once

#include <cstdint>
#include <functional>

#include "platform/Display.h"
#include "platform/Input.h"

namespace platform {

// The page's canvas (#sortilex), shown at any scale by the page: the screen is put on it as it
// is, mouse and finger positions are mapped back to screen pixels, and the keyboard of the page
// goes to the program while the canvas has the focus. The browser calls back for each event, which goes to the handler at once (it
// hands the event on and presents): nothing here waits for input. The only file that includes
// the browser's headers.
class WebDisplay : public Display {
public:
    using EventHandler = std::function<void(const InputEvent&)>;

    WebDisplay(int width, int height, EventHandler handler);
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    // Puts the changed rectangles of the screen on the canvas (all of it the first time).
    void Present(const Bitmap& screen, const Region& changed) override;
    // Puts the whole screen presented last on the canvas again (for benchmarks: the page's floor).
    void UploadWhole();

    // Where a finger's tap at a screen pixel is meant to land (Desktop::FingerTarget); without
    // one, where it touches.
    using FingerTarget = std::function<Point(Point)>;
    void SetFingerTarget(FingerTarget target) { fingerTarget_ = std::move(target); }

    // Called by the browser's callbacks.
    void Deliver(const InputEvent& event) { handler_(event); }
    Point ToScreen(double clientX, double clientY) const;
    // The finger followed as the mouse: pressed (moved to its target first), moved by as much as
    // it moves, lifted.
    bool FingerDown() const { return finger_ >= 0; }
    long FingerId() const { return finger_; }
    void FingerPress(long id, double clientX, double clientY);
    void FingerMove(double clientX, double clientY);
    void FingerRelease(double clientX, double clientY);

private:
    void Upload(Rect r);

    int width_;
    int height_;
    EventHandler handler_;
    const std::uint32_t* shownPixels_ = nullptr;  // the screen presented last, null before the first
    FingerTarget fingerTarget_;
    long finger_ = -1;   // the touch followed, -1 for none
    Point fingerShift_;  // from where it touched to its target
};

}  // namespace platform
