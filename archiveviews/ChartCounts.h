#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "archive/Draw.h"
#include "archive/DrawRows.h"
#include "archive/Game.h"
#include "archive/GameRules.h"

namespace archiveviews {

// How often each number was drawn from the first draw up to a chosen one, and the scale that
// lets the tallest bar reach 331 pixels above the baseline.
struct ChartCounts {
    std::array<int, archive::kMaxPool + 1> counts{};  // index 1..N; 0 is never counted
    int maxCount = 1;
    int minCount = 32000;
    double chartScale = 0.0;  // pixels per count above minCount, at least 0.1
    std::int16_t labelStep = 1;
    int pool = archive::kHighestNumber;  // N: the numbers counted
};

// Counts draws 0..lastDraw (none when lastDraw is negative) of the numbers 1..N. When all N
// counts are equal there is no spread to scale, so the chart takes the largest scale, 331 per
// count.
ChartCounts CountChart(const archive::Game& game, archive::DrawRows draws, int lastDraw);
// The 6/49 game's FullArchive.
ChartCounts CountChart(std::span<const archive::Draw> fullArchive, int lastDraw);

// One tick of the count axis that is drawn (ticks from 335 pixels up are skipped).
struct ChartTick {
    std::int16_t tickLevel = 0;  // pixels above the baseline
    std::int16_t tickValue = 0;
    bool labelled = false;  // a long tick with its value written beside it
    bool operator==(const ChartTick&) const = default;
};

// Walks the axis by tickSum += chartScale while tickLevel + chartScale stays below 350.
std::vector<ChartTick> CountAxisTicks(const ChartCounts& chart);

// The bar of number n: from the baseline up to top; a guide line at top when the count
// differs from minCount.
struct ChartBar {
    int number = 0;
    int x = 0;
    int top = 0;
    bool guideLine = false;
    bool operator==(const ChartBar&) const = default;
};

// Bars for n = N down to 1, the order they are drawn in, in the columns of shell::LayOutNumberColumns(N).
std::vector<ChartBar> ChartBars(const ChartCounts& chart);

}  // namespace archiveviews
