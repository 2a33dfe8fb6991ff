/*
 * Checks the numbers behind a bar chart of how often each of 49 numbers was drawn. CountChart
 * tallies the draws up to and including a 0-based index and derives the scale from the spread
 * between lowest and highest count. CountAxisTicks and ChartBars then turn that result into axis
 * ticks and bar positions. Expected coordinates grow downwards: a full bar has its top at 24, and
 * a number at the lowest count has a stub at 356.
 */
#include "archiveviews/ChartCounts.h"

#include "archive/DrawArchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace archiveviews {
namespace {

using archive::Draw;

const Draw kFirstDraw{15, 17, 30, 42, 44, 49};
const Draw kSecondDraw{11, 15, 18, 19, 22, 23};

TEST(ChartCountsTest, FirstDrawAloneGivesOneLabelledTickAndSixFullBars) {
    const std::vector<Draw> draws{kFirstDraw, kSecondDraw};
    // Index 0 counts the first draw alone; the second is in the list to show that it is left out.
    const ChartCounts chart = CountChart(draws, 0);

    EXPECT_EQ(chart.minCount, 0);
    EXPECT_EQ(chart.maxCount, 1);
    EXPECT_DOUBLE_EQ(chart.chartScale, 331.0);
    EXPECT_EQ(chart.labelStep, 1);
    EXPECT_EQ(chart.counts[0], 0);

    // One tick is due, for count 1, at the full height of 331.
    EXPECT_EQ(CountAxisTicks(chart), (std::vector<ChartTick>{{331, 1, true}}));

    int fullBars = 0;
    int stubs = 0;
    for (const ChartBar& bar : ChartBars(chart)) {
        EXPECT_EQ(bar.x, 12 * bar.number + 39);
        if (bar.top == 24) {
            ++fullBars;
            EXPECT_TRUE(bar.guideLine);
        } else {
            EXPECT_EQ(bar.top, 356) << bar.number;
            EXPECT_FALSE(bar.guideLine);
            ++stubs;
        }
    }
    EXPECT_EQ(fullBars, 6);
    EXPECT_EQ(stubs, 43);
}

TEST(ChartCountsTest, FirstTwoDrawsPutANumberDrawnOnceAtY190) {
    const std::vector<Draw> draws{kFirstDraw, kSecondDraw};
    const ChartCounts chart = CountChart(draws, 1);

    EXPECT_EQ(chart.counts[15], 2);
    // The counts run from 0 to 2, so the scale is 331 / 2 = 165.5 pixels per draw. One draw rises
    // 165 whole pixels, from 355 to 190.
    EXPECT_DOUBLE_EQ(chart.chartScale, 165.5);
    const std::vector<ChartBar> bars = ChartBars(chart);
    ASSERT_EQ(bars.size(), 49u);
    EXPECT_EQ(bars.front().number, 49);  // drawn from 49 down to 1
    // Bars run from 49 down, so number n is at index 49 - n.
    EXPECT_EQ(bars[49 - 15].top, 24);
    EXPECT_EQ(bars[49 - 17].top, 190);
    EXPECT_EQ(bars[49 - 11].top, 190);
    EXPECT_EQ(bars[49 - 1].top, 356);

    EXPECT_EQ(CountAxisTicks(chart), (std::vector<ChartTick>{{165, 1, true}, {331, 2, true}}));
}

TEST(ChartCountsTest, EqualCountsTakeTheLargestScale) {
    // Draw k holds k..k+5 (wrapping past 49): after 49 draws every number is drawn six times.
    std::vector<Draw> draws;
    for (int k = 0; k < 49; ++k) {
        Draw d{};
        for (int j = 0; j < 6; ++j) d[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((k + j) % 49 + 1);
        // Once k + 5 passes 48 the numbers wrap: k = 48 gives 49 1 2 3 4 5, which must be put back
        // in ascending order.
        std::sort(d.begin(), d.end());
        draws.push_back(d);
    }
    const ChartCounts chart = CountChart(draws, 48);

    EXPECT_EQ(chart.minCount, 6);
    EXPECT_EQ(chart.maxCount, 6);
    // The spread is 0, which can't divide 331; the scale is expected to be that of a spread of 1.
    EXPECT_DOUBLE_EQ(chart.chartScale, 331.0);
    EXPECT_EQ(chart.labelStep, 1);
    EXPECT_EQ(CountAxisTicks(chart), (std::vector<ChartTick>{{331, 7, true}}));
    for (const ChartBar& bar : ChartBars(chart)) {
        EXPECT_EQ(bar.top, 356);
        EXPECT_FALSE(bar.guideLine);
    }
}

TEST(ChartCountsTest, WideSpreadFloorsTheScaleAndStopsTicksBelow335) {
    const std::vector<Draw> draws(4000, Draw{1, 2, 3, 4, 5, 6});
    const ChartCounts chart = CountChart(draws, 3999);

    EXPECT_EQ(chart.maxCount, 4000);
    EXPECT_EQ(chart.minCount, 0);
    // 331 / 4000 is about 0.083, below the floor of 0.1. The tallest bar is then 4000 * 0.1 = 400
    // pixels high and its top is above the chart, at -45.
    EXPECT_DOUBLE_EQ(chart.chartScale, 0.1);
    EXPECT_EQ(chart.labelStep, 161);

    const std::vector<ChartTick> ticks = CountAxisTicks(chart);
    ASSERT_FALSE(ticks.empty());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i].tickLevel, 335);
        EXPECT_EQ(ticks[i].tickValue, static_cast<int>(i) + 1);
        // Ticks exist for each count, but only multiples of 161 carry a label.
        EXPECT_EQ(ticks[i].labelled, ticks[i].tickValue % 161 == 0);
    }
    EXPECT_EQ(ticks.back().tickLevel, 334);
    EXPECT_EQ(ChartBars(chart).back().top, 355 - 400);  // number 1, not clipped
}

TEST(ChartCountsTest, WholeShippedHistoryLabelsEveryEvenCount) {
    const ChartCounts chart = CountChart(archive::DrawArchive::Shipped().FullArchive(), 452);
    EXPECT_EQ(chart.maxCount, 74);
    EXPECT_EQ(chart.minCount, 36);
    EXPECT_EQ(chart.labelStep, 2);

    std::vector<int> labels;
    for (const ChartTick& tick : CountAxisTicks(chart)) {
        if (tick.labelled) labels.push_back(tick.tickValue);
        if (tick.tickValue == 38) {
            // The spread is 74 - 36 = 38, about 8.71 pixels per draw. Count 38 is two above the
            // lowest, so its level is 17 and its y is 347 - 17 = 330.
            EXPECT_EQ(347 - tick.tickLevel, 330);
        }
    }
    std::vector<int> even;
    for (int v = 38; v <= 74; v += 2) even.push_back(v);
    EXPECT_EQ(labels, even);
    for (const ChartBar& bar : ChartBars(chart)) {
        if (chart.counts[static_cast<std::size_t>(bar.number)] == 74) {
            EXPECT_EQ(bar.top, 24);
        }
    }
}

TEST(ChartCountsTest, NegativeLastDrawCountsNothing) {
    const std::vector<Draw> draws{kFirstDraw};
    const ChartCounts chart = CountChart(draws, -1);
    // Nothing is counted, yet maxCount is 1 and not 0, which keeps the spread at 1 and the scale
    // at 331.
    EXPECT_EQ(chart.maxCount, 1);
    EXPECT_EQ(chart.minCount, 0);
    EXPECT_DOUBLE_EQ(chart.chartScale, 331.0);
}

}  // namespace
}  // namespace archiveviews
