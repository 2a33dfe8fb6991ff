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
    EXPECT_EQ(scores.barScale, static_cast<int>(331.0 / (never - one)));
}

}  // namespace
}  // namespace analyses
