#include "evidence/ChanceTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "evidence/Distributions.h"
#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

using testing::Halves;
using testing::HistoryOf;
using testing::SixOfTwenty;

void ExpectBins(const std::vector<Bin>& bins, const std::vector<Bin>& expected) {
    ASSERT_EQ(bins.size(), expected.size());
    for (std::size_t i = 0; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i].value, expected[i].value) << i;
        EXPECT_EQ(bins[i].orMore, expected[i].orMore) << i;
        EXPECT_EQ(bins[i].observed, expected[i].observed) << i;
        EXPECT_NEAR(bins[i].expected, expected[i].expected, 1e-9) << i;
    }
}

TEST(FrequencyTest, CorrectsForDrawingWithoutReplacement) {
    // Halves: every number 10 times, as expected (20·6/12).
    const EvidenceRow halves = FrequencyTest(Halves());
    EXPECT_EQ(halves.test, "frequency");
    EXPECT_EQ(halves.statistic, 0.0);
    EXPECT_EQ(halves.df, 11);
    EXPECT_EQ(halves.pValue, 1.0);
    EXPECT_TRUE(halves.tested);

    // Six of 20, 40 draws: E = 12; Σ (c − 12)² = 226 over the counts 15 10 16 21 14 10 10 11
    // 12 17 10 6 11 9 12 9 12 11 9 15, so X² = 1193/12 · 19/14 = 25.5595...; p = 0.142937...
    const EvidenceRow twenty = FrequencyTest(SixOfTwenty());
    EXPECT_NEAR(twenty.statistic, 226.0 / 12 * 19 / 14, 1e-12);
    EXPECT_EQ(twenty.df, 19);
    EXPECT_NEAR(twenty.pValue, 0.14293718526964505, 1e-12);
}

TEST(GapsTest, BinsUpToTheLastTailThatExpectsFive) {
    // Halves: 108 gaps, all 2, p = 1/2. "5 or more" expects 108/16 = 6.75, "6 or more" 3.375.
    const BinnedTest halves = GapsTest(Halves());
    ExpectBins(halves.bins, {{1, false, 0, 54}, {2, false, 108, 27}, {3, false, 0, 13.5}, {4, false, 0, 6.75},
                             {5, true, 0, 6.75}});
    // 54 + 81²/27 + 13.5 + 6.75 + 6.75.
    EXPECT_NEAR(halves.row.statistic, 324, 1e-9);
    EXPECT_EQ(halves.row.df, 4);
    // With 4 degrees of freedom, P(X² >= x) = e^(−x/2)·(1 + x/2).
    EXPECT_NEAR(halves.row.pValue, std::exp(-162.0) * 163, 1e-80);

    // Six of 20: 220 gaps, p = 0.3; "11 or more" expects 220·0.7^10 = 6.21, "12 or more" 4.35.
    const BinnedTest twenty = GapsTest(SixOfTwenty());
    ExpectBins(twenty.bins, {{1, false, 67, 66},
                             {2, false, 47, 46.2},
                             {3, false, 43, 32.34},
                             {4, false, 21, 22.638},
                             {5, false, 12, 15.8466},
                             {6, false, 14, 11.09262},
                             {7, false, 3, 7.764834},
                             {8, false, 6, 5.4353838},
                             {9, false, 1, 3.80476866},
                             {10, false, 1, 2.663338062},
                             {11, true, 5, 220 * std::pow(0.7, 10)}});
    EXPECT_NEAR(twenty.row.statistic, 11.683345096611214, 1e-9);
    EXPECT_EQ(twenty.row.df, 10);
    EXPECT_NEAR(twenty.row.pValue, 0.30680787133671408, 1e-9);
}

TEST(GapsTest, ATailOfExactlyFiveIsKept) {
    // 1..4 in every draw, 5 and 6 in the even ones, 7 and 8 in the odd ones: 28 gaps of 1 and
    // 12 of 2, 40 in all; p = 1/2, so "4 or more" expects exactly 40/8 = 5.
    History history = HistoryOf(12, 6, {});
    for (int t = 0; t < 8; ++t) {
        history.draws.push_back(t % 2 == 0 ? std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}
                                           : std::vector<std::uint8_t>{1, 2, 3, 4, 7, 8});
    }
    const BinnedTest gaps = GapsTest(history);
    ExpectBins(gaps.bins, {{1, false, 28, 20}, {2, false, 12, 10}, {3, false, 0, 5}, {4, true, 0, 5}});
    EXPECT_NEAR(gaps.row.statistic, 64.0 / 20 + 4.0 / 10 + 5 + 5, 1e-12);
    EXPECT_EQ(gaps.row.df, 3);
}

TEST(RepeatsTest, BinsUpToTheLastTailThatExpectsFive) {
    // Halves: 19 draws after the first, none repeating a number. P(x) = C(6,x)·C(6,6−x)/924:
    // 1, 36, 225, 400, 225, 36, 1 (of 924); "4 or more" expects 19·262/924 = 5.39, "5 or more"
    // 19·37/924 = 0.76.
    const BinnedTest halves = RepeatsTest(Halves());
    ExpectBins(halves.bins, {{0, false, 19, 19.0 / 924},
                             {1, false, 0, 19.0 * 36 / 924},
                             {2, false, 0, 19.0 * 225 / 924},
                             {3, false, 0, 19.0 * 400 / 924},
                             {4, true, 0, 19.0 * 262 / 924}});
    // Σ o²/e − 2·Σ o + Σ e = 19·924 − 38 + 19.
    EXPECT_NEAR(halves.row.statistic, 19 * 923, 1e-8);
    EXPECT_EQ(halves.row.df, 4);

    // Six of 20: 39 draws after the first held 0, 1, 2, 3, 4 of the one before 5, 9, 18, 6, 1
    // times; P(x) = C(6,x)·C(14,6−x)/38760.
    const BinnedTest twenty = RepeatsTest(SixOfTwenty());
    ExpectBins(twenty.bins, {{0, false, 5, 39.0 * 3003 / 38760},
                             {1, false, 9, 39.0 * 12012 / 38760},
                             {2, false, 18, 39.0 * 15015 / 38760},
                             {3, true, 7, 39.0 * 8730 / 38760}});
    EXPECT_NEAR(twenty.row.statistic, 2.9994574110355234, 1e-12);
    EXPECT_EQ(twenty.row.df, 3);
    EXPECT_NEAR(twenty.row.pValue, 0.39170884038199422, 1e-12);
}

TEST(BinnedTests, TooFewDrawsMakeNoTest) {
    History two = Halves();
    two.draws.resize(2);
    EXPECT_FALSE(GapsTest(two).row.tested);  // no number drawn twice
    const BinnedTest repeats = RepeatsTest(two);  // one draw after the first expects 1 in all
    EXPECT_FALSE(repeats.row.tested);
    EXPECT_EQ(repeats.row.df, 0);
    EXPECT_EQ(repeats.row.pValue, 1.0);
    EXPECT_TRUE(FrequencyTest(two).tested);

    const History none = HistoryOf(12, 6, {});
    EXPECT_FALSE(FrequencyTest(none).tested);
    EXPECT_FALSE(GapsTest(none).row.tested);
    EXPECT_FALSE(RepeatsTest(none).row.tested);
}

TEST(PairsChiSquare, SumsOverEveryPair) {
    // Halves: 30 pairs drawn 10 times, 36 never; E = 20·30/132. Σ (c − E)²/E = Σ c²/E − Σ c.
    EXPECT_NEAR(PairsChiSquare(Halves()), 3000 / (20.0 * 30 / 132) - 300, 1e-9);
    // Six of 20: Σ c² = 2530, E = 40·30/380, Σ c = 600.
    EXPECT_NEAR(PairsChiSquare(SixOfTwenty()), 2530 / (40.0 * 30 / 380) - 600, 1e-9);
}

TEST(Absences, CountDrawsSinceEachNumberWasLastDrawn) {
    const std::vector<int> halves = Absences(Halves(), 20);
    EXPECT_EQ(halves, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LongestAbsence(Halves()), 1);
    // Before draw 1 only draw 0 counts; a number it lacks has been absent 1 draw, all of them.
    EXPECT_EQ(Absences(Halves(), 1), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));

    const std::vector<int> twenty = Absences(SixOfTwenty(), 40);
    EXPECT_EQ(twenty, (std::vector<int>{0, 4, 7, 2, 0, 0, 1, 8, 1, 0, 2, 0, 5, 3, 4, 1, 1, 4, 0, 10, 0}));
    EXPECT_EQ(LongestAbsence(SixOfTwenty()), 10);
    // A number never drawn counts every draw.
    EXPECT_EQ(Absences(HistoryOf(12, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}}), 2)[12], 2);
    EXPECT_EQ(LongestAbsence(HistoryOf(12, 6, {})), 0);
}

}  // namespace
}  // namespace evidence
