#pragma once

#include <functional>
#include <utility>

#include "platform/Display.h"

namespace platform {

// No window: presenting costs nothing (the screen surface is the picture, and a screenshot
// reads what was presented last), and the input comes from whoever drives the program (a script).
class HeadlessDisplay : public Display {
public:
    // The next input event, or nullopt when there is no more.
    using InputSource = std::function<std::optional<InputEvent>()>;

    HeadlessDisplay() = default;
    explicit HeadlessDisplay(InputSource input) : input_(std::move(input)) {}

    void SetInput(InputSource input) { input_ = std::move(input); }
    // The screen surface presented last (an empty picture before the first).
    const Bitmap& Shown() const { return shown_ != nullptr ? *shown_ : kNothing; }

    void Present(const Bitmap& screen) override { shown_ = &screen; }
    std::optional<InputEvent> WaitEvent() override { return input_ ? input_() : std::nullopt; }
    void SetIcon(IconSource icon) override { (void)icon; }
    void Minimize() override {}
    void SetDragArea(std::function<bool(Point)> draggable) override { dragArea_ = std::move(draggable); }
    // What SetDragArea was given (null: nothing).
    const std::function<bool(Point)>& DragArea() const { return dragArea_; }

private:
    static inline const Bitmap kNothing;
    InputSource input_;
    const Bitmap* shown_ = nullptr;
    std::function<bool(Point)> dragArea_;
};

}  // namespace platform
