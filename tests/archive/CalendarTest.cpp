/*
 * Checks the date of a draw, counted weekly from May 7, 1988, and the month grid, using
 * std::chrono as an independent Gregorian calendar. The two follow different February rules: the
 * draw walk takes 2100 as a leap year, while FirstWeekday and GridFebruaryLength do not. Draw
 * indexes up to 5834 agree with both rules, which is why the long loops over draws stop there. The
 * text functions are checked on top of these dates.
 */
#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace archive {
namespace {

using namespace std::chrono;

TEST(DrawDateTest, WalkMatchesTheGregorianSaturdayForEveryIndexTo5834) {
    const sys_days first = sys_days{year{1988} / May / 7};
    for (int i = 0; i <= 5834; ++i) {
        const year_month_day expected{first + days{7 * i}};
        const Date date = DrawDate(i);
        ASSERT_EQ(date, (Date{static_cast<int>(expected.year()), static_cast<int>(static_cast<unsigned>(expected.month())),
                              static_cast<int>(static_cast<unsigned>(expected.day()))}))
            << "draw index " << i;
    }
    // 5834 weeks are 40838 days, which end on the last Saturday before the two February rules
    // part.
    EXPECT_EQ(DrawDate(5834), (Date{2100, 2, 27}));
}

TEST(DrawDateTest, WalkCountsFebruary2100AsLeapAfterTheLastIndexItAgreesOn) {
    // The walk's own February rule has no century exception; the program shows its dates.
    EXPECT_EQ(DrawDate(5835), (Date{2100, 3, 5}));
}

TEST(DrawDateTest, DayCountOnTheLastDayOfAMonthStaysInThatMonth) {
    // Draw 3 is May 28, 1988; a day count of 31 in May must give May 31, never June 0.
    for (int i = 0; i <= 5834; ++i) {
        const Date date = DrawDate(i);
        ASSERT_GE(date.day, 1) << i;
        // daysInMonth holds 28 for February, so the leap day needs its own limit of 29.
        ASSERT_LE(date.day, date.month == 2 ? 29 : daysInMonth[static_cast<std::size_t>(date.month)]) << i;
    }
    EXPECT_EQ(DrawDate(0), (Date{1988, 5, 7}));
    // Index 35 is the first draw of 1989: 245 days after May 7, 1988, so the year must have been
    // carried.
    EXPECT_EQ(DrawDate(35), (Date{1989, 1, 7}));
    EXPECT_EQ(DrawDate(452), (Date{1997, 1, 4}));
}

TEST(DrawDateTextTest, WritesTheWeekdayMonthPaddedDayAndYear) {
    EXPECT_EQ(DrawDateText(0), "Saturday May  7, 1988");
    EXPECT_EQ(DrawDateText(1), "Saturday May 14, 1988");
    EXPECT_EQ(DrawDateText(452), "Saturday January  4, 1997");
}

TEST(DrawDateTextTest, DayTextIsAlwaysTwoCharactersAfterOneBlank) {
    for (int i = 0; i <= 5834; ++i) {
        const Date date = DrawDate(i);
        const std::string expectedStart = std::string("Saturday ") + monthNames[static_cast<std::size_t>(date.month)] + " ";
        const std::string text = DrawDateText(i);
        ASSERT_TRUE(text.starts_with(expectedStart)) << text;
        // The text between the month's blank and the comma is the day, with its padding: " 7" for
        // May 7. std::stoi skips the leading blank.
        const std::string day = text.substr(expectedStart.size(), text.find(',') - expectedStart.size());
        ASSERT_EQ(day.size(), 2u) << text;
        ASSERT_EQ(std::stoi(day), date.day) << text;
        ASSERT_TRUE(text.ends_with(", " + std::to_string(date.year))) << text;
    }
}

TEST(FirstWeekdayTest, GivesTheColumnOfTheFirstOfTheMonth) {
    struct Case { int month, year, column; };
    // Columns run from 1 for Sunday to 7 for Saturday. May 1, 1988 is a Sunday, hence 1. March 1,
    // 2100 is a Monday, hence 2; counting a February 29 in that year would give 3.
    for (const Case c : {Case{5, 1988, 1}, Case{1, 1997, 4}, Case{3, 2000, 4}, Case{3, 2100, 2}}) {
        EXPECT_EQ(FirstWeekday(c.month, c.year), c.column) << c.month << "/" << c.year;
    }
}

TEST(FirstWeekdayTest, EqualsTheGregorianWeekdayForEveryMonthFrom1988To2399) {
    for (int y = 1988; y <= 2399; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const weekday wd{sys_days{year{y} / month{m} / 1}};
            // c_encoding() counts from 0 for Sunday, so one is added to get the column.
            ASSERT_EQ(FirstWeekday(static_cast<int>(m), y), static_cast<int>(wd.c_encoding()) + 1) << m << "/" << y;
        }
    }
}

TEST(MonthGridTest, FebruaryHas29DaysIn2000And28In2100) {
    EXPECT_EQ(GridFebruaryLength(2000), 29);
    EXPECT_EQ(GridFebruaryLength(2100), 28);
    EXPECT_EQ(GridFebruaryLength(1996), 29);
    EXPECT_EQ(GridFebruaryLength(1997), 28);
    // February 2000 starts on a Tuesday (column 3): day 29 is row 5, column 3.
    const MonthGridCells feb2000 = MonthGrid(2, 2000);
    // With zero-based indexes, day d of a month starting in column f sits at cell f - 1 + d - 1.
    // Here 2 + 28 = 30, which is row 30 / 7 = 4 and column 30 % 7 = 2.
    EXPECT_EQ(feb2000[4][2], "29");
    EXPECT_EQ(feb2000[4][3], "  ");
    // February 2100 starts on a Monday (column 2): day 28 is row 5, column 1, and nothing follows.
    const MonthGridCells feb2100 = MonthGrid(2, 2100);
    EXPECT_EQ(feb2100[4][0], "28");
    EXPECT_EQ(feb2100[4][1], "  ");
}

TEST(MonthGridTest, May1988StartsOnSundayAndEndsInRowFive) {
    const MonthGridCells grid = MonthGrid(5, 1988);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(grid[0][static_cast<std::size_t>(c)], " " + std::to_string(c + 1));
    EXPECT_EQ(grid[4][0], "29");
    EXPECT_EQ(grid[4][1], "30");
    EXPECT_EQ(grid[4][2], "31");
    for (int c = 3; c < 7; ++c) EXPECT_EQ(grid[4][static_cast<std::size_t>(c)], "  ");
    // The grid keeps a sixth row even when the month does not reach it, filled with two-blank
    // cells.
    for (const std::string& cell : grid[5]) EXPECT_EQ(cell, "  ");
}

TEST(MonthGridTest, January1997PutsThe4InColumnSeven) {
    const MonthGridCells grid = MonthGrid(1, 1997);
    EXPECT_EQ(grid[0][2], "  ");
    EXPECT_EQ(grid[0][3], " 1");
    EXPECT_EQ(grid[0][6], " 4");
    // The month starts in column 4, so day 31 is cell 3 + 30 = 33: row 4, column 5.
    EXPECT_EQ(grid[4][5], "31");
}

TEST(MonthTitleTest, IsTheNameTwoBlanksAndTheYear) {
    EXPECT_EQ(MonthTitle(5, 1988), "May  1988");
    EXPECT_EQ(MonthTitle(9, 2024), "September  2024");
}

TEST(CalendarTablesTest, HoldTheNamesAndLengths) {
    EXPECT_STREQ(dayNames[0], "Sunday");
    EXPECT_STREQ(dayNames[6], "Saturday");
    EXPECT_STREQ(monthNames[1], "January");
    EXPECT_STREQ(monthNames[12], "December");
    // monthNames and daysInMonth are indexed by month number from 1, dayNames from 0. The table
    // has the common-year February; leap years are handled outside it.
    EXPECT_EQ(daysInMonth[2], 28);
    EXPECT_EQ(daysInMonth[12], 31);
}

// The screen pads a one-digit day to two places; a message names the date in plain words.
TEST(DrawDateTextTest, TheScreenPadsTheDayAndAMessageDoesNot) {
    EXPECT_EQ(DrawDateText(0), "Saturday May  7, 1988");
    EXPECT_EQ(DrawDateWords(0), "Saturday May 7, 1988");
    EXPECT_EQ(DrawDateText(452), "Saturday January  4, 1997");
    EXPECT_EQ(DrawDateWords(452), "Saturday January 4, 1997");
    EXPECT_EQ(DrawDateWords(1), DrawDateText(1));  // May 14: nothing to pad
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

TEST(IsoDateTextTest, WritesFourDigitsOfYearAndTwoOfMonthAndDay) {
    const struct {
        Date date;
        const char* text;
    } cases[] = {
        {{1988, 5, 7}, "1988-05-07"},
        {{1997, 1, 4}, "1997-01-04"},
        {{2024, 12, 31}, "2024-12-31"},
        {{999, 1, 2}, "0999-01-02"},
        {{12345, 1, 1}, "12345-01-01"},  // wider than four digits, as printf widens it
    };
    for (const auto& c : cases) EXPECT_EQ(IsoDateText(c.date), c.text);
}

}  // namespace
}  // namespace archive
