#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/Draw.h"
#include "archiveviews/ChartCounts.h"
#include "shell/ViewWindow.h"

namespace archiveviews {

class FrequencyChartView : public shell::ViewWindow {
public:
    FrequencyChartView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;

private:
    // The counts up to the chosen draw, with the axis's ticks and the bars they make, worked out
    // again only when it (or the draws shown) has changed since: a repaint does not walk the
    // archive.
    const ChartCounts& Counts();

    struct CountsKey {
        int cursorDraw = -1;
        const void* draws = nullptr;
        std::size_t drawCount = 0;
        int pool = 0;
        bool operator==(const CountsKey&) const = default;
    };
    void Take(const CountsKey& key, const ChartCounts& counts);

    CountsKey countsKey_;
    ChartCounts counts_;
    std::vector<ChartTick> ticks_;
    std::vector<ChartBar> bars_;
};

}  // namespace archiveviews
