/*
 * Turns a line of text into a dated draw, and a date into the index of its draw. ParseDrawFileLine
 * checks only the form of the date and the numbers; whether a draw falls on that date is for
 * DrawIndexOfDate to say. That function estimates the index from Gregorian days and lets DrawDate
 * confirm it, and only when no index matches does it work out which reason to report.
 */
#include "archive/DrawFileLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "archive/ImportFields.h"
#include "base/Words.h"

namespace archive {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (any month 1..12, day as given).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps it out of the month arithmetic. May 7, 1988 comes to day 6701.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int GregorianMonthLength(int year, int month) {
    if (month != 2) return daysInMonth[static_cast<std::size_t>(month)];
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
}

std::string ReadableDate(const Date& date) {
    return std::string(monthNames[static_cast<std::size_t>(date.month)]) + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

}  // namespace

base::Result<DatedDraw> ParseDrawFileLine(std::string_view line) {
    const std::vector<std::string_view> tokens = base::SplitBlanks(line);
    if (tokens.empty()) return base::Result<DatedDraw>::Failure("The line is empty.");
    const Date date = TRY(ParseIsoDate(tokens[0]));
    const std::vector<std::string_view> numbers(tokens.begin() + 1, tokens.end());
    if (numbers.size() != static_cast<std::size_t>(kNumbersPerDraw))
        return base::Result<DatedDraw>::Failure("The date must be followed by exactly six numbers; there are " +
                                                std::to_string(numbers.size()) + " items.");
    return DatedDraw{date, TRY(ParseSixNumbers(numbers))};
}

base::Result<int> DrawIndexOfDate(const Date& date) {
    // Keeps the month within the name and length tables used below. The message takes IsoDateText
    // because ReadableDate would look up a month name that may not exist.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return base::Result<int>::Failure(IsoDateText(date) + " is not a date.");
    // January 4, 1997 lies 3164 days after the first draw, which gives index 3164 / 7 = 452.
    const std::int64_t days = DaysFromCivil(date.year, date.month, date.day) - DaysFromCivil(1988, 5, 7);
    if (days < 0) return base::Result<int>::Failure(ReadableDate(date) + " is before the first draw, May 7, 1988.");
    // The program's walk counts a February 29 in every fourth year, so from 2100 on its dates run a
    // few days behind the Gregorian calendar: look at the neighbouring indexes too.
    const std::int64_t estimate = days / 7;
    for (std::int64_t i = std::max<std::int64_t>(0, estimate - 1); i <= estimate + 1; ++i) {
        if (i > kMaxDraws) break;
        if (DrawDate(static_cast<int>(i)) == date) return static_cast<int>(i);
    }
    if (estimate > kMaxDraws) return base::Result<int>::Failure(ReadableDate(date) + " lies beyond the last draw an archive can hold.");
    // Comes after the search because the program's calendar has a February 29 in 2100, which the
    // Gregorian one lacks.
    if (date.day > GregorianMonthLength(date.year, date.month)) return base::Result<int>::Failure(IsoDateText(date) + " is not a date.");
    // Day 0 is a Saturday, so a remainder of 1 is a Sunday and becomes name index 0.
    if (days % 7 != 0)
        return base::Result<int>::Failure(ReadableDate(date) + " is a " + dayNames[static_cast<std::size_t>((days % 7 + 6) % 7)] +
                                    ", not a Saturday.");
    return base::Result<int>::Failure(ReadableDate(date) + " is not a draw date in this program's calendar.");
}

std::string IsoDateText(const Date& date) {
    // The digits by hand, as "%04d-%02d-%02d" writes them: a report writes thousands of dates.
    if (date.year >= 0 && date.year <= 9999 && date.month >= 0 && date.month <= 99 && date.day >= 0 &&
        date.day <= 99) {
        // Only the last digit of the value is kept: 1997 / 100 = 19 yields '9'.
        const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
        const char text[10] = {digit(date.year / 1000), digit(date.year / 100), digit(date.year / 10), digit(date.year),
                               '-', digit(date.month / 10), digit(date.month), '-', digit(date.day / 10), digit(date.day)};
        // The array has no terminating zero, so its length must be passed.
        return std::string(text, sizeof text);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace archive
