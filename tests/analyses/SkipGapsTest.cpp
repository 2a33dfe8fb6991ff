/*
 * Checks the counting of gaps, the numbers of draws skipped between two draws of a tested number.
 * CountSkipGaps takes a history, a number and a period, and returns a table whose cell g counts
 * the gaps of length g, with cell 99 taking every longer one. The open run since the latest draw
 * of the number counts as a gap too, unless the newest draw holds it. The tests compare the
 * non-zero cells with known cases, on the shipped archive and on a made-up history, and check the
 * sum of the cells.
 */
#include "analyses/SkipGaps.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "archive/DrawArchive.h"

namespace analyses {
namespace {

using Cells = std::map<int, int>;  // cell -> count, the cells that are not 0

// Keeping only the filled cells lets a case list just the gaps it expects, while a stray count in
// another cell still makes the maps differ.
Cells NonZeroCells(const GapTable& table) {
    Cells cells;
    for (int g = 0; g < 100; ++g) {
        if (table.gapCounts[static_cast<std::size_t>(g)] != 0) cells[g] = table.gapCounts[static_cast<std::size_t>(g)];
    }
    return cells;
}

int SumOfCells(const GapTable& table) {
    int sum = 0;
    for (const std::int16_t count : table.gapCounts) sum += count;
    return sum;
}

bool Holds(const archive::Draw& draw, int number) {
    for (const std::uint8_t n : draw) {
        if (n == number) return true;
    }
    return false;
}

struct GapCase {
    const char* what;
    int number;
    int period;
    Cells cells;
};

TEST(SkipGapsShippedTest, CountsTheGapsOfTheKnownCases) {
    // The last index is 452. For number 1 the period starts at 440, and the draw there ends a gap
    // of 440 - 411 - 1 = 28. For number 15 the cells hold 65 gaps and the open run, 387 skipped
    // draws in all, which is 453 draws less the 66 that hold it.
    const std::span<const archive::Draw> full = archive::DrawArchive::Shipped().FullArchive();
    const std::vector<GapCase> cases = {
        {"1 over 3 months reaches back to its draw at 411, no open run", 1, 5, {{1, 1}, {3, 1}, {5, 1}, {28, 1}}},
        {"6 over 3 months is only its open run since 426", 6, 5, {{26, 1}}},
        {"15 since the first draw: the draw at index 0 adds nothing, open run 2", 15, 6,
         {{0, 10}, {1, 6}, {2, 7}, {3, 8}, {4, 6}, {5, 3}, {6, 4}, {7, 6}, {8, 3}, {9, 1}, {11, 2},
          {12, 1}, {13, 1}, {14, 3}, {15, 1}, {18, 1}, {22, 1}, {28, 1}, {33, 1}}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NonZeroCells(CountSkipGaps(full, c.number, c.period)), c.cells);
    }
}

TEST(SkipGapsShippedTest, CellsSumToTheDrawsInThePeriodPlusTheOpenRun) {
    const std::span<const archive::Draw> full = archive::DrawArchive::Shipped().FullArchive();
    const int lastIndex = static_cast<int>(full.size()) - 1;
    for (int period = 1; period <= 6; ++period) {
        // Period 6 has a window of lastIndex draws, so counting starts at index 1 and the draw at
        // index 0 is left out. Period 5 starts at 452 - 13 + 1 = 440.
        const int firstCounted = lastIndex - SkipWindowLength(period, lastIndex) + 1;
        for (int number = 1; number <= 49; ++number) {
            int expected = Holds(full[static_cast<std::size_t>(lastIndex)], number) ? 0 : 1;
            // Each draw of the number inside the period closes exactly one gap, even when that gap
            // began before the period.
            for (int i = firstCounted; i <= lastIndex; ++i) expected += Holds(full[static_cast<std::size_t>(i)], number);
            EXPECT_EQ(SumOfCells(CountSkipGaps(full, number, period)), expected)
                << "number " << number << ", period " << period;
        }
    }
}

// 210 draws of 40..45; the tested numbers appear only where placed.
class SkipGapsFixtureTest : public ::testing::Test {
protected:
    SkipGapsFixtureTest() : draws(210, archive::Draw{40, 41, 42, 43, 44, 45}) {}
    void Place(int number, std::initializer_list<int> indexes) {
        // Only the first slot of a draw is replaced, so a second Place at the same index would
        // overwrite the earlier number.
        for (const int i : indexes) draws[static_cast<std::size_t>(i)][0] = static_cast<std::uint8_t>(number);
    }
    std::vector<archive::Draw> draws;
};

TEST_F(SkipGapsFixtureTest, FirstDrawRuleAndLongGapsLandInTheLastCell) {
    Place(5, {0, 150, 151, 205});  // gaps 149, 0, 53, then an open run of 4
    Place(7, {3, 102, 202});       // first drawn after 3 draws; gaps 98 and 99
    Place(8, {209});               // drawn in the latest draw: no open run
    // The newest index is 209, so period 5 covers 197 to 209. Number 5 has a gap of 205 - 151 - 1
    // = 53 and an open run of 209 - 205 = 4.
    const std::vector<GapCase> cases = {
        {"draw at index 0 is no gap; 149 is 99 or more", 5, 6, {{99, 1}, {0, 1}, {53, 1}, {4, 1}}},
        {"the period's first draw reaches back before the period", 5, 5, {{53, 1}, {4, 1}}},
        {"a first draw above index 0 is a gap of its index", 7, 6, {{3, 1}, {98, 1}, {99, 1}, {7, 1}}},
        {"a gap ending in the period reaches back before it", 7, 5, {{99, 1}, {7, 1}}},
        {"drawn in the latest draw only", 8, 6, {{99, 1}}},
        {"drawn in the latest draw only, short period", 8, 5, {{99, 1}}},
        {"never drawn: the whole history is one open run", 9, 1, {{99, 1}}},
        {"period 0 leaves every cell empty", 5, 0, {}},
        {"period 7 leaves every cell empty", 5, 7, {}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NonZeroCells(CountSkipGaps(draws, c.number, c.period)), c.cells);
    }
}

TEST_F(SkipGapsFixtureTest, ConsecutiveDrawsMakeGapsOfZero) {
    Place(5, {205, 206, 207, 208, 209});
    // The first of the five draws, at 205, closes a gap of 205 and lands in cell 99. The other
    // four follow directly and give gaps of 0.
    EXPECT_EQ(NonZeroCells(CountSkipGaps(draws, 5, 5)), (Cells{{99, 1}, {0, 4}}));
}

TEST(SkipGapsTest, AnEmptyHistoryHasNoGaps) {
    EXPECT_EQ(NonZeroCells(CountSkipGaps({}, 1, 6)), Cells{});
}

TEST(SkipGapsTest, WindowLengthsOfThePeriods) {
    const int expected[] = {0, 208, 104, 52, 26, 13, 452};
    for (int period = 1; period <= 6; ++period) EXPECT_EQ(SkipWindowLength(period, 452), expected[period]);
}

}  // namespace
}  // namespace analyses
