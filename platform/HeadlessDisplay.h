#pragma once

#include "platform/Display.h"

namespace platform {

// No window: presenting costs nothing (the screen surface is the picture, and a screenshot
// reads what was presented last). Its input is the script's, which the script's own loop reads.
class HeadlessDisplay : public Display {
public:
    // The screen surface presented last (an empty picture before the first).
    const Bitmap& Shown() const { return shown_ != nullptr ? *shown_ : kNothing; }

    void Present(const Bitmap& screen, const Region&) override { shown_ = &screen; }

private:
    static inline const Bitmap kNothing;
    const Bitmap* shown_ = nullptr;
};

}  // namespace platform
