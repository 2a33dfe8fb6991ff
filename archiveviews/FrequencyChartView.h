#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/Draw.h"
#include "archiveviews/ChartCounts.h"
#include "shell/ViewWindow.h"

namespace archiveviews {

class FrequencyChartView : public shell::ViewWindow {
public:
    FrequencyChartView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;

private:
    // The counts up to the chosen draw, counted again only when it (or the archive) has changed
    // since: a repaint does not walk the archive.
    const ChartCounts& Counts();

    struct CountsKey {
        int cursorDraw = -1;
        const archive::Draw* draws = nullptr;
        std::size_t drawCount = 0;
        bool operator==(const CountsKey&) const = default;
    };
    CountsKey countsKey_;
    ChartCounts counts_;
};

}  // namespace archiveviews
