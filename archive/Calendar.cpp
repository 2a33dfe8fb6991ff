/*
 * Turns a draw index into its date and lays out a month as a grid of weeks. DrawDate counts days
 * from a fixed start and walks them off in blocks of years, then month by month; the two text
 * functions only format its result. MonthGrid works separately, placing day 1 with FirstWeekday
 * and taking February from GridFebruaryLength. The walk and the grid thus each have their own leap
 * year rule.
 */
#include "archive/Calendar.h"

#include <cassert>
#include <cstdint>

#include "archive/GameRules.h"

namespace archive {

// Counted from 0, while FirstWeekday counts from 1, so its result needs 1 taken off to index this
// table.
const std::array<const char*, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
const std::array<const char*, 13> monthNames = {"",        "January",  "February", "March",  "April",
                                                "May",     "June",     "July",     "August", "September",
                                                "October", "November", "December"};
// The 28 is a placeholder: WalkMonthLength and MonthGrid both settle month 2 before they look
// here.
const std::array<int, 13> daysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

constexpr int kDaysInEightYears = 2922;
constexpr int kDaysInFourYears = 1461;

// The walk's February: every fourth year from 1984 is a leap year, centuries included.
int WalkMonthLength(int month, int year) {
    if (month == 2) return (year - 1984) % 4 == 0 ? 29 : 28;
    return daysInMonth[static_cast<std::size_t>(month)];
}

std::string DayCell(int day) {
    std::string cell = std::to_string(day);
    return cell.size() == 1 ? " " + cell : cell;
}

}  // namespace

Date DrawDate(int drawIndex) {
    assert(drawIndex >= 0);
    // Day 0 is April 30, 1988; 64 bits so that any index is safe.
    std::int64_t d = 7 * (static_cast<std::int64_t>(drawIndex) + 1);
    int m = 5;
    std::int64_t y = 1988;
    // Taking whole blocks at once is the same as subtracting them while d exceeds a block.
    if (d > kDaysInEightYears) {
        // The - 1 keeps a d of exactly one block in place, as that block's last day, so d never
        // becomes 0. Index 417 gives d = 2926: one block goes, leaving d = 4 and y = 1996, which
        // is May 4, 1996.
        const std::int64_t blocks = (d - 1) / kDaysInEightYears;
        d -= blocks * kDaysInEightYears;
        y += 8 * blocks;
    }
    if (d > kDaysInFourYears) {
        const std::int64_t blocks = (d - 1) / kDaysInFourYears;
        d -= blocks * kDaysInFourYears;
        y += 4 * blocks;
    }
    int year = static_cast<int>(y);
    // d counts from day 1 of month m. Index 4 gives d = 35: May's 31 days come off and leave June
    // 4. Month 13 becomes January inside the pass, before the loop condition looks up its length.
    do {
        if (d > WalkMonthLength(m, year)) {
            d -= WalkMonthLength(m, year);
            ++m;
        }
        if (m > 12) {
            m = 1;
            ++year;
        }
    } while (d > WalkMonthLength(m, year));
    return {year, m, static_cast<int>(d)};
}

std::string DrawDateText(int drawIndex) {
    // The weekday needs no calculation, since DrawDate moves in steps of seven days.
    const Date date = DrawDate(drawIndex);
    return std::string(dayNames[kDrawWeekday]) + " " + monthNames[static_cast<std::size_t>(date.month)] + " " +
           DayCell(date.day) + ", " + std::to_string(date.year);
}

std::string DrawDateWords(int drawIndex) {
    const Date date = DrawDate(drawIndex);
    return std::string(dayNames[kDrawWeekday]) + " " + monthNames[static_cast<std::size_t>(date.month)] + " " +
           std::to_string(date.day) + ", " + std::to_string(date.year);
}

int FirstWeekday(int month, int year) {
    assert(month >= 1 && month <= 12);
    int m = month;
    int y = year;
    if (m < 3) {  // January and February count as months 13 and 14 of the year before
        m += 12;
        y -= 1;
    }
    // c switches the century correction b off up to 2000; after that, b takes off one weekday for
    // each full hundred years.
    const int c = y > 2000 ? 1 : 0;
    // Conversions to int truncate toward zero, as the formula requires.
    const int a = static_cast<int>((m - 2) * 2.59);
    const int d = static_cast<int>(y * 1.25);
    const int b = static_cast<int>((y - 2000) * 0.01);
    const int w = a + d - c * b;
    assert(w > 0);
    // The remainder of w by 7, moved to 1..7. May 1988 gives a = 7, d = 2485 and w = 2492, a
    // multiple of 7, so the result is 1, Sunday.
    return w - 7 * (w / 7) + 1;
}

int GridFebruaryLength(int year) {
    return ((year % 4 == 0 && year % 100 != 0) || year == 2000) ? 29 : 28;
}

MonthGridCells MonthGrid(int month, int year) {
    assert(month >= 1 && month <= 12);
    const int first = FirstWeekday(month, year);
    const int length = month == 2 ? GridFebruaryLength(year) : daysInMonth[static_cast<std::size_t>(month)];
    MonthGridCells grid;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // k is the day that falls in this cell, below 1 before the month starts. Six rows
            // always suffice: with first = 7, day 31 lands in row 6, column 2.
            const int k = 7 * (r - 1) + c - first + 1;
            grid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] =
                (k >= 1 && k <= length) ? DayCell(k) : "  ";
        }
    }
    return grid;
}

std::string MonthTitle(int month, int year) {
    assert(month >= 1 && month <= 12);
    return std::string(monthNames[static_cast<std::size_t>(month)]) + "  " + std::to_string(year);
}

}  // namespace archive
