/*
 * Checks how many subsets of a k-of-N game give each value of a shape measure (sum, odd numbers,
 * low numbers, consecutive pairs), and the table that sets those counts against the draws of a
 * history. The counts are compared with hand counts, with a full enumeration of small games and
 * with closed formulas for larger ones. The table tests then rely on the same counts: a value's
 * expected draws are the draws times its subsets over all subsets. A law is read by offset, so
 * index i stands for the value lowest + i.
 */
#include "evidence/Shape.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "evidence/Distributions.h"
#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

using Law = std::vector<std::uint64_t>;

// Index 3 of the sums stands for 6 + 3 = 9, which three subsets reach. Each array adds up to
// C(6,3) = 20, since a subset has exactly one value of a measure.
TEST(ComputeShapeLaw, CountsTheSumsOfThreeOfOneToSix) {
    // By hand: 6 {123}; 7 {124}; 8 {125,134}; 9 {126,135,234}; 10 {136,145,235}; 11 {146,236,245};
    // 12 {156,246,345}; 13 {256,346}; 14 {356}; 15 {456}.
    const ShapeLaw sum = ComputeShapeLaw(6, 3, ShapeMeasure::kSum);
    EXPECT_EQ(sum.lowest, 6);
    EXPECT_EQ(sum.subsets, (Law{1, 1, 2, 3, 3, 3, 3, 2, 1, 1}));
    // Odd (1, 3, 5) and low (1, 2, 3): C(3,x)·C(3,3−x).
    EXPECT_EQ(ComputeShapeLaw(6, 3, ShapeMeasure::kOdd).subsets, (Law{1, 9, 9, 1}));
    EXPECT_EQ(ComputeShapeLaw(6, 3, ShapeMeasure::kLow).subsets, (Law{1, 9, 9, 1}));
    // No neighbours {135,136,146,246}; a run of three {123,234,345,456}; one pair the other 12.
    const ShapeLaw consecutive = ComputeShapeLaw(6, 3, ShapeMeasure::kConsecutive);
    EXPECT_EQ(consecutive.lowest, 0);
    EXPECT_EQ(consecutive.subsets, (Law{4, 12, 4}));
}

TEST(ComputeShapeLaw, EveryMeasureMatchesACountOfEverySubset) {
    // Every k-subset of 1..N visited (the k smallest first, by the next combination in
    // lexicographic order) and each measure counted, independently of the dynamic program.
    struct Game {
        int pool;
        int picks;
    };
    // The games include an odd pool of 13, and 8 of 9, where only 4 or 5 odd numbers can occur and
    // the other values must come out as 0.
    for (const Game game : {Game{12, 6}, Game{13, 4}, Game{9, 8}, Game{20, 3}, Game{15, 7}}) {
        std::map<ShapeMeasure, std::map<int, std::uint64_t>> counted;
        std::vector<int> subset(static_cast<std::size_t>(game.picks));
        for (int i = 0; i < game.picks; ++i) subset[static_cast<std::size_t>(i)] = i + 1;
        for (;;) {
            int sum = 0, odd = 0, low = 0, consecutive = 0;
            for (std::size_t i = 0; i < subset.size(); ++i) {
                sum += subset[i];
                odd += subset[i] % 2;
                // Integer division puts the middle number of an odd pool with the high ones: of 13
                // numbers 1..6 are low and 7 is not.
                low += subset[i] <= game.pool / 2 ? 1 : 0;
                // The test for i > 0 keeps subset[i - 1] inside the vector. Pairs are counted, not
                // runs, so 4, 5, 6 adds two.
                consecutive += i > 0 && subset[i] == subset[i - 1] + 1 ? 1 : 0;
            }
            ++counted[ShapeMeasure::kSum][sum];
            ++counted[ShapeMeasure::kOdd][odd];
            ++counted[ShapeMeasure::kLow][low];
            ++counted[ShapeMeasure::kConsecutive][consecutive];
            // Finds the rightmost position that can still grow; position i holds at most pool −
            // picks + 1 + i. For 6 of 12, {1,2,3,4,11,12} has its last two at their limits, so the
            // 4 becomes 5 and the rest restart right after it: {1,2,3,5,6,7}.
            int i = game.picks - 1;
            while (i >= 0 && subset[static_cast<std::size_t>(i)] == game.pool - game.picks + 1 + i) --i;
            // All positions at their limits means the last subset, which has just been counted.
            if (i < 0) break;
            ++subset[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < game.picks; ++j) subset[static_cast<std::size_t>(j)] = subset[static_cast<std::size_t>(j - 1)] + 1;
        }
        // The k smallest numbers and the k largest: for 6 of 12 that is 6·7/2 = 21 and 6·19/2 =
        // 57.
        const int lowestSum = game.picks * (game.picks + 1) / 2;
        const int highestSum = game.picks * (2 * game.pool - game.picks + 1) / 2;
        for (const ShapeMeasure measure : kShapeMeasures) {
            const ShapeLaw law = ComputeShapeLaw(game.pool, game.picks, measure);
            const int lowest = measure == ShapeMeasure::kSum ? lowestSum : 0;
            const int highest = measure == ShapeMeasure::kSum         ? highestSum
                                : measure == ShapeMeasure::kConsecutive ? game.picks - 1
                                                                        : game.picks;
            EXPECT_EQ(law.lowest, lowest);
            ASSERT_EQ(law.subsets.size(), static_cast<std::size_t>(highest - lowest + 1)) << ShapeMeasureName(measure);
            for (int v = lowest; v <= highest; ++v) {
                // The map holds only values that occurred, while the law keeps an entry of 0 for
                // the others.
                const auto found = counted[measure].find(v);
                EXPECT_EQ(law.subsets[static_cast<std::size_t>(v - lowest)], found == counted[measure].end() ? 0 : found->second)
                    << game.picks << " of " << game.pool << ", " << ShapeMeasureName(measure) << " " << v;
            }
        }
    }
}

TEST(ComputeShapeLaw, ConsecutivePairsFollowTheCountOfRuns) {
    // A k-subset of 1..N in r runs has k − r neighbouring pairs, and C(k−1, r−1)·C(N−k+1, r)
    // subsets have r runs (place the r runs in the N−k+1 gaps between the numbers left out).
    struct Game {
        int pool;
        int picks;
    };
    // The formula needs no enumeration, so it also reaches 8 of 90, with more than 77 billion
    // subsets.
    for (const Game game : {Game{12, 6}, Game{20, 6}, Game{49, 6}, Game{90, 8}, Game{10, 3}}) {
        const ShapeLaw law = ComputeShapeLaw(game.pool, game.picks, ShapeMeasure::kConsecutive);
        ASSERT_EQ(law.subsets.size(), static_cast<std::size_t>(game.picks));
        for (int j = 0; j < game.picks; ++j) {
            // For 6 of 12, j = 0 means six runs and C(5,5)·C(7,6) = 7 subsets; j = 5 means one run
            // and C(5,0)·C(7,1) = 7.
            const int runs = game.picks - j;
            const double expected = Choose(game.picks - 1, runs - 1) * Choose(game.pool - game.picks + 1, runs);
            EXPECT_EQ(static_cast<double>(law.subsets[static_cast<std::size_t>(j)]), expected)
                << game.picks << " of " << game.pool << ", " << j;
        }
    }
}

TEST(ComputeShapeLaw, OddAndLowFollowTheHypergeometricCount) {
    // 25 odd numbers and 24 even in 1..49; 24 at most ⌊49/2⌋ and 25 above.
    const ShapeLaw odd = ComputeShapeLaw(49, 6, ShapeMeasure::kOdd);
    const ShapeLaw low = ComputeShapeLaw(49, 6, ShapeMeasure::kLow);
    for (int x = 0; x <= 6; ++x) {
        EXPECT_EQ(static_cast<double>(odd.subsets[static_cast<std::size_t>(x)]), Choose(25, x) * Choose(24, 6 - x)) << x;
        EXPECT_EQ(static_cast<double>(low.subsets[static_cast<std::size_t>(x)]), Choose(24, x) * Choose(25, 6 - x)) << x;
    }
    // Eight of ten: only five odd numbers, so 0..2 odd cannot happen and stay as rows of 0.
    EXPECT_EQ(ComputeShapeLaw(10, 8, ShapeMeasure::kOdd).subsets, (Law{0, 0, 0, 10, 25, 10, 0, 0, 0}));
}

TEST(ComputeShape, GivesEveryValueOfTheMadeUpSixOfTwenty) {
    const std::vector<ShapeRow> rows = ComputeShape(testing::SixOfTwenty());
    std::map<std::string, std::map<int, ShapeRow>> byMeasure;
    std::string previousMeasure;
    int previousValue = 0;
    for (const ShapeRow& row : rows) {
        const std::string measure(row.measure);
        // Inside a measure the values must rise by one without a gap; the first row of a measure
        // has no predecessor to compare with.
        if (measure == previousMeasure) {
            EXPECT_EQ(row.value, previousValue + 1) << measure;
        }
        previousMeasure = measure;
        previousValue = row.value;
        byMeasure[measure][row.value] = row;
    }
    // Sums 21 (1..6) to 105 (15..20); odd, low 0..6; consecutive 0..5; in that order.
    EXPECT_EQ(rows.front().measure, "sum");
    EXPECT_EQ(rows.front().value, 21);
    EXPECT_EQ(rows.back().measure, "consecutive");
    EXPECT_EQ(rows.back().value, 5);
    // The sizes are checked before the lookups below, because operator[] on a map inserts an entry
    // for a missing key and would change them. The sums give 105 − 21 + 1 = 85 rows.
    EXPECT_EQ(byMeasure["sum"].size(), 85U);
    EXPECT_EQ(byMeasure["odd"].size(), 7U);
    EXPECT_EQ(byMeasure["low"].size(), 7U);
    EXPECT_EQ(byMeasure["consecutive"].size(), 6U);

    // Counted in the fixture: 5 draws sum to 70, 2 to 85, none to 21; of C(20,6) = 38760
    // subsets 1064 sum to 70 and one to 21.
    EXPECT_EQ(byMeasure["sum"][70].drawn, 5);
    EXPECT_NEAR(byMeasure["sum"][70].expected, 40.0 * 1064 / 38760, 1e-12);
    EXPECT_EQ(byMeasure["sum"][85].drawn, 2);
    EXPECT_EQ(byMeasure["sum"][21].drawn, 0);
    EXPECT_NEAR(byMeasure["sum"][21].expected, 40.0 / 38760, 1e-15);
    const std::map<int, int> odd{{0, 0}, {1, 0}, {2, 14}, {3, 14}, {4, 9}, {5, 3}, {6, 0}};
    const std::map<int, int> low{{0, 0}, {1, 2}, {2, 6}, {3, 15}, {4, 10}, {5, 5}, {6, 2}};
    const std::map<int, int> consecutive{{0, 1}, {1, 19}, {2, 14}, {3, 5}, {4, 1}, {5, 0}};
    const std::vector<double> tenOfTwenty{210, 2520, 9450, 14400, 9450, 2520, 210};  // C(10,x)·C(10,6−x)
    // C(5, r−1)·C(15, r) with r = 6 − value runs: no neighbours means r = 6 and C(15,6) = 5005.
    // Like the list above, these add up to 38760.
    const std::vector<double> runs{5005, 15015, 13650, 4550, 525, 15};
    for (const auto& [value, drawn] : odd) {
        EXPECT_EQ(byMeasure["odd"][value].drawn, drawn) << value;
        EXPECT_NEAR(byMeasure["odd"][value].expected, 40 * tenOfTwenty[static_cast<std::size_t>(value)] / 38760, 1e-12);
    }
    for (const auto& [value, drawn] : low) {
        EXPECT_EQ(byMeasure["low"][value].drawn, drawn) << value;
        EXPECT_NEAR(byMeasure["low"][value].expected, 40 * tenOfTwenty[static_cast<std::size_t>(value)] / 38760, 1e-12);
    }
    for (const auto& [value, drawn] : consecutive) {
        EXPECT_EQ(byMeasure["consecutive"][value].drawn, drawn) << value;
        EXPECT_NEAR(byMeasure["consecutive"][value].expected, 40 * runs[static_cast<std::size_t>(value)] / 38760, 1e-12);
    }
}

TEST(ComputeShape, GivesTheHalvesTheirTwoShapes) {
    // {1..6}: sum 21, 3 odd, 6 low, 5 neighbours; {7..12}: sum 57, 3 odd, 0 low, 5 neighbours.
    std::map<std::string, std::map<int, int>> drawn;
    for (const ShapeRow& row : ComputeShape(testing::Halves())) {
        // Rows without draws are left out so that the map comparisons below are complete: a draw
        // counted under a wrong value would show as an extra key.
        if (row.drawn > 0) drawn[std::string(row.measure)][row.value] = row.drawn;
    }
    EXPECT_EQ(drawn["sum"], (std::map<int, int>{{21, 10}, {57, 10}}));
    EXPECT_EQ(drawn["odd"], (std::map<int, int>{{3, 20}}));
    EXPECT_EQ(drawn["low"], (std::map<int, int>{{0, 10}, {6, 10}}));
    EXPECT_EQ(drawn["consecutive"], (std::map<int, int>{{5, 20}}));
}

// Each subset has one value of each measure, so the chances within a measure add up to 1 and its
// expected column to the number of draws.
TEST(ComputeShape, TheExpectedColumnOfEveryMeasureAddsUpToTheDraws) {
    struct Game {
        int pool;
        int picks;
        int draws;
    };
    for (const Game game : {Game{12, 6, 20}, Game{20, 6, 40}, Game{49, 6, 453}, Game{90, 8, 123}, Game{10, 3, 7}}) {
        const History history = testing::FairHistory(game.pool, game.picks, game.draws, 3);
        std::map<std::string, double> expected;
        std::map<std::string, int> drawn;
        for (const ShapeRow& row : ComputeShape(history)) {
            expected[std::string(row.measure)] += row.expected;
            drawn[std::string(row.measure)] += row.drawn;
        }
        ASSERT_EQ(expected.size(), 4U);
        for (const auto& [measure, sum] : expected) {
            // The tolerance grows with the draws: 453 draws allow 4.53e-10. The drawn column holds
            // whole numbers and must match exactly.
            EXPECT_NEAR(sum, game.draws, game.draws * 1e-12) << game.picks << " of " << game.pool << ": " << measure;
            EXPECT_EQ(drawn[measure], game.draws) << measure;
        }
    }
}

}  // namespace
}  // namespace evidence
