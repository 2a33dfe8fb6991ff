#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class PatternsView : public shell::ViewWindow {
public:
    PatternsView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
    void OnLeftButtonDown(platform::Point client) override;
    void DrawPanel(int privateCommand) override;

private:
    void PaintAnyGame(platform::DeviceContext& dc);
    // Applies a pending click, then draws the indicated number and every mark, through a device
    // context of its own.
    void drawPatternMarks();

    std::int16_t pendingClickY = -1;  // none pending
};

}  // namespace analyses
