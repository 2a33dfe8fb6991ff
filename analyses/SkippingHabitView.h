#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class SkippingHabitView : public shell::ViewWindow {
public:
    SkippingHabitView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    // The fixed grid; the values come from drawSkipTable.
    void Paint(platform::DeviceContext& dc) override;
    void DrawPanel(int privateCommand) override;

private:
    // The tested number, the cells and the period heading, recomputed from the archive, through
    // a device context of its own; number and period changes run only this.
    void drawSkipTable();
};

}  // namespace analyses
