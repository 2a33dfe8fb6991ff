#include "evidence/Evidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "evidence/Numbers.h"
#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

using testing::FairHistory;
using testing::Halves;
using testing::HistoryOf;

TEST(ComputeEvidence, GivesTheFiveTestsInOrder) {
    const EvidenceTable table = ComputeEvidence(Halves());
    const std::array<const char*, 5> names{"frequency", "gaps", "repeats", "pairs", "absence"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(table.rows[i].test, names[i]);
        EXPECT_TRUE(table.rows[i].tested) << names[i];
    }
    EXPECT_EQ(table.rows[0].statistic, 0.0);
    EXPECT_EQ(table.rows[0].pValue, 1.0);
    EXPECT_NEAR(table.rows[1].statistic, 324, 1e-9);
    EXPECT_NEAR(table.rows[2].statistic, 19 * 923, 1e-8);

    // Pairs: 30 pairs drawn 10 times and 36 never, X² = 3000/E − 300 = 360 with df 66 − 1.
    // No fair history of 20 draws comes near: p = (1 + 0) / 10001.
    EXPECT_NEAR(table.rows[3].statistic, 360, 1e-9);
    EXPECT_EQ(table.rows[3].df, 65);
    EXPECT_DOUBLE_EQ(table.rows[3].pValue, 1.0 / 10001);
    // Absence: 1..6 last drawn one draw ago. The latest draw of a fair history lacks six numbers,
    // so every one of them has a longest absence of at least 1: p = 10001/10001.
    EXPECT_EQ(table.rows[4].statistic, 1.0);
    EXPECT_EQ(table.rows[4].df, 0);
    EXPECT_DOUBLE_EQ(table.rows[4].pValue, 1.0);

    // Holm over five: repeats (p 0) ×5, gaps ×4, pairs ×3, then frequency and absence at 1.
    EXPECT_EQ(table.holmP[2], 0.0);
    EXPECT_NEAR(table.holmP[1], 4 * std::exp(-162.0) * 163, 1e-80);
    EXPECT_DOUBLE_EQ(table.holmP[3], 3.0 / 10001);
    EXPECT_EQ(table.holmP[0], 1.0);
    EXPECT_EQ(table.holmP[4], 1.0);
    EXPECT_EQ(table.summary,
              "This history differs from a fair draw: the gaps test (corrected p below 0.0001), the repeats test "
              "(corrected p below 0.0001) and the pairs test (corrected p 0.0003) reject it at the 5% level after "
              "Holm's correction over the five tests.");
}

TEST(ComputeEvidence, AnEmptyHistoryMakesNoTest) {
    const EvidenceTable table = ComputeEvidence(HistoryOf(12, 6, {}));
    for (const EvidenceRow& row : table.rows) EXPECT_FALSE(row.tested) << row.test;
    EXPECT_EQ(table.summary, "Too few draws to compare with a fair draw: no test can be made.");
}

TEST(EvidenceSummary, NamesTheTestsThatRejectAfterHolmsCorrection) {
    std::array<EvidenceRow, 5> rows{EvidenceRow{"frequency", 1, 1, 0.2, true}, EvidenceRow{"gaps", 1, 1, 0.3, true},
                                    EvidenceRow{"repeats", 1, 1, 0.4, true}, EvidenceRow{"pairs", 1, 1, 0.5, true},
                                    EvidenceRow{"absence", 1, 0, 0.6, true}};
    EXPECT_EQ(EvidenceSummary(rows, {0.9, 0.9, 0.9, 0.9, 0.9}),
              "Nothing here differs from a fair draw: no test rejects at the 5% level after Holm's correction over "
              "the five tests.");
    EXPECT_EQ(EvidenceSummary(rows, {0.01234, 0.05, 0.9, 0.9, 0.9}),
              "This history differs from a fair draw: the frequency test (corrected p 0.0123) rejects it at the 5% "
              "level after Holm's correction over the five tests.");
    rows[1].tested = rows[2].tested = false;
    EXPECT_EQ(EvidenceSummary(rows, {0.9, 1, 1, 0.001, 0.04}),
              "This history differs from a fair draw: the pairs test (corrected p 0.0010) and the absence test "
              "(corrected p 0.0400) reject it at the 5% level after Holm's correction over the three tests.");
}

TEST(TallyFairHistories, CountsTheHistoriesThatReachTheObservedFigures) {
    // Two of 1..3, two draws: the draws are the same pair with chance 1/3, and then Σ c² = 4 and
    // the number they lack has been absent 2 draws; otherwise Σ c² = 2 and the longest absence
    // is 1. 30000 histories: about 10000 of each, to within a few standard deviations (82).
    const FairHistoryTally tally = TallyFairHistories(3, 2, 2, 4, 2, {30000, 5});
    EXPECT_EQ(tally.histories, 30000);
    EXPECT_NEAR(tally.pairsAtLeast, 10000, 400);
    EXPECT_NEAR(tally.absenceAtLeast, 10000, 400);
    // Every history reaches the least figures, none passes the largest.
    const FairHistoryTally least = TallyFairHistories(3, 2, 2, 2, 1, {1000, 5});
    EXPECT_EQ(least.pairsAtLeast, 1000);
    EXPECT_EQ(least.absenceAtLeast, 1000);
    const FairHistoryTally most = TallyFairHistories(3, 2, 2, 5, 3, {1000, 5});
    EXPECT_EQ(most.pairsAtLeast, 0);
    EXPECT_EQ(most.absenceAtLeast, 0);
    EXPECT_DOUBLE_EQ(SimulatedP(0, 10000), 1.0 / 10001);
}

TEST(TallyFairHistories, TheSameSeedGivesTheSameTally) {
    const FairHistoryTally a = TallyFairHistories(90, 8, 300, 12000, 30, {200, kSimulationSeed});
    const FairHistoryTally b = TallyFairHistories(90, 8, 300, 12000, 30, {200, kSimulationSeed});
    EXPECT_EQ(a.pairsAtLeast, b.pairsAtLeast);
    EXPECT_EQ(a.absenceAtLeast, b.absenceAtLeast);
}

// The share of fair histories (from the library's own draws) whose p-value falls below 0.05:
// about 5% for every test, and for Holm's "any test" at most about 5%. The seeds are fixed, so
// the shares are too; the bounds allow 3.5 standard deviations of 400 histories.
TEST(ComputeEvidence, FairHistoriesRejectAboutOneTimeInTwenty) {
    constexpr int kHistories = 400;
    std::array<int, 5> below{};
    int anyAfterHolm = 0;
    for (int i = 0; i < kHistories; ++i) {
        const History history = FairHistory(20, 6, 40, 1000 + static_cast<std::uint64_t>(i));
        const EvidenceTable table = ComputeEvidence(history, {199, 77 + static_cast<std::uint64_t>(i)});
        for (std::size_t r = 0; r < below.size(); ++r) below[r] += table.rows[r].pValue < 0.05 ? 1 : 0;
        anyAfterHolm += std::any_of(table.holmP.begin(), table.holmP.end(), [](double p) { return p < 0.05; });
    }
    for (std::size_t r = 0; r < below.size(); ++r) {
        EXPECT_GE(below[r], 8) << r;
        EXPECT_LE(below[r], 36) << r;
    }
    EXPECT_LE(anyAfterHolm, 36);
}

TEST(ComputeEvidence, FairLongHistoriesPassTheTestsWithALaw) {
    constexpr int kHistories = 400;
    std::array<int, 3> below{};
    for (int i = 0; i < kHistories; ++i) {
        const History history = FairHistory(49, 6, 500, 5000 + static_cast<std::uint64_t>(i));
        below[0] += FrequencyTest(history).pValue < 0.05 ? 1 : 0;
        below[1] += GapsTest(history).row.pValue < 0.05 ? 1 : 0;
        below[2] += RepeatsTest(history).row.pValue < 0.05 ? 1 : 0;
    }
    for (std::size_t r = 0; r < below.size(); ++r) {
        EXPECT_GE(below[r], 8) << r;
        EXPECT_LE(below[r], 36) << r;
    }
}

// Six of 49 where number 1 is in a draw with chance 12/49, twice the fair 6/49; the other five
// or six numbers are a fair draw of 2..49.
History PlantedBias(int draws) {
    History history{49, 6, 1, {}};
    Xoshiro256StarStar coin(99);
    FairDraw five(48, 5, 100);
    FairDraw six(48, 6, 101);
    const std::uint64_t twiceAsOften = UINT64_MAX / 49 * 12;
    for (int t = 0; t < draws; ++t) {
        std::vector<std::uint8_t> draw;
        if (coin.Next() < twiceAsOften) {
            draw.push_back(1);
            for (const std::uint8_t n : five.Next()) draw.push_back(static_cast<std::uint8_t>(n + 1));
        } else {
            for (const std::uint8_t n : six.Next()) draw.push_back(static_cast<std::uint8_t>(n + 1));
        }
        history.draws.push_back(draw);
    }
    return history;
}

TEST(ComputeEvidence, FindsANumberDrawnTwiceAsOften) {
    const History history = PlantedBias(1000);
    ASSERT_TRUE(CheckHistory(history));
    const EvidenceTable table = ComputeEvidence(history, {999, kSimulationSeed});
    EXPECT_LT(table.rows[0].pValue, 1e-6);
    EXPECT_LT(table.holmP[0], 0.05);
    EXPECT_EQ(table.summary.rfind("This history differs from a fair draw: the frequency test", 0), 0U) << table.summary;

    const std::vector<NumberRow> numbers = ComputeNumbers(history);
    EXPECT_LT(numbers[0].qValue, 1e-6);
    const auto unusual = std::count_if(numbers.begin() + 1, numbers.end(), [](const NumberRow& row) { return row.qValue < 0.05; });
    EXPECT_EQ(unusual, 0);
}

}  // namespace
}  // namespace evidence
