#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace generator {

class RandomGeneratorView : public shell::ViewWindow {
public:
    RandomGeneratorView(shell::Program& program, shell::ViewWindow& parent);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace generator
