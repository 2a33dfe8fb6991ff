#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace archiveviews {

class DataEntryView : public shell::ViewWindow {
public:
    DataEntryView(shell::Program& program, shell::ViewWindow& parent);

    void Paint(platform::DeviceContext& dc) override;
    void OnLeftButtonDown(platform::Point client) override;
    void DrawPanel(int privateCommand) override;
};

}  // namespace archiveviews
