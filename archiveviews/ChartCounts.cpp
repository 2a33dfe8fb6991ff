/*
 * Turns draws into the geometry of a frequency chart. CountChart tallies the numbers and sets the
 * scale; CountAxisTicks and ChartBars then both measure from its minCount with its chartScale, so
 * that ticks and bar tops agree.
 */
#include "archiveviews/ChartCounts.h"

#include <cassert>

#include "shell/NumberColumns.h"

namespace archiveviews {

ChartCounts CountChart(const archive::Game& game, archive::DrawRows draws, int lastDraw) {
    assert(lastDraw < draws.size());
    ChartCounts chart;
    chart.pool = game.pool;
    for (int d = 0; d <= lastDraw; ++d) {
        for (const std::uint8_t n : draws[d]) {
            assert(n >= 1 && n <= game.pool);
            ++chart.counts[n];
        }
    }
    // With no draws counted, maxCount keeps its initial 1 while minCount falls to 0, so the spread
    // is 1.
    for (int n = 1; n <= game.pool; ++n) {
        if (chart.counts[n] > chart.maxCount) chart.maxCount = chart.counts[n];
        if (chart.counts[n] < chart.minCount) chart.minCount = chart.counts[n];
    }
    const int spread = chart.maxCount - chart.minCount;
    chart.chartScale = spread > 0 ? 331.0 / spread : 331.0;
    if (chart.chartScale < 0.1) chart.chartScale = 0.1;
    // Keeps labelled ticks at least 16 pixels apart: a spread of 100 gives 3.31 pixels a count, 16
    // / 3.31 truncates to 4, and a step of 5 spans 16.55 pixels.
    chart.labelStep = static_cast<std::int16_t>(static_cast<int>(16.0 / chart.chartScale) + 1);
    return chart;
}

ChartCounts CountChart(std::span<const archive::Draw> fullArchive, int lastDraw) {
    return CountChart(archive::ClassicGame(), archive::RowsOf(fullArchive), lastDraw);
}

std::vector<ChartTick> CountAxisTicks(const ChartCounts& chart) {
    std::vector<ChartTick> ticks;
    double tickSum = 0.0;
    int tickLevel = 0;
    int tickValue = chart.minCount;
    while (tickLevel + chart.chartScale < 350.0) {
        // The sum keeps the fraction that tickLevel drops, so truncation does not build up: at
        // 3.31 the levels run 3, 6, 9, 13.
        tickSum += chart.chartScale;
        tickLevel = static_cast<int>(tickSum);
        ++tickValue;
        if (tickLevel >= 335) continue;
        ticks.push_back({static_cast<std::int16_t>(tickLevel), static_cast<std::int16_t>(tickValue),
                         tickValue % chart.labelStep == 0});
    }
    return ticks;
}

std::vector<ChartBar> ChartBars(const ChartCounts& chart) {
    const shell::NumberColumns columns = shell::LayOutNumberColumns(chart.pool);
    std::vector<ChartBar> bars;
    bars.reserve(static_cast<std::size_t>(chart.pool));
    for (int n = chart.pool; n >= 1; --n) {
        const int h = static_cast<int>((chart.counts[n] - chart.minCount) * chart.chartScale);
        int top = 355 - h;
        if (top == 355) top = 356;  // a count at minCount still shows a 1-pixel stub
        bars.push_back({n, columns.BarX(n), top, chart.counts[n] != chart.minCount});
    }
    return bars;
}

}  // namespace archiveviews
