#pragma once

#include <functional>
#include <utility>

#include "platform/Display.h"

namespace platform {

// No window: the screen is presented into a bitmap of its own (what a screenshot shows), and
// the input comes from whoever drives the program (a script).
class HeadlessDisplay : public Display {
public:
    // The next input event, or nullopt when there is no more.
    using InputSource = std::function<std::optional<InputEvent>()>;

    HeadlessDisplay() = default;
    explicit HeadlessDisplay(InputSource input) : input_(std::move(input)) {}

    void SetInput(InputSource input) { input_ = std::move(input); }
    // The screen as last presented.
    const Bitmap& Shown() const { return shown_; }

    void Present(const Bitmap& screen) override { shown_ = screen; }
    std::optional<InputEvent> WaitEvent() override { return input_ ? input_() : std::nullopt; }
    void SetIcon(const Bitmap& icon) override { (void)icon; }
    void Minimize() override {}

private:
    InputSource input_;
    Bitmap shown_;
};

}  // namespace platform
