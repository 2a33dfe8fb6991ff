#pragma once

#include <array>
#include <string>

namespace archive {

struct Date {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    bool operator==(const Date&) const = default;
};

extern const std::array<const char*, 7> dayNames;     // "Sunday".."Saturday"
extern const std::array<const char*, 13> monthNames;  // index 1..12
extern const std::array<int, 13> daysInMonth;          // index 1..12; February decided by each rule

// The Saturday of draw index i (index 0 is May 7, 1988), by the program's 8- and 4-year walk.
Date DrawDate(int drawIndex);
// "Saturday May  7, 1988": a one-digit day gets one blank before it, as the screen shows it.
std::string DrawDateText(int drawIndex);
// "Saturday May 7, 1988": the same date in the words of a message, one blank between them.
std::string DrawDateWords(int drawIndex);
// Column 1..7 (1 = Sunday) of day 1 of the month, by the real-valued formula.
int FirstWeekday(int month, int year);
// 29 if the year is divisible by 4 and not by 100, or is 2000; else 28.
int GridFebruaryLength(int year);
// Six week rows by seven day columns of two-character cells (" 1".."31", or two blanks).
using MonthGridCells = std::array<std::array<std::string, 7>, 6>;
MonthGridCells MonthGrid(int month, int year);
// "May  1988": the month's name, two blanks, the year.
std::string MonthTitle(int month, int year);

}  // namespace archive
