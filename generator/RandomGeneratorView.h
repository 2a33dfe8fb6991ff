#pragma once

#include <cstdint>

#include "generator/Clock.h"
#include "shell/ViewWindow.h"

namespace generator {

class RandomGeneratorView : public shell::ViewWindow {
public:
    // Generate draws a new set from the clock's reading.
    RandomGeneratorView(shell::Program& program, shell::ViewWindow& parent, const Clock& clock);

    void Paint(platform::DeviceContext& dc) override;

private:
    const Clock& clock_;
};

}  // namespace generator
