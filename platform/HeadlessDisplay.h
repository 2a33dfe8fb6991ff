#pragma once

#include "platform/Display.h"

namespace platform {

// No window: the screen is still drawn, input comes from a script.
class HeadlessDisplay : public Display {
public:
    void Present(const Bitmap& screen) override { (void)screen; }
    std::optional<InputEvent> WaitEvent() override { return std::nullopt; }
};

}  // namespace platform
