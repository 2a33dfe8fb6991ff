#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class RegressionAnalyzerView : public shell::ViewWindow {
public:
    RegressionAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace analyses
