#pragma once

#include <array>
#include <cstdint>

#include "analyses/Regression.h"
#include "shell/ViewWindow.h"

namespace analyses {

class RegressionAnalyzerView : public shell::ViewWindow {
public:
    RegressionAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;

private:
    // The five periods' fits of the tested number, fitted again only when it has changed since
    // (the archive does not change while the view is open): a repaint only draws them.
    const RegressionRowSet& Rows(const archive::FourYearTable& table, int testedNumber);
    // The periods' rows of texts and their regression lines.
    void DrawRows(platform::DeviceContext& dc, const RegressionRowSet& rows);

    int rowsNumber_ = -1;
    const archive::FourYearTable* rowsTable_ = nullptr;
    RegressionRowSet rows_{};
};

}  // namespace analyses
