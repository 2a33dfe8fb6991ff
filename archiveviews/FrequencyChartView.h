/*
 * Second-level window that paints draw counts from the shared view state, keeping none itself.
 */
#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace archiveviews {

class FrequencyChartView : public shell::ViewWindow {
public:
    FrequencyChartView(shell::Program& program, shell::ViewWindow& parent);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace archiveviews
