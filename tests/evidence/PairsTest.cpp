#include "evidence/Pairs.h"

#include <gtest/gtest.h>

#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

TEST(ComputePairs, GivesEveryPairInOrderWithItsDrawsAndExpectation) {
    const std::vector<PairRow> rows = ComputePairs(testing::Halves());
    ASSERT_EQ(rows.size(), 66U);
    EXPECT_EQ(rows.front().first, 1);
    EXPECT_EQ(rows.front().second, 2);
    EXPECT_EQ(rows[11].first, 2);  // (1,2) .. (1,12), then (2,3)
    EXPECT_EQ(rows[11].second, 3);
    EXPECT_EQ(rows.back().first, 11);
    EXPECT_EQ(rows.back().second, 12);
    for (const PairRow& row : rows) {
        // Both in one half: every other draw; across the halves: never.
        const bool sameHalf = (row.first <= 6) == (row.second <= 6);
        EXPECT_EQ(row.drawn, sameHalf ? 10 : 0) << row.first << "," << row.second;
        EXPECT_DOUBLE_EQ(row.expected, 20.0 * 6 * 5 / (12 * 11));
    }
}

TEST(ComputePairs, CountsTheMadeUpSixOfTwenty) {
    // Counted by hand in the fixture: 1 and 4 share 9 draws, 6 and 20 eight, 1 and 2 four.
    const PairCounts counts(testing::SixOfTwenty());
    EXPECT_EQ(counts.Count(1, 4), 9);
    EXPECT_EQ(counts.Count(6, 20), 8);
    EXPECT_EQ(counts.Count(4, 7), 8);
    EXPECT_EQ(counts.Count(1, 2), 4);
    EXPECT_EQ(counts.Count(3, 17), 4);
    EXPECT_EQ(counts.SquareSum(), 2530U);
    EXPECT_DOUBLE_EQ(PairChance(20, 6), 30.0 / 380);
    const std::vector<PairRow> rows = ComputePairs(testing::SixOfTwenty());
    ASSERT_EQ(rows.size(), 190U);
    EXPECT_DOUBLE_EQ(rows[0].expected, 40 * 30.0 / 380);
}

}  // namespace
}  // namespace evidence
