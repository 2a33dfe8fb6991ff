#pragma once

#include <array>
#include <cstdint>
#include <vector>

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
    // Another game's: the newest four years' flags, where their marks stand, and the five fits,
    // kept the same way for the tested number and the draws held.
    struct GameFits {
        const std::uint8_t* draws = nullptr;  // the first held draw's numbers
        int held = -1;
        int pool = 0;
        int testedNumber = -1;
        std::vector<std::uint8_t> flags;
        std::vector<int> markX;  // of each held draw of the newest four years
        RegressionRowSet rows{};
    };
    const GameFits& Fits(const archive::Game& game, archive::DrawRows draws, int testedNumber);
    // The periods' rows of texts and their regression lines.
    void DrawRows(platform::DeviceContext& dc, const RegressionRowSet& rows);

    int rowsNumber_ = -1;
    const archive::FourYearTable* rowsTable_ = nullptr;
    RegressionRowSet rows_{};
    GameFits fits_;
};

}  // namespace analyses
