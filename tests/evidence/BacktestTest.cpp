#include "evidence/Backtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analyses/Overdue.h"
#include "archive/DrawArchive.h"
#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

using testing::HistoryOf;

History Repeated(int pool, std::vector<std::uint8_t> draw, int times) {
    History history{pool, static_cast<int>(draw.size()), 1, {}};
    history.draws.assign(static_cast<std::size_t>(times), draw);
    return history;
}

TEST(OverdueSegments, AreTheOlderHalvesOfTheLookBackPeriods) {
    const auto weekly = OverdueSegments(1);
    const std::array<OverdueSegment, 5> chart{{{0, 104, 104, 1}, {104, 52, 52, 2}, {156, 26, 26, 3},
                                               {182, 13, 13, 4}, {195, 13, 6, 5}}};
    for (std::size_t s = 0; s < chart.size(); ++s) {
        EXPECT_EQ(weekly[s].first, chart[s].first) << s;
        EXPECT_EQ(weekly[s].length, chart[s].length) << s;
        EXPECT_EQ(weekly[s].divisor, chart[s].divisor) << s;
        EXPECT_EQ(weekly[s].weight, chart[s].weight) << s;
    }
    // Twice a week: every period twice as long; the last divisor is 26/2 = 13.
    const auto twice = OverdueSegments(2);
    const std::array<OverdueSegment, 5> doubled{{{0, 208, 208, 1}, {208, 104, 104, 2}, {312, 52, 52, 3},
                                                 {364, 26, 26, 4}, {390, 26, 13, 5}}};
    for (std::size_t s = 0; s < doubled.size(); ++s) {
        EXPECT_EQ(twice[s].first, doubled[s].first) << s;
        EXPECT_EQ(twice[s].length, doubled[s].length) << s;
        EXPECT_EQ(twice[s].divisor, doubled[s].divisor) << s;
    }
    EXPECT_EQ(OverdueSpan(3), 624);
    EXPECT_EQ(HotSpan(3), 156);
    // Three times a week the last period has 39 draws, halved and rounded down to 19.
    EXPECT_EQ(OverdueSegments(3)[4].divisor, 19);
}

TEST(OverdueWeights, AreTheChartsWeightedCounts) {
    // Once a week the common denominator is 312 and a number weighs 3·c1 + 12·c2 + 36·c3 +
    // 96·c4 + 260·c5. Six of 12, {1..6} and {7..12} in turn from {1..6}: 1..6 are in 52, 26,
    // 13, 7 and 6 draws of the five segments, 7..12 in 52, 26, 13, 6 and 7.
    History halves{12, 6, 1, {}};
    for (int t = 0; t < 208; ++t) {
        halves.draws.push_back(t % 2 == 0 ? std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}
                                          : std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12});
    }
    const std::vector<std::int64_t> weight = OverdueWeights(halves, 208);
    EXPECT_EQ(weight[1], 3 * 52 + 12 * 26 + 36 * 13 + 96 * 7 + 260 * 6);
    EXPECT_EQ(weight[12], 3 * 52 + 12 * 26 + 36 * 13 + 96 * 6 + 260 * 7);
    // The smaller weight is the higher score: the last three months held 7..12 more often.
    EXPECT_EQ(RatingPicks(halves, 208, Rating::kOverdue), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// Three of 1..12, 208 weekly draws: 1 in three of the last 13 draws (5·3/6 = 2.5), 2 in eight
// of the 13 before those and in one of the second segment (4·8/13 + 2·1/52 = 2.5): equal
// shortfalls, 780/312 each, which the integer weights find equal whatever the rounding. 11 and
// 12 are never drawn; 3..10 fill every other place in turn and are drawn far more often.
History EqualScores() {
    History history{12, 3, 1, {}};
    int next = 0;
    for (int t = 0; t < 208; ++t) {
        std::vector<std::uint8_t> draw;
        if (t >= 195 && t < 198) draw.push_back(1);
        if ((t >= 182 && t < 190) || t == 120) draw.push_back(2);
        while (draw.size() < 3) draw.push_back(static_cast<std::uint8_t>(3 + next++ % 8));
        std::sort(draw.begin(), draw.end());
        history.draws.push_back(draw);
    }
    return history;
}

TEST(RatingPicks, EqualOverdueScoresGoToTheLowerNumberExactly) {
    const History history = EqualScores();
    ASSERT_TRUE(CheckHistory(history));
    const std::vector<std::int64_t> weight = OverdueWeights(history, 208);
    EXPECT_EQ(weight[1], 780);
    EXPECT_EQ(weight[2], 780);
    EXPECT_EQ(weight[11], 0);
    for (int n = 3; n <= 10; ++n) EXPECT_GT(weight[static_cast<std::size_t>(n)], 780) << n;
    EXPECT_EQ(RatingPicks(history, 208, Rating::kOverdue), (std::vector<int>{1, 11, 12}));
}

TEST(RatingPicks, TiesGoToTheLowerNumber) {
    struct Case {
        const char* name;
        History history;
        std::size_t t;
        Rating rating;
        std::vector<int> picks;
    };
    History turns{4, 3, 1, {}};  // {1,2,3} and {2,3,4} in turn: 2 and 3 52 times, 1 and 4 26
    for (int t = 0; t < 208; ++t) {
        turns.draws.push_back(t % 2 == 0 ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{2, 3, 4});
    }
    History twiceAWeek{4, 3, 2, {}};  // 416 draws of {1,2,3}, the last 26 of them {2,3,4}
    for (int t = 0; t < 416; ++t) {
        twiceAWeek.draws.push_back(t < 390 ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{2, 3, 4});
    }
    const std::vector<Case> cases = {
        // Three of 1..12, always {1,2,3}: nine numbers tie at 0 draws, never drawn.
        {"ColdAmongNineNeverDrawn", Repeated(12, {1, 2, 3}, 208), 208, Rating::kCold, {4, 5, 6}},
        {"AbsentAmongNineNeverDrawn", Repeated(12, {1, 2, 3}, 208), 208, Rating::kAbsent, {4, 5, 6}},
        {"OverdueAmongNineNeverDrawn", Repeated(12, {1, 2, 3}, 208), 208, Rating::kOverdue, {4, 5, 6}},
        {"HotWithoutTies", Repeated(12, {1, 2, 3}, 208), 208, Rating::kHot, {1, 2, 3}},
        // Three of 1..4, always {1,2,3}: 4 first, then two of the three equal others.
        {"ColdTieAtFiftyTwo", Repeated(4, {1, 2, 3}, 208), 208, Rating::kCold, {1, 2, 4}},
        {"AbsentTieAtZero", Repeated(4, {1, 2, 3}, 208), 208, Rating::kAbsent, {1, 2, 4}},
        {"OverdueTieAmongTheDrawn", Repeated(4, {1, 2, 3}, 208), 208, Rating::kOverdue, {1, 2, 4}},
        // In turn: hot takes 2, 3 and the lower of 1 and 4; cold takes 1, 4 and the lower of 2, 3.
        {"HotTieAtTwentySix", turns, 208, Rating::kHot, {1, 2, 3}},
        {"ColdTieAtFiftyTwo", turns, 208, Rating::kCold, {1, 2, 4}},
        // The draw before 208 was {2,3,4}: 1 is absent 1 draw, the others 0.
        {"AbsentAfterTurns", turns, 208, Rating::kAbsent, {1, 2, 3}},
        // Twice a week: segment 5 is the last 26 draws, divisor 13, common denominator 208; 1
        // weighs 208·1 + 104·4 + 52·12 + 26·32 = 2080, and 4 weighs 26·80 = 2080 as well.
        {"OverdueTwiceAWeek", twiceAWeek, 416, Rating::kOverdue, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RatingPicks(c.history, c.t, c.rating), c.picks) << c.name;
    }
    EXPECT_EQ(OverdueWeights(twiceAWeek, 416)[1], 2080);
    EXPECT_EQ(OverdueWeights(twiceAWeek, 416)[4], 2080);
}

TEST(RatingPicks, HotAndColdLookOnlyAtTheLastYear) {
    // 156 draws of {1,2,3}, then 52 of {4,5,6}: over four years 1..3 lead, over the last 52
    // draws 4..6 do.
    History history = Repeated(12, {1, 2, 3}, 156);
    for (int t = 0; t < 52; ++t) history.draws.push_back({4, 5, 6});
    EXPECT_EQ(RatingPicks(history, 208, Rating::kHot), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(RatingPicks(history, 208, Rating::kCold), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(RatingPicks(history, 208, Rating::kAbsent), (std::vector<int>{7, 8, 9}));
}

TEST(OverdueScores, AreTheChartsScoresForSixOfFortyNine) {
    // The built-in history: the 208 draws before the next are the chart's four years.
    archive::DrawArchive shipped = archive::DrawArchive::Shipped();
    shipped.BuildFourYearTable();
    History history{49, 6, 1, {}};
    for (const archive::Draw& draw : shipped.FullArchive()) history.draws.emplace_back(draw.begin(), draw.end());
    const std::size_t next = history.DrawCount();

    const analyses::OverdueScores chart = analyses::ComputeOverdue(shipped.fourYearTable());
    const std::vector<double> score = OverdueScores(history, next);
    const double lowest = *std::min_element(score.begin() + 1, score.end());
    for (std::size_t n = 1; n <= 49; ++n) EXPECT_NEAR(score[n] - lowest, chart.overdueScore[n], 1e-12) << n;

    // The chart's tallest bars are 6, 22 and 25; the rating takes the six highest scores.
    std::vector<int> byScore(49);
    std::iota(byScore.begin(), byScore.end(), 1);
    std::stable_sort(byScore.begin(), byScore.end(), [&chart](int a, int b) {
        return chart.overdueScore[static_cast<std::size_t>(a)] > chart.overdueScore[static_cast<std::size_t>(b)];
    });
    EXPECT_EQ((std::vector<int>{byScore[0], byScore[1], byScore[2]}), (std::vector<int>{6, 22, 25}));
    std::vector<int> six(byScore.begin(), byScore.begin() + 6);
    std::sort(six.begin(), six.end());
    EXPECT_EQ(RatingPicks(history, next, Rating::kOverdue), six);
}

TEST(ComputeBacktest, CountsTheMatchesOfEveryRating) {
    // Three of 1..12: 208 draws of {1,2,3}, then {4,5,6} and {4,7,8}, the two draws tested.
    // Before {4,5,6}: hot {1,2,3} (0 matches); cold, absent and overdue {4,5,6} (3 each).
    // Before {4,7,8}: hot still {1,2,3} (0); cold and absent {7,8,9}, 7..12 never drawn; overdue
    // {7,8,9} too, weight 0 below 4..6's 260 (2 matches each).
    History history = Repeated(12, {1, 2, 3}, 208);
    history.draws.push_back({4, 5, 6});
    history.draws.push_back({4, 7, 8});
    const std::array<BacktestRow, 4> rows = ComputeBacktest(history);

    const double chance = 9.0 / 12;
    const double sigma = std::sqrt(3 * (3.0 / 12) * (9.0 / 12) * (9.0 / 11));
    const double threeChance = 2.0 / 220;  // T·P(X = 3) = 2·C(3,3)·C(9,0)/C(12,3)
    const std::array<const char*, 4> names{"overdue", "hot", "cold", "absent"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const BacktestRow& row = rows[r];
        EXPECT_EQ(row.rating, names[r]);
        EXPECT_EQ(row.drawsTested, 2);
        EXPECT_DOUBLE_EQ(row.chanceMean, chance);
        EXPECT_NEAR(row.threeOrMoreChance, threeChance, 1e-15);
        if (r == 1) {  // hot: 0 and 0
            EXPECT_EQ(row.meanMatches, 0.0);
            EXPECT_EQ(row.ciLow, 0.0);
            EXPECT_EQ(row.ciHigh, 0.0);
            EXPECT_NEAR(row.pValue, std::erfc(chance / (sigma / std::sqrt(2.0)) / std::sqrt(2.0)), 1e-15);
            EXPECT_EQ(row.threeOrMore, 0);
        } else {  // 3 and 2: s = √0.5, half width 1.96·√0.5/√2 = 0.98
            EXPECT_DOUBLE_EQ(row.meanMatches, 2.5) << names[r];
            EXPECT_NEAR(row.ciLow, 1.52, 1e-12) << names[r];
            EXPECT_NEAR(row.ciHigh, 3.48, 1e-12) << names[r];
            EXPECT_NEAR(row.pValue, std::erfc((2.5 - chance) / (sigma / std::sqrt(2.0)) / std::sqrt(2.0)), 1e-15);
            EXPECT_EQ(row.threeOrMore, 1) << names[r];
        }
    }
}

TEST(ComputeBacktest, NeedsFourYearsBeforeADraw) {
    const std::array<BacktestRow, 4> rows = ComputeBacktest(Repeated(12, {1, 2, 3}, 208));
    for (const BacktestRow& row : rows) {
        EXPECT_EQ(row.drawsTested, 0);
        EXPECT_TRUE(std::isnan(row.meanMatches));
        EXPECT_TRUE(std::isnan(row.pValue));
        EXPECT_EQ(row.threeOrMore, 0);
    }
    // One draw tested: a mean and a p-value, no sample deviation.
    History one = Repeated(12, {1, 2, 3}, 209);
    const BacktestRow hot = ComputeBacktest(one)[1];
    EXPECT_EQ(hot.drawsTested, 1);
    EXPECT_EQ(hot.meanMatches, 3.0);
    EXPECT_TRUE(std::isnan(hot.ciLow));
    EXPECT_EQ(hot.threeOrMore, 1);
}

}  // namespace
}  // namespace evidence
