/*
 * Declares the chart view of numbers drawn together, which holds a click's x until the next Paint
 * turns it into the tested number.
 */
#pragma once

#include <cstdint>

#include "shell/ViewWindow.h"

namespace analyses {

class ConjunctionAnalyzerView : public shell::ViewWindow {
public:
    ConjunctionAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
    void OnLeftButtonDown(platform::Point client) override;

private:
    std::int16_t pendingClickX = 1000;  // none pending
};

}  // namespace analyses
