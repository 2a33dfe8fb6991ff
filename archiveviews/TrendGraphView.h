#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace archiveviews {

class TrendGraphView : public shell::ViewWindow {
public:
    TrendGraphView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
};

}  // namespace archiveviews
