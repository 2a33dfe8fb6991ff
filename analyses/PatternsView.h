#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class PatternsView : public shell::ViewWindow {
public:
    PatternsView(shell::Program& program, shell::ViewWindow& parent);

    void Paint(platform::DeviceContext& dc) override;
    void OnLeftButtonDown(platform::Point client) override;
    void DrawPanel(int privateCommand) override;

private:
    std::int16_t pendingClickY = -1;  // none pending
};

}  // namespace analyses
