/*
 * Checks the calculations behind the conjunction chart without opening a window. For a tested
 * number and a period they give how many draws hold it, how often each other number shares those
 * draws, and the bar scale that follows. The click tests cover the way back, from a pixel to a
 * number. Tables are filled with a draw that lacks the tested number, so only the rows set by hand
 * count.
 */
#include "analyses/Conjunction.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "analyses/PeriodCounts.h"
#include "tests/analyses/ChartTables.h"

namespace analyses {
namespace {

TEST(Conjunction, CountsTheDrawsHoldingTheTestedNumber) {
    archive::FourYearTable table = testing::TableOf({10, 11, 12, 13, 14, 15});
    table.Row(1) = {1, 2, 3, 4, 5, 6};
    table.Row(200) = {1, 2, 3, 7, 8, 9};
    table.Row(208) = {2, 3, 4, 40, 41, 42};
    const CoDrawCounts all = CountCoDraws(table, 1, 2);
    EXPECT_EQ(all.timesDrawn, 3);
    EXPECT_EQ(all.counts[2], 0);  // the tested number gets no bar
    EXPECT_EQ(all.counts[3], 3);
    EXPECT_EQ(all.counts[1], 2);
    EXPECT_EQ(all.counts[40], 1);
    EXPECT_EQ(all.counts[10], 0);
    // Largest count 3, smallest 0: 317 / 3 gives 105 whole pixels for each count, wide enough to
    // label every value.
    EXPECT_EQ(all.scale, (CountScale{3, 0, 105, 1}));

    // Period 5 covers the last 13 rows, 196..208. Row 1 drops out, and with it the only draw that
    // holds both 2 and 5.
    const CoDrawCounts threeMonths = CountCoDraws(table, 5, 2);
    EXPECT_EQ(threeMonths.timesDrawn, 2);
    EXPECT_EQ(threeMonths.counts[5], 0);
    EXPECT_EQ(threeMonths.counts[3], 2);
}

TEST(Conjunction, NumberNotDrawnInThePeriodGivesTheLargestScale) {
    const CoDrawCounts counts = CountCoDraws(testing::TableOf({10, 11, 12, 13, 14, 15}), 3, 1);
    EXPECT_EQ(counts.timesDrawn, 0);
    // Index 0 is no number, yet it has to stay 0 as well.
    for (int n = 0; n <= 49; ++n) EXPECT_EQ(counts.counts[n], 0) << n;
    EXPECT_EQ(counts.scale, (CountScale{1, 0, 317, 1}));
}

// Every other number drawn with the tested one equally often (at least once) leaves no spread
// to divide by: it takes the scale of a number not drawn at all.
TEST(Conjunction, EveryOtherNumberDrawnEquallyOftenTakesTheLargestScale) {
    archive::FourYearTable table = testing::TableOf({44, 45, 46, 47, 48, 49});
    // Rows 1..48 hold 1 and five of the other 48 numbers in turn, so each of them five times.
    for (int r = 1; r <= 48; ++r) {
        archive::Draw draw{1, 0, 0, 0, 0, 0};
        // Rows start at 1 here, so the cycle ends in row 48: 240 % 48 = 0 gives 2..6.
        for (int j = 0; j < 5; ++j) draw[j + 1] = static_cast<std::uint8_t>((5 * r + j) % 48 + 2);
        std::sort(draw.begin(), draw.end());
        table.Row(r) = draw;
    }
    const CoDrawCounts counts = CountCoDraws(table, 1, 1);
    for (int n = 2; n <= 49; ++n) ASSERT_EQ(counts.counts[n], 5) << n;
    EXPECT_EQ(counts.timesDrawn, 48);
    // The smallest and largest count are reported as they are, both 5; only the scale is worked
    // out as if they differed by one.
    EXPECT_EQ(counts.scale, (CountScale{5, 5, 317, 1}));
}

TEST(Conjunction, TestedNumberOneOnTheShippedHistory) {
    const archive::FourYearTable table = testing::ShippedTable();
    const int drawn[] = {25, 10, 6, 4, 4};
    for (int p = 1; p <= 5; ++p) {
        const CoDrawCounts counts = CountCoDraws(table, p, 1);
        EXPECT_EQ(counts.timesDrawn, drawn[p - 1]) << p;
        int total = 0;
        for (int n = 1; n <= 49; ++n) total += counts.counts[n];
        // Each draw holding 1 brings five other numbers, and 1 itself is not counted: 25 draws
        // give 125.
        EXPECT_EQ(total, 5 * drawn[p - 1]) << p;
        EXPECT_GE(counts.scale.barScale, 1);
        // The tallest bar must fit into 317 pixels, which holds because the division rounds down.
        EXPECT_LE((counts.scale.maxCount - counts.scale.minCount) * counts.scale.barScale, 317);
    }
}

TEST(ConjunctionClick, ColumnsMapToTheirNumbers) {
    struct Case {
        int x;
        int number;
    };
    // First and last pixels of neighbouring columns: 45..56 is 1, 57..68 is 2, and 69 starts 3.
    // The last column, 49, is 621..632.
    for (const Case c : {Case{45, 1}, Case{56, 1}, Case{57, 2}, Case{68, 2}, Case{69, 3}, Case{621, 49},
                         Case{632, 49}}) {
        EXPECT_EQ(NumberAtColumn(c.x), c.number) << c.x;
    }
}

TEST(ConjunctionClick, OnlyTheChartAreaTakesClicks) {
    struct Case {
        platform::Point at;
        bool inside;
    };
    // Both corners belong to the area; one pixel further out on any side does not.
    for (const Case c : {Case{{45, 31}, true}, Case{{632, 392}, true}, Case{{44, 200}, false},
                         Case{{633, 200}, false}, Case{{300, 30}, false}, Case{{300, 393}, false}}) {
        EXPECT_EQ(IsInClickArea(c.at), c.inside) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
}  // namespace analyses
