#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class SkippingHabitView : public shell::ViewWindow {
public:
    SkippingHabitView(shell::Program& program, shell::ViewWindow& parent);

    void Paint(platform::DeviceContext& dc) override;
    void DrawPanel(int privateCommand) override;
};

}  // namespace analyses
