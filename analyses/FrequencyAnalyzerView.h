#pragma once

#include <cstdint>

#include "analyses/PeriodCounts.h"
#include "shell/ViewWindow.h"

namespace analyses {

class FrequencyAnalyzerView : public shell::ViewWindow {
public:
    FrequencyAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;

private:
    // The chosen period's counts, counted again only when the period or the draws have changed
    // since: a repaint only draws them.
    const PeriodCounts& Counts(const archive::Game& game, int period);

    struct CountsKey {
        const void* draws = nullptr;  // the four-year table, or another game's first held draw
        int held = -1;
        int pool = 0;
        int period = -1;
        bool operator==(const CountsKey&) const = default;
    };
    CountsKey countsKey_;
    PeriodCounts counts_;
};

}  // namespace analyses
