/*
 * Checks what a game is and the arithmetic built on it: its calendar, its weekdays and periods,
 * the limits on its numbers, and the rows that hold its draws. All of it runs in memory, without
 * files. Many of the tests walk a table of cases where a null text means accepted, or refused in
 * the table of weekday lists, and any other text is what must come out or be part of the error.
 * The built-in games are shared, so a test that needs a changed one alters its own copy.
 */
#include "archive/Game.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "archive/GameDraws.h"

namespace archive {
namespace {

TEST(GameCalendarTest, WeekdaysAndDayNumbersOfKnownDates) {
    struct Case {
        Date date;
        int weekday;    // 0 = Sunday
        int dayNumber;  // days from 1970-01-01
    };
    // Day numbers worked by hand: 1970..1999 hold 30 years of 365 days and 7 leap days (72..96).
    const Case cases[] = {
        {{1970, 1, 1}, 4, 0},           // a Thursday
        {{1988, 5, 7}, 6, 6701},        // the first 6/49 draw, a Saturday: 18 years + 4 leap days + 127 days
        {{1999, 10, 23}, 6, 10887},     // its last, a Saturday
        {{1999, 10, 27}, 3, 10891},     // the 6/53 game's first, a Wednesday
        {{2000, 2, 29}, 2, 11016},      // 2000 is a leap year, a Tuesday
        {{1969, 12, 31}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        // Day 0 is a Thursday, 4, so other weekdays follow from the remainder by 7: 6701 leaves 2,
        // and 4 + 2 = 6, a Saturday. Day -1 checks that counting back before 1970 gives Wednesday,
        // 3.
        EXPECT_EQ(WeekdayOf(c.date), c.weekday);
        EXPECT_EQ(DayNumber(c.date), c.dayNumber);
        // The way back must give the same date, also for a leap day and a negative number.
        EXPECT_EQ(DateOfDayNumber(c.dayNumber), c.date);
    }
    // February 29 is real in 2024 and not in 1999, so the check has to know the year and not just
    // the month.
    EXPECT_FALSE(IsRealDate({1999, 2, 29}));
    EXPECT_FALSE(IsRealDate({2024, 13, 1}));
    EXPECT_TRUE(IsRealDate({2024, 2, 29}));
}

TEST(GameCalendarTest, NextScheduledDateFollowsTheWeekdays) {
    const Game& lotto = *FindBuiltInGame("florida-lotto");
    // The result is later than the date given even when that is a draw date itself. A caller can
    // therefore step from draw to draw by passing in the last result.
    EXPECT_EQ(NextScheduled(lotto, {1999, 10, 23}), (Date{1999, 10, 27}));  // Saturday to Wednesday
    EXPECT_EQ(NextScheduled(lotto, {1999, 10, 27}), (Date{1999, 10, 30}));  // Wednesday to Saturday
    EXPECT_EQ(NextScheduled(lotto, {1999, 12, 29}), (Date{2000, 1, 1}));    // over the year's end
    // This game has one draw a week, so the next is seven days on.
    EXPECT_EQ(NextScheduled(ClassicGame(), {1997, 1, 4}), (Date{1997, 1, 11}));
    EXPECT_TRUE(IsScheduled(lotto, {2025, 3, 8}));
    EXPECT_FALSE(IsScheduled(lotto, {2025, 3, 7}));
}

TEST(GameTest, BuiltInGames) {
    ASSERT_EQ(BuiltInGames().size(), 3u);
    const Game& classic = ClassicGame();
    EXPECT_EQ(classic.id, "florida-lotto-6-49");
    EXPECT_EQ(classic.pool, 49);
    EXPECT_EQ(classic.picks, 6);
    EXPECT_EQ(WeekdaysText(classic.days), "sat");
    EXPECT_TRUE(IsClassicGame(classic));
    const Game* doublePlay = FindBuiltInGame("florida-lotto-double-play");
    ASSERT_NE(doublePlay, nullptr);
    EXPECT_EQ(doublePlay->pool, 53);
    EXPECT_EQ(WeekdaysText(doublePlay->days), "wed,sat");
    // An id that is not built in gives null, so callers with an unknown id must check before they
    // use the result.
    EXPECT_EQ(FindBuiltInGame("powerball"), nullptr);
    // The built-in games have to keep the same rules as any other, so a new one with a wrong pool
    // or id fails here.
    for (const Game& game : BuiltInGames()) EXPECT_TRUE(CheckGame(game).Ok()) << game.id;
}

TEST(GameTest, PeriodsScaleWithTheDrawsAWeek) {
    const Game& lotto = *FindBuiltInGame("florida-lotto");
    // Index 0 is a filler, as periods are numbered 1 to 5. Each value is a number of weeks times
    // the draws a week: period 1 is 208 weeks, so 416 draws at two a week and 208 at one.
    const int twice[] = {0, 416, 208, 104, 52, 26};
    const int twiceHalf[] = {0, 208, 104, 52, 26, 13};
    const int once[] = {0, 208, 104, 52, 26, 13};
    // The last entry is 13 / 2 = 6.5 rounded down to 6.
    const int onceHalf[] = {0, 104, 52, 26, 13, 6};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(PeriodDraws(lotto, p), twice[p]) << p;
        EXPECT_EQ(PeriodHalfDraws(lotto, p), twiceHalf[p]) << p;
        EXPECT_EQ(PeriodDraws(ClassicGame(), p), once[p]) << p;
        EXPECT_EQ(PeriodHalfDraws(ClassicGame(), p), onceHalf[p]) << p;
    }
    Game thrice = lotto;
    // Three draw days a week make 13 * 3 = 39 draws in period 5.
    thrice.days = static_cast<WeekdaySet>(WeekdayBit(1) | WeekdayBit(3) | WeekdayBit(5));
    EXPECT_EQ(PeriodDraws(thrice, 5), 39);
    EXPECT_EQ(PeriodHalfDraws(thrice, 5), 19);  // 19.5 rounded down
}

TEST(GameTest, WeekdayLists) {
    struct Case {
        const char* text;
        const char* days;  // nullptr: refused
    };
    // Short and full names are taken in either case, with a blank after the comma. The list comes
    // back in the order of the week from Sunday on, and a day given twice counts once. An empty
    // list, a comma with nothing after it, a part of a name and another separator are refused.
    const Case cases[] = {
        {"wed,sat", "wed,sat"},
        {"Saturday, WEDNESDAY", "wed,sat"},
        {"sun", "sun"},
        {"mon,tue,wed,thu,fri,sat,sun", "sun,mon,tue,wed,thu,fri,sat"},
        {"sat,sat", "sat"},
        {"", nullptr},
        {"wed,", nullptr},
        {"wednes", nullptr},
        {"wed;sat", nullptr},
    };
    for (const Case& c : cases) {
        const base::Result<WeekdaySet> days = ParseWeekdays(c.text);
        if (c.days == nullptr) {
            EXPECT_FALSE(days.Ok()) << c.text;
        } else {
            ASSERT_TRUE(days.Ok()) << c.text << ": " << days.Error();
            EXPECT_EQ(WeekdaysText(*days), c.days);
        }
    }
    // The message quotes the part that was not understood, so the user can find it in a longer
    // list.
    EXPECT_NE(ParseWeekdays("wednes").Error().find("'wednes' is not a weekday"), std::string::npos);
}

TEST(GameTest, RulesOfAGame) {
    struct Case {
        const char* what;
        int pool, picks, extra, extraPool;
        const char* id;
        const char* error;  // a part of the reason; nullptr: accepted
    };
    // The limits themselves are accepted and the next value beyond is refused: pools of 10 and 90
    // against 9 and 91, picks of 3 and 8 against 2 and 9. Extra numbers and their pool must be
    // given together or not at all.
    const Case cases[] = {
        {"six of twenty", 20, 6, 0, 0, "small", nullptr},
        {"the smallest pool", 10, 3, 0, 0, "small", nullptr},
        {"the largest pool and picks", 90, 8, 0, 0, "small", nullptr},
        {"five of 69 and a Powerball", 69, 5, 1, 26, "powerball", nullptr},
        {"a pool of nine", 9, 3, 0, 0, "small", "pool must be 10 to 90"},
        {"a pool of 91", 91, 6, 0, 0, "small", "pool must be 10 to 90"},
        {"two picks", 20, 2, 0, 0, "small", "3 to 8 numbers"},
        {"nine picks", 20, 9, 0, 0, "small", "3 to 8 numbers"},
        {"three extra", 20, 6, 3, 10, "small", "0 to 2 extra"},
        {"an extra pool without extras", 20, 6, 0, 10, "small", "needs extra numbers"},
        {"extras without a pool", 20, 6, 1, 0, "small", "pool must hold"},
        {"an upper-case id", 20, 6, 0, 0, "Small", "lower-case"},
        {"an id with a blank", 20, 6, 0, 0, "my game", "lower-case"},
        {"an id starting with a digit", 20, 6, 0, 0, "6-of-20", "starting with a letter"},
    };
    for (const Case& c : cases) {
        // The name and the draw day are the same sound values in every case, so a refusal comes
        // from the values of the table.
        Game game{c.id, "A game", c.pool, c.picks, WeekdayBit(3), std::nullopt, c.extra, c.extraPool, std::nullopt, false};
        const base::Status checked = CheckGame(game);
        if (c.error == nullptr) {
            EXPECT_TRUE(checked.Ok()) << c.what << ": " << checked.Error();
        } else {
            ASSERT_FALSE(checked.Ok()) << c.what;
            EXPECT_NE(checked.Error().find(c.error), std::string::npos) << c.what << ": " << checked.Error();
        }
    }
    // Starts from a game that passes, so the empty set of days is the one thing that can be
    // refused.
    Game noDays = ClassicGame();
    noDays.days = 0;
    EXPECT_FALSE(CheckGame(noDays).Ok());
}

TEST(GameDrawsTest, DrawsOfAGameAreChecked) {
    // Has one extra number, so that the rules for numbers and for extras can both be broken.
    Game game{"powerball", "Powerball", 69, 5, WeekdayBit(3), std::nullopt, 1, 26, std::nullopt, false};
    struct Case {
        std::vector<std::uint8_t> numbers, extras;
        const char* error;
    };
    // Each refused case breaks one rule. Numbers start at 1, so 0 is refused as 70 is, and numbers
    // out of order are refused rather than sorted.
    const Case cases[] = {
        {{1, 2, 3, 4, 69}, {26}, nullptr},
        {{1, 2, 3, 4, 70}, {26}, "70 is not a number of Powerball (1 to 69)"},
        {{0, 2, 3, 4, 5}, {1}, "0 is not a number"},
        {{1, 2, 3, 4}, {1}, "draws 5 numbers, not 4"},
        {{1, 2, 2, 4, 5}, {1}, "2 is given twice"},
        {{1, 3, 2, 4, 5}, {1}, "not in ascending order"},
        {{1, 2, 3, 4, 5}, {}, "draws 1 extra numbers, not 0"},
        {{1, 2, 3, 4, 5}, {27}, "27 is not an extra number of Powerball (1 to 26)"},
    };
    for (const Case& c : cases) {
        const base::Status checked = CheckGameDraw(game, c.numbers, c.extras);
        if (c.error == nullptr) {
            EXPECT_TRUE(checked.Ok()) << checked.Error();
        } else {
            EXPECT_NE(checked.Error().find(c.error), std::string::npos) << checked.Error();
        }
    }
}

TEST(GameDrawsTest, RowsViewTheHeldNumbers) {
    // Made from the counts alone, three numbers and one extra, without a game.
    GameDraws draws(3, 1);
    const std::array<std::uint8_t, 3> first{1, 2, 3}, second{4, 5, 6}, third{7, 8, 9};
    const std::array<std::uint8_t, 1> bonus{9};
    draws.Append({2020, 1, 1}, first, bonus);
    draws.Append({2020, 1, 4}, second, bonus);
    draws.Append({2020, 1, 8}, third, bonus);
    const DrawRows rows = draws.Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][2], 6);
    const DrawRows newest = rows.Newest(2);
    // Rows run from oldest to newest, so the newest two begin with the second draw and the first
    // number seen is 4.
    EXPECT_EQ(newest.size(), 2);
    EXPECT_EQ(newest[0][0], 4);
    // Asking for more rows than there are gives all three and no error.
    EXPECT_EQ(rows.Newest(10).size(), 3);
    // Draws are counted from 0, so 2 is the third. The extras follow a plus sign.
    EXPECT_EQ(GameNumbersText(draws.Numbers(2), draws.Extras(2)), "7 8 9 + 9");

    const std::array<Draw, 2> classic{Draw{1, 2, 3, 4, 5, 6}, Draw{7, 8, 9, 10, 11, 49}};
    const DrawRows classicRows = RowsOf(classic);
    EXPECT_EQ(classicRows.picks, 6);
    EXPECT_EQ(classicRows[1][5], 49);
    const GameDraws dated = ClassicDraws(classic);
    // Plain classic draws carry no dates, so ClassicDraws supplies them. The second falls on May
    // 14, 1988, one week after the game's first draw on May 7.
    EXPECT_EQ(dated.DateOf(1), (Date{1988, 5, 14}));
}

}  // namespace
}  // namespace archive
