/*
 * Checks the wording and rounding of the evidence figures: single values as text, the summary
 * sentences for the numbers and the backtest, and the conversion of a game's draws into a History.
 * The sentences are compared whole, so a change of wording, threshold or rounding shows up here.
 * Numbers and Backtest build rows by hand from chosen p- and q-values, which lets each test sit
 * just on one side of a limit. The last test goes through real GameDraws and also covers the draws
 * that are refused.
 */
#include "analyses/EvidenceFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "archive/Game.h"
#include "archive/GameDraws.h"

namespace analyses {
namespace {

// Stands for a figure that could not be worked out. NaN is unequal even to itself, so the tests
// compare the text or the corrected value made from it, not the NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(EvidenceFiguresTest, FiguresInTextAndAtFullPrecision) {
    struct Case {
        double value;
        const char* text;
        const char* full;
    };
    // Both forms are checked for each value. Four decimals round, and a tiny negative such as
    // -0.00001 loses its sign instead of reading "-0.0000". Full precision keeps enough digits to
    // tell 1.52 - 2e-16 from 1.52, yet writes 0.1 without extra ones. NaN becomes "n/a" in text
    // and an empty string at full precision.
    for (const Case& c :
         {Case{0.30356092998497364, "0.3036", "0.30356092998497364"}, Case{12, "12.0000", "12"},
          Case{-1.25, "-1.2500", "-1.25"}, Case{1e-80, "0.0000", "1e-80"}, Case{-0.00001, "0.0000", "-1e-05"},
          Case{0.1, "0.1000", "0.1"}, Case{1212.3571743929367, "1212.3572", "1212.3571743929367"},
          Case{1000, "1000.0000", "1000"}, Case{1.52 - 0.0000000000000002, "1.5200", "1.5199999999999998"},
          Case{0.00012, "0.0001", "0.00012"}, Case{2.5e-7, "0.0000", "2.5e-07"}, Case{kNaN, "n/a", ""}}) {
        EXPECT_EQ(FourDecimals(c.value), c.text) << c.full;
        EXPECT_EQ(FullPrecision(c.value), c.full) << c.text;
    }
    EXPECT_EQ(Thousands(10000), "10,000");
    EXPECT_EQ(Thousands(453), "453");
    EXPECT_EQ(Thousands(1234567), "1,234,567");
    EXPECT_EQ(GameWords(6, 53), "six of 1..53");
}

// Rows are numbered from 1 and alternate around the expected 20: odd numbers are drawn 30 times,
// even ones 10. So the summary has to call odd numbers "more often" and even ones "less often".
// The p-value is just half of q.
std::vector<evidence::NumberRow> Numbers(const std::vector<double>& q) {
    std::vector<evidence::NumberRow> rows;
    for (std::size_t i = 0; i < q.size(); ++i) {
        rows.push_back({static_cast<int>(i) + 1, i % 2 == 0 ? 30 : 10, 20.0, q[i] / 2, q[i]});
    }
    return rows;
}

TEST(EvidenceFiguresTest, TheNumbersSentenceNamesTheUnusualOnes) {
    // 0.05 itself is not unusual, because the limit is strict; 0.0499 in the next case is.
    EXPECT_EQ(NumbersSummary(Numbers({0.5, 0.05, 1})),
              "No number is drawn unusually often or seldom: every q-value (the false discovery rate over the 3 "
              "numbers) is 0.05 or more.");
    // A q of 0.00001 would round to 0.0000, so it is worded as "below 0.0001".
    EXPECT_EQ(NumbersSummary(Numbers({0.01, 0.0499, 0.00001})),
              "Drawn unusually often or seldom, q below 0.05 over the 3 numbers: 1 (more often, q 0.0100), 2 (less "
              "often, q 0.0499), 3 (more often, q below 0.0001).");
    // The sentence names at most five numbers and counts the rest: 8 - 5 = 3 more.
    EXPECT_EQ(NumbersSummary(Numbers(std::vector<double>(8, 0.001))),
              "Drawn unusually often or seldom, q below 0.05 over the 8 numbers: 1 (more often, q 0.0010), 2 (less "
              "often, q 0.0010), 3 (more often, q 0.0010), 4 (less often, q 0.0010), 5 (more often, q 0.0010) and 3 "
              "more.");
    std::vector<evidence::NumberRow> none = Numbers({1, 1});
    // Zero expected and drawn counts mark a history without draws. The q-values of 1 alone would
    // give the "No number is drawn unusually" sentence, so the empty case has to be recognised
    // first.
    for (evidence::NumberRow& row : none) row.expected = row.drawn = 0;
    EXPECT_EQ(NumbersSummary(none), "No draw is held: no number can be compared with a fair draw.");
}

// Values are given in the order overdue, hot, cold, absent. A mean above the fixed chance mean of
// 0.7347 reads as "more matches", one below it as "fewer".
std::array<evidence::BacktestRow, 4> Backtest(std::array<double, 4> mean, std::array<double, 4> p, int tested = 100) {
    std::array<evidence::BacktestRow, 4> rows;
    const std::array<const char*, 4> names{"overdue", "hot", "cold", "absent"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].rating = names[r];
        rows[r].drawsTested = tested;
        rows[r].meanMatches = mean[r];
        rows[r].chanceMean = 0.7347;
        rows[r].pValue = p[r];
    }
    return rows;
}

TEST(EvidenceFiguresTest, TheBacktestSentenceJudgesEachRatingAfterHolmsCorrection) {
    // Holm over four: the smallest p ×4, the next ×3 (at least the one before), ...
    EXPECT_EQ(BacktestHolmP(Backtest({1, 1, 1, 1}, {0.01, 0.02, 0.5, 0.03})),
              (std::array<double, 4>{0.04, 0.06, 0.5, 0.06}));
    // 0.013 × 4 = 0.052 stays above the 5% level; 0.012 × 4 = 0.048 in the next case falls below
    // it.
    EXPECT_EQ(BacktestSummary(Backtest({1, 1, 1, 1}, {0.2, 0.5, 0.9, 0.013}), 1),
              "No rating does better or worse than chance: no mean of matches differs from chance (0.7347 a draw) at "
              "the 5% level after Holm's correction over the four ratings.");
    EXPECT_EQ(BacktestSummary(Backtest({1, 1, 1, 1}, {0.2, 0.5, 0.9, 0.012}), 1),
              "The absent rating (more matches, corrected p 0.0480) differs from chance at the 5% level after Holm's "
              "correction over the four ratings.");
    // The smallest p, 0.00001, is multiplied by 4 and the next, 0.001, by 3, which gives 0.0030.
    // The sentence keeps the order of the ratings, so overdue comes before cold despite its larger
    // p.
    EXPECT_EQ(BacktestSummary(Backtest({0.5, 1, 0.6, 1}, {0.001, 0.5, 0.00001, 0.9}), 1),
              "The overdue rating (fewer matches, corrected p 0.0030) and the cold rating (fewer matches, corrected p "
              "below 0.0001) differ from chance at the 5% level after Holm's correction over the four ratings.");
    EXPECT_EQ(
        BacktestSummary(Backtest({kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}, 0), 2),
        "Too few draws to test the ratings: a draw is tested only when four years of draws (416) come before it.");
    // A missing p-value counts as 1 after correction, so it cannot make a rating look significant.
    EXPECT_EQ(BacktestHolmP(Backtest({kNaN, kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN, kNaN}, 0)),
              (std::array<double, 4>{1, 1, 1, 1}));
}

TEST(EvidenceFiguresTest, TheHistoryOfAGameIsItsDrawsAscending) {
    const archive::Game& game = *archive::FindBuiltInGame("florida-lotto");  // six of 1..53, twice a week
    archive::GameDraws draws(game);
    const std::vector<std::uint8_t> first{3, 9, 21, 33, 40, 52};
    const std::vector<std::uint8_t> second{1, 2, 3, 4, 5, 53};
    draws.Append({1999, 10, 27}, first, {});
    draws.Append({1999, 10, 30}, second, {});
    const base::Result<evidence::History> history = EvidenceHistory(game, draws);
    // Stops here on a refusal, since the lines below read the History through the result.
    ASSERT_TRUE(history.Ok()) << history.Error();
    EXPECT_EQ(history->pool, 53);
    EXPECT_EQ(history->picks, 6);
    EXPECT_EQ(history->drawsPerWeek, 2);
    EXPECT_EQ(history->draws, (std::vector<std::vector<std::uint8_t>>{first, second}));

    // A draw held out of order is sorted; one that is no draw of the game is refused by its date.
    archive::GameDraws unsorted(game);
    // The same six numbers as first, shuffled, so the sorted result can be compared with it
    // directly.
    unsorted.Append({1999, 10, 27}, std::vector<std::uint8_t>{52, 3, 40, 9, 33, 21}, {});
    EXPECT_EQ(EvidenceHistory(game, unsorted)->draws.front(), first);
    archive::GameDraws twice(game);
    twice.Append({1999, 10, 27}, first, {});
    // 53 appears twice, so this is not six different numbers. The valid draw before it shows that
    // the message names the date of the offending draw, not of the first one held.
    twice.Append({1999, 10, 30}, std::vector<std::uint8_t>{1, 2, 3, 4, 53, 53}, {});
    const base::Result<evidence::History> refused = EvidenceHistory(game, twice);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("the draw of 1999-10-30"), std::string::npos) << refused.Error();
    EXPECT_NE(refused.Error().find("cannot be compared with a fair draw"), std::string::npos) << refused.Error();
}

}  // namespace
}  // namespace analyses
