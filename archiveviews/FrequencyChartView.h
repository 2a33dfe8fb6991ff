#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace archiveviews {

class FrequencyChartView : public shell::ViewWindow {
public:
    FrequencyChartView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace archiveviews
