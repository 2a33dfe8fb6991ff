#include "analyses/Overdue.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/analyses/ChartTables.h"

namespace analyses {
namespace {

TEST(Overdue, ShippedHistoryRatesSixColdestAndSeventeenHottest) {
    const OverdueScores scores = ComputeOverdue(testing::ShippedTable());
    EXPECT_NEAR(scores.maxScore - scores.minScore, 4.388, 0.0005);
    EXPECT_EQ(scores.minScore, 0);
    EXPECT_EQ(scores.barScale, 75);
    EXPECT_DOUBLE_EQ(scores.barFactor, 18.75);
    EXPECT_DOUBLE_EQ(scores.overdueScore[17], 0);
    EXPECT_EQ(scores.barHeight[17], 0);
    EXPECT_EQ(scores.barHeight[6], 328);
    EXPECT_EQ(scores.barHeight[22], 324);
    EXPECT_EQ(scores.barHeight[25], 320);
    for (int n = 1; n <= 49; ++n) {
        EXPECT_EQ(scores.barHeight[n] % 4, 0) << n;
        EXPECT_GE(scores.barHeight[n], 0) << n;
        EXPECT_LE(scores.barHeight[n], 328) << n;
    }
    EXPECT_EQ(*std::max_element(scores.barHeight.begin() + 1, scores.barHeight.end()), 328);
}

TEST(Overdue, RecentSegmentsWeighMoreAndTheLastIsDividedBySix) {
    // Number 1 in every row; 2 only in the oldest segment, 3 only in the newest.
    archive::FourYearTable table = testing::TableOf({1, 10, 11, 12, 13, 14});
    for (int r = 1; r <= 104; ++r) table.Row(r) = {1, 2, 10, 11, 12, 13};
    for (int r = 196; r <= 208; ++r) table.Row(r) = {1, 3, 10, 11, 12, 13};
    const OverdueScores scores = ComputeOverdue(table);

    // Before the shift, a number never drawn scores 6/49 * 15; 1 scores that less
    // 1 + 2 + 3 + 4 + 5 * 13/6, the smallest of all.
    const double never = 6.0 / 49 * 15;
    const double one = never - (1 + 2 + 3 + 4 + 5 * 13.0 / 6);
    EXPECT_NEAR(scores.overdueScore[1], 0, 1e-12);
    EXPECT_NEAR(scores.overdueScore[40], never - one, 1e-12);
    EXPECT_NEAR(scores.overdueScore[2], never - 1 - one, 1e-12);
    EXPECT_NEAR(scores.overdueScore[3], never - 5 * 13.0 / 6 - one, 1e-12);
    EXPECT_NEAR(scores.maxScore, never - one, 1e-12);
    EXPECT_EQ(scores.barScale, 15);  // 331 / 20.83 = 15.9
}

TEST(Overdue, BarScaleIs331OverTheSpreadTruncated) {
    // Number 1 in every row but row 160 (segment 3); the other five numbers of each row run
    // round 2..48, so 49 is never drawn. The spread is number 1's weighted draws:
    // 104/104 + 2 * 52/52 + 3 * 25/26 + 4 * 13/13 + 5 * 13/6 = 20.7179, and 331 / 20.7179 = 15.98
    // where 332 would give 16.02.
    archive::FourYearTable table;
    for (int r = 1; r <= 208; ++r) {
        archive::Draw draw{};
        const bool withOne = r != 160;
        if (withOne) draw[0] = 1;
        for (std::size_t j = withOne ? 1 : 0; j < 6; ++j) draw[j] = static_cast<std::uint8_t>(2 + (5 * r + j) % 47);
        table.Row(r) = draw;
    }
    const OverdueScores scores = ComputeOverdue(table);
    EXPECT_NEAR(scores.maxScore - scores.minScore, 20.7179, 0.00005);
    EXPECT_NEAR(scores.overdueScore[1], 0, 1e-12);
    EXPECT_EQ(scores.barScale, 15);
    EXPECT_DOUBLE_EQ(scores.barFactor, 3.75);
    EXPECT_EQ(scores.barHeight[49], 308);  // 4 * trunc(20.7179 * 3.75 = 77.69)
}

}  // namespace
}  // namespace analyses
