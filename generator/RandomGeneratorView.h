#pragma once

#include "shell/ViewWindow.h"

namespace generator {

class RandomGeneratorView : public shell::ViewWindow {
public:
    // Generate draws a new set from the session's clock.
    RandomGeneratorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace generator
