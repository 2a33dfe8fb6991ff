// The frequency chart's counts and the trend graph's curve on a game other than 6/49, worked by
// hand on the made-up game of tests/analyses/SmallGames.h.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analyses/Regression.h"
#include "archive/GameRules.h"
#include "archiveviews/ChartCounts.h"
#include "archiveviews/TrendCurve.h"
#include "tests/analyses/SmallGames.h"

namespace archiveviews {
namespace {

using analyses::testing::RoundDraws;
using analyses::testing::SixOf20TwiceAWeek;

TEST(GameChartsTest, CountsUpToTheChosenDraw) {
    const archive::Game game = SixOf20TwiceAWeek();
    const archive::GameDraws draws = RoundDraws(game, 60);
    // Draws 0..9 hold every number 3 times; 10, 11 and 12 hold 1..6, 7..12 and 13..18.
    const ChartCounts chart = CountChart(game, draws.Rows(), 12);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(chart.counts[static_cast<std::size_t>(n)], n <= 18 ? 4 : 3) << n;
    EXPECT_EQ(chart.counts[21], 0);
    EXPECT_EQ(chart.maxCount, 4);
    EXPECT_EQ(chart.minCount, 3);
    EXPECT_DOUBLE_EQ(chart.chartScale, 331);
    // Every number alike after six rounds: no spread, the largest scale.
    const ChartCounts all = CountChart(game, draws.Rows(), 59);
    EXPECT_EQ(all.minCount, 18);
    EXPECT_EQ(all.maxCount, 18);
    EXPECT_DOUBLE_EQ(all.chartScale, 331);
}

TEST(GameChartsTest, TheCurveRisesPoolOverPicksLessOneAtAHit) {
    EXPECT_EQ(TrendRise(archive::ClassicGame()), 7.17);  // 49/6 - 1 = 7.1667, the 6/49 graph's step
    EXPECT_EQ(TrendRise(*archive::FindBuiltInGame("florida-lotto")), 7.83);  // 53/6 - 1 = 7.8333
    EXPECT_EQ(TrendRise(SixOf20TwiceAWeek()), 2.33);  // 20/6 - 1 = 2.3333

    // Number 1 from draw 50 to the newest, 59: hits at 50, 53 and 56. From 220: 217.67, 218.67,
    // 219.67, 217.34, 218.34, 219.34, 217.01, 218.01, 219.01, 220.01.
    const archive::Game game = SixOf20TwiceAWeek();
    const archive::GameDraws draws = RoundDraws(game, 60);
    const std::vector<TrendStep> steps = TrendCurve(game, draws.Rows(), 50, 60, 1);
    ASSERT_EQ(steps.size(), 10u);
    const int ys[] = {217, 218, 219, 217, 218, 219, 217, 218, 219, 220};
    const char* levels[] = {"2.33", "1.33", "0.33", "2.66", "1.66", "0.66", "2.99", "1.99", "0.99", "-0.01"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(50 + i));
        EXPECT_EQ(steps[i].draw, 50 + static_cast<int>(i));
        EXPECT_EQ(steps[i].hit, i % 3 == 0 && i < 9);
        EXPECT_EQ(steps[i].at, (platform::Point{8 + static_cast<int>(i), ys[i]}));
        EXPECT_EQ(analyses::FixedPoint(220 - steps[i].trendY, 2), levels[i]);
    }
}

TEST(GameChartsTest, SpansOfMoreDrawsThanSixteenBits) {
    // A game may hold more draws than the 6/49 archive's 32767: the span and its end stay whole.
    const TrendSpan span = ComputeTrendSpan(100, 40100);
    EXPECT_EQ(span.spanDraws, 40000);
    EXPECT_EQ(span.endDraw, 699);
    EXPECT_EQ(ComputeTrendSpan(39999, 40000).endDraw, 39999);
}

}  // namespace
}  // namespace archiveviews
