#include "archive/GameRules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "archive/Calendar.h"
#include "archive/Game.h"

namespace archive {
namespace {

// The period tables as the 6/49 game has always read them: 4 years, 2 years, 1 year, 6 months
// and 3 months of Saturdays, counted back from row 208 of the four-year table.
TEST(GameRulesTest, PeriodTablesOfTheWeeklyGame) {
    EXPECT_EQ(kFourYearDraws, 208);
    EXPECT_EQ(kNextDrawRow, 209);
    EXPECT_EQ(periodLength, (std::array<int, 6>{0, 208, 104, 52, 26, 13}));
    EXPECT_EQ(periodHalfLength, (std::array<int, 6>{0, 104, 52, 26, 13, 6}));
    EXPECT_EQ(periodStartRow, (std::array<int, 7>{0, 1, 105, 157, 183, 196, 209}));
}

// The named rules are the 6/49 game's own, as its Game describes it.
TEST(GameRulesTest, AreThoseOfTheClassicGame) {
    const Game& game = ClassicGame();
    EXPECT_EQ(game.pool, kHighestNumber);
    EXPECT_EQ(game.picks, kNumbersPerDraw);
    EXPECT_EQ(DrawsPerWeek(game), kDrawsPerWeek);
    EXPECT_EQ(game.days, WeekdayBit(kDrawWeekday));
    EXPECT_EQ(std::string(dayNames[kDrawWeekday]), "Saturday");
    EXPECT_EQ(FourYearDraws(game), kFourYearDraws);
    for (int p = 1; p <= kLookBackPeriods; ++p) {
        EXPECT_EQ(PeriodDraws(game, p), periodLength[p]) << p;
        EXPECT_EQ(PeriodHalfDraws(game, p), periodHalfLength[p]) << p;
    }
    EXPECT_EQ(PeriodDraws(game, kPeriodCount), 0) << "period 6 has no fixed length";
}

}  // namespace
}  // namespace archive
