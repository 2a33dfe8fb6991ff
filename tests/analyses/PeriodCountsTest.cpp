/*
 * Checks how often each number occurs in the rows of a period, and the chart scale derived from
 * those counts. CountDraws takes a table and a period and returns both. The shipped history
 * supplies real values, while a made-up table shows where the 3-month period begins.
 */
#include "analyses/PeriodCounts.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/analyses/ChartTables.h"

namespace analyses {
namespace {

struct PeriodCase {
    int period;
    // barScale is 331 over the spread of the counts, truncated: for period 1, 331 / (37 - 13) =
    // 13.79 gives 13. labelStep is 2 for that spread of 24 and 1 for the spreads of 15 or less.
    CountScale scale;  // maxCount, minCount, barScale, labelStep
};

class ShippedPeriodCounts : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ShippedPeriodCounts, GiveTheRecordsExtremesScaleAndLabelStep) {
    const PeriodCase& c = GetParam();
    const PeriodCounts counts = CountDraws(testing::ShippedTable(), c.period);
    EXPECT_EQ(counts.scale, c.scale);
}

INSTANTIATE_TEST_SUITE_P(FivePeriods, ShippedPeriodCounts,
                         ::testing::Values(PeriodCase{1, {37, 13, 13, 2}}, PeriodCase{2, {21, 6, 22, 1}},
                                           PeriodCase{3, {12, 2, 33, 1}}, PeriodCase{4, {7, 0, 47, 1}},
                                           PeriodCase{5, {5, 0, 66, 1}}),
                         [](const ::testing::TestParamInfo<PeriodCase>& param) {
                             // The outer param is the framework's record and the inner one the
                             // PeriodCase. Test names must be unique, which the period ensures.
                             return "Period" + std::to_string(param.param.period);
                         });

TEST(PeriodCounts, CountEveryNumberOfThePeriodsRows) {
    const archive::FourYearTable table = testing::ShippedTable();
    const PeriodCounts fourYears = CountDraws(table, 1);
    const PeriodCounts threeMonths = CountDraws(table, 5);
    const int expectedFourYears[] = {25, 33, 21, 19, 15};
    const int expectedThreeMonths[] = {4, 2, 3, 1, 1};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(fourYears.counts[n], expectedFourYears[n - 1]) << n;
        EXPECT_EQ(threeMonths.counts[n], expectedThreeMonths[n - 1]) << n;
    }
    EXPECT_EQ(fourYears.counts[37], 13);  // the smallest count of the four years
    // The array is indexed by the number itself, so slot 0 belongs to no number and stays 0.
    EXPECT_EQ(fourYears.counts[0], 0);

    int total = 0;
    for (int n = 1; n <= 49; ++n) total += threeMonths.counts[n];
    // Each of the 13 draws adds six counts, 78 in all; a row missed or read twice would change the
    // sum.
    EXPECT_EQ(total, 6 * 13);
}

TEST(PeriodCounts, OnlyRowsOfThePeriodAreCounted) {
    archive::FourYearTable table = testing::TableOf({1, 2, 3, 4, 5, 6});
    // 10 is also in row 208 and 49 is not, so counts of 1 and 0 show that row 195 was left out.
    // Rows 196 to 207 give number 1 its 12.
    table.Row(195) = {10, 20, 30, 40, 45, 49};  // the row just before the 3-month period
    table.Row(208) = {7, 8, 9, 10, 11, 12};
    const PeriodCounts counts = CountDraws(table, 5);
    EXPECT_EQ(counts.counts[1], 12);
    EXPECT_EQ(counts.counts[10], 1);
    EXPECT_EQ(counts.counts[49], 0);
    EXPECT_EQ(counts.scale.minCount, 0);
    EXPECT_EQ(counts.scale.maxCount, 12);
    EXPECT_EQ(counts.scale.barScale, 27);  // trunc(331 / 12)
    EXPECT_EQ(counts.scale.labelStep, 1);
}

TEST(PeriodCounts, PeriodSinceFirstDrawReadsNoRowOfTheTable) {
    const PeriodCounts counts = CountDraws(testing::ShippedTable(), 6);
    for (int n = 0; n <= 49; ++n) EXPECT_EQ(counts.counts[n], 0);
    // With no draws counted the maximum is still 1, which leaves a spread of 1 to divide by: 331 /
    // 1 = 331.
    EXPECT_EQ(counts.scale, (CountScale{1, 0, 331, 1}));
}

}  // namespace
}  // namespace analyses
