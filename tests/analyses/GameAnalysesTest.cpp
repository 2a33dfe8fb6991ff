// The analyses on games other than 6/49: the periods in the game's draws a week, its numbers
// 1..N and its share k/N, worked by hand on the made-up games of SmallGames.h.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analyses/Conjunction.h"
#include "analyses/Overdue.h"
#include "analyses/PeriodCounts.h"
#include "analyses/PeriodTitles.h"
#include "analyses/Regression.h"
#include "analyses/SkipGaps.h"
#include "tests/analyses/SmallGames.h"

namespace analyses {
namespace {

using testing::RoundDraws;
using testing::SixOf20TwiceAWeek;
using testing::SixOf20Weekly;

// The counts of numbers 1..20 as runs: {from, to, count}.
struct Run {
    int from, to, count;
};
void ExpectCounts(const NumberCounts& counts, std::initializer_list<Run> runs) {
    for (const Run& run : runs) {
        for (int n = run.from; n <= run.to; ++n) EXPECT_EQ(counts[static_cast<std::size_t>(n)], run.count) << "number " << n;
    }
    for (std::size_t n = 21; n < counts.size(); ++n) EXPECT_EQ(counts[n], 0) << "number " << n;
}

using Cells = std::map<int, int>;
Cells NonZeroCells(const GapTable& table) {
    Cells cells;
    for (int g = 0; g < 100; ++g) {
        if (const int count = table.gapCounts[static_cast<std::size_t>(g)]; count != 0) cells[g] = count;
    }
    return cells;
}

// ---- Sixty draws twice a week: the periods ask 416, 208, 104, 52 and 26 draws, so the first
// three take all 60.
class SixtyDrawsTwiceAWeek : public ::testing::Test {
protected:
    archive::Game game = SixOf20TwiceAWeek();
    archive::GameDraws draws = RoundDraws(game, 60);
};

TEST_F(SixtyDrawsTwiceAWeek, PeriodsAreTheNewestDrawsOrAllThatAreHeld) {
    const int taken[] = {0, 60, 60, 60, 52, 26, 60};
    for (int p = 1; p <= 6; ++p) {
        const archive::DrawRows rows = PeriodRows(game, draws.Rows(), p);
        EXPECT_EQ(rows.size(), taken[p]) << "period " << p;
        EXPECT_EQ(rows[rows.size() - 1][0], draws.Numbers(59)[0]) << "period " << p;  // every one ends with the newest
        EXPECT_EQ(IsPeriodShort(game, 60, p), p <= 3) << "period " << p;
    }
    EXPECT_EQ(PeriodRows(game, draws.Rows(), 0).size(), 0);
    EXPECT_EQ(PeriodRows(game, draws.Rows(), 7).size(), 0);
    EXPECT_EQ(PeriodTitle(game, 1), "Past 4 Years - 416 Draws");
    EXPECT_EQ(PeriodTitle(game, 5), "Past 3 Months - 26 Draws");
}

TEST_F(SixtyDrawsTwiceAWeek, CountsOfEachPeriod) {
    // Six rounds: 18 each.
    ExpectCounts(CountDraws(game, draws.Rows(), 1).counts, {{1, 20, 18}});
    ExpectCounts(CountDraws(game, draws.Rows(), 6).counts, {{1, 20, 18}});
    // Draws 8..59: the rounds of 10..59 (15 each), draw 8 (9..14) and draw 9 (15..20).
    ExpectCounts(CountDraws(game, draws.Rows(), 4).counts, {{1, 8, 15}, {9, 20, 16}});
    // Draws 34..59: the rounds of 40..59 (6 each) and draws 34..39, which hold 5..10, 11..16,
    // 17..20 1 2, 3..8, 9..14, 15..20: 1..4 once, 5..20 twice.
    const PeriodCounts threeMonths = CountDraws(game, draws.Rows(), 5);
    ExpectCounts(threeMonths.counts, {{1, 4, 7}, {5, 20, 8}});
    EXPECT_EQ(threeMonths.scale, (CountScale{8, 7, 331, 1}));
}

TEST_F(SixtyDrawsTwiceAWeek, CoDrawsOfOneOverThePast3Months) {
    // 1 is in draws 36, 46, 56 (17..20 1 2), 40, 50 (1..6) and 43, 53 (19 20 1..4).
    const CoDrawCounts counts = CountCoDraws(game, draws.Rows(), 5, 1);
    EXPECT_EQ(counts.timesDrawn, 7);
    ExpectCounts(counts.counts, {{1, 1, 0}, {2, 2, 7}, {3, 4, 4}, {5, 6, 2}, {7, 16, 0}, {17, 18, 3}, {19, 20, 5}});
    EXPECT_EQ(counts.scale.maxCount, 7);
    EXPECT_EQ(counts.scale.minCount, 0);
    EXPECT_EQ(counts.scale.barScale, 45);  // trunc(317 / 7)
}

TEST_F(SixtyDrawsTwiceAWeek, OverdueScoresOfTheSegmentsThatAreHeld) {
    // Segments of the newest 416: 1 and 2 (draws before 60 - 208) hold nothing; 3 is draws
    // 0..7 (1..8 three times, 9..20 twice), 4 is draws 8..33 (5..8 seven times, the others 8),
    // 5 is draws 34..59 (1..4 seven times, the others 8); the divisors 208, 104, 52, 26, 13.
    // score = 0.3 * (1 + 2 + 3 + 4 + 5) - 3 c3 / 52 - 4 c4 / 26 - 5 c5 / 13 = (234 - 3 c3 - 8 c4 - 20 c5) / 52:
    // 21/52 for 1..4, 9/52 for 5..8, 4/52 for 9..20; shifted by the smallest, 4/52.
    const OverdueScores scores = ComputeOverdue(game, draws.Rows());
    for (int n = 1; n <= 20; ++n) {
        const double expected = n <= 4 ? 17.0 / 52 : n <= 8 ? 5.0 / 52 : 0.0;
        EXPECT_NEAR(scores.overdueScore[static_cast<std::size_t>(n)], expected, 1e-12) << "number " << n;
    }
    EXPECT_EQ(scores.minScore, 0);
    EXPECT_NEAR(scores.maxScore, 17.0 / 52, 1e-12);
    EXPECT_EQ(scores.barScale, 1012);  // trunc(331 * 52 / 17 = 1012.47)
    EXPECT_EQ(scores.barHeight[1], 328);  // 4 * trunc(17/52 * 253 = 82.7)
    EXPECT_EQ(scores.barHeight[5], 96);   // 4 * trunc(5/52 * 253 = 24.3)
    EXPECT_EQ(scores.barHeight[9], 0);
}

TEST_F(SixtyDrawsTwiceAWeek, SkipGapsOfNumberOne) {
    // Hits at 0, 3, 6, 10, 13, 16, ... 56: gaps 2, 2, 3 a round, and an open run of 3 (57..59).
    // The past 3 months (26 draws, 34..59): hits 36 (back to 33: 2), 40 (3), 43, 46 (2), 50 (3),
    // 53, 56 (2), and the open run.
    EXPECT_EQ(NonZeroCells(CountSkipGaps(game, draws.Rows(), 1, 5)), (Cells{{2, 5}, {3, 3}}));
    // Four years ask 416: all 60 draws, and the hit in the first draw is no gap, as for period 6.
    EXPECT_EQ(NonZeroCells(CountSkipGaps(game, draws.Rows(), 1, 1)), (Cells{{2, 12}, {3, 6}}));
    EXPECT_EQ(NonZeroCells(CountSkipGaps(game, draws.Rows(), 1, 6)), (Cells{{2, 12}, {3, 6}}));
    // 20 (6i mod 20 one of 14, 16, 18: draws 3, 6, 9 of each round) is first drawn after 3 draws
    // and drawn in the newest: no open run.
    EXPECT_EQ(NonZeroCells(CountSkipGaps(game, draws.Rows(), 20, 1)), (Cells{{2, 12}, {3, 6}}));
    EXPECT_EQ(NonZeroCells(CountSkipGaps(game, draws.Rows(), 20, 4)), (Cells{{2, 11}, {3, 5}}));  // from 9 on
    const int windows[] = {0, 59, 59, 59, 52, 26, 59};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(SkipWindowLength(game, p, 59), windows[p]) << "period " << p;
}

TEST_F(SixtyDrawsTwiceAWeek, RegressionRowsOfNumberOne) {
    // 4 years take the 60 draws: 1 at positions 10c + 1, 4, 7 for c = 0..5, sum 522; n 60,
    // mean x 30.5, mean y 0.3; sumXY = 522 - 60 * 30.5 * 0.3 = -27, sumXX = 60 (60² - 1) / 12 =
    // 17995, sumYY = 18 - 60 * 0.09 = 12.6: slope -0.0015004, correlation -27 / √(17995 * 12.6)
    // = -0.056702.
    const RegressionRowSet rows = RegressionRows(game, draws.Rows(), 1);
    EXPECT_EQ(rows[0].label, "Past 4 Years");
    EXPECT_EQ(rows[0].factorText, "  -1.50");
    EXPECT_EQ(rows[0].correlationText, " -0.0567");
    EXPECT_EQ(rows[0].determinationText, "{ 0.322%}");
    EXPECT_EQ(rows[0].frequencyText, "30.00%");
    EXPECT_EQ(rows[0].expectedText, "{30.00%}");  // 6 of 20
    // 3 months, the 26 draws 34..59: 1 at positions 3, 7, 10, 13, 17, 20, 23 (sum 93); mean x
    // 13.5, mean y 7/26; sumXY = 93 - 94.5 = -1.5, sumXX = 26 * 675 / 12 = 1462.5, sumYY = 7 -
    // 49/26: slope -0.0010256, correlation -1.5 / √7481.25 = -0.017342.
    EXPECT_EQ(rows[4].factorText, "  -1.03");
    EXPECT_EQ(rows[4].correlationText, " -0.0173");
    EXPECT_EQ(rows[4].determinationText, "{ 0.030%}");
    EXPECT_EQ(rows[4].frequencyText, "26.92%");
    EXPECT_EQ(rows[4].expectedText, "{30.00%}");
    // The second and third periods take the same 60 draws as the first.
    EXPECT_EQ(rows[1].factorText, rows[0].factorText);
    EXPECT_EQ(rows[2].correlationText, rows[0].correlationText);
}

// ---- Once a week, more than four years: the periods of the 6/49 game in draws.
TEST(GameAnalysesTest, WeeklyPeriodsTakeTheNewestDrawsOfTheirLength) {
    const archive::Game game = SixOf20Weekly();
    const archive::GameDraws draws = RoundDraws(game, 220);
    const int taken[] = {0, 208, 104, 52, 26, 13, 220};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(PeriodRows(game, draws.Rows(), p).size(), taken[p]) << "period " << p;
    // Draws 12..219: the rounds of 20..219 (60 each) and draws 12..19, which hold 13..18,
    // 19 20 1..4, 5..10, 11..16, 17..20 1 2, 3..8, 9..14, 15..20: 1..12 twice, 13..20 three times.
    ExpectCounts(CountDraws(game, draws.Rows(), 1).counts, {{1, 12, 62}, {13, 20, 63}});
    ExpectCounts(CountDraws(game, draws.Rows(), 6).counts, {{1, 20, 66}});
    EXPECT_EQ(PeriodTitle(game, 1), "Past 4 Years - 208 Draws");
}

TEST(GameAnalysesTest, TwiceAWeekPeriodsHoldTwiceTheDraws) {
    const archive::Game game = SixOf20TwiceAWeek();
    const archive::GameDraws draws = RoundDraws(game, 430);
    const int taken[] = {0, 416, 208, 104, 52, 26, 430};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(PeriodRows(game, draws.Rows(), p).size(), taken[p]) << "period " << p;
    // Draws 14..429: the rounds of 20..429 (123 each) and draws 14..19, which hold 5..10,
    // 11..16, 17..20 1 2, 3..8, 9..14, 15..20: 1..4 once, 5..20 twice.
    ExpectCounts(CountDraws(game, draws.Rows(), 1).counts, {{1, 4, 124}, {5, 20, 125}});
}

TEST(GameAnalysesTest, TwiceAWeekOverdueSegmentsAndTheirDivisors) {
    // 430 draws of 1..6, with 6 replaced by 7 in the oldest draw of the four years (430 - 416 =
    // 14, segment 1), by 8 in the draw before it, by 9 in the oldest of the last 26 draws (404,
    // segment 5) and by 10 in the newest of segment 4 (403). Against 8, counted nowhere, 7 loses
    // 1/208 (weight 1, divisor 208), 9 loses 5/13 (weight 5, divisor 13), 10 loses 4/26.
    const archive::Game game = SixOf20TwiceAWeek();
    archive::GameDraws draws(game);
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < 430; ++i) {
        std::uint8_t numbers[6] = {1, 2, 3, 4, 5, 6};
        if (i == 14) numbers[5] = 7;
        if (i == 13) numbers[5] = 8;
        if (i == 404) numbers[5] = 9;
        if (i == 403) numbers[5] = 10;
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    const OverdueScores scores = ComputeOverdue(game, draws.Rows());
    const auto score = [&scores](int n) { return scores.overdueScore[static_cast<std::size_t>(n)]; };
    EXPECT_NEAR(score(8) - score(7), 1.0 / 208, 1e-12);
    EXPECT_NEAR(score(8) - score(9), 5.0 / 13, 1e-12);
    EXPECT_NEAR(score(8) - score(10), 4.0 / 26, 1e-12);
    EXPECT_NEAR(score(8), score(20), 1e-12);
    // 1 is in every draw, the hottest: weighed 208/208 + 2 * 104/104 + 3 * 52/52 + 4 * 26/26 +
    // 5 * 26/13 below a number never drawn.
    EXPECT_EQ(score(1), 0);
    EXPECT_NEAR(score(20), 1 + 2 + 3 + 4 + 10, 1e-12);
}

// ---- What stands for 6/49 in the 6/49 game.
TEST(GameAnalysesTest, ExpectedFrequencyIsPicksOverPool) {
    EXPECT_EQ(ExpectedFrequencyText(archive::ClassicGame()), "{12.24%}");
    EXPECT_EQ(ExpectedFrequencyText(*archive::FindBuiltInGame("florida-lotto")), "{11.32%}");
    archive::Game threeOf90 = SixOf20TwiceAWeek();
    threeOf90.pool = 90;
    threeOf90.picks = 3;
    EXPECT_EQ(ExpectedFrequencyText(threeOf90), "{ 3.33%}");
}

TEST(GameAnalysesTest, OneDrawHasAFlatLine) {
    const PeriodRegression fit = FitFlags(std::vector<std::uint8_t>{1});
    EXPECT_EQ(fit.n, 1);
    EXPECT_EQ(fit.slope, 0);
    EXPECT_FALSE(fit.hasCorrelation);
    EXPECT_DOUBLE_EQ(fit.lineStart, 1);
    EXPECT_DOUBLE_EQ(fit.lineEnd, 1);
    EXPECT_EQ(MakeRegressionRow(fit, 1).factorText, "   0.00");
}

}  // namespace
}  // namespace analyses
