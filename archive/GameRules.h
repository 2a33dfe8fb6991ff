#pragma once

#include <array>

namespace archive {

// The rules of the 6/49 game that archive.bin holds and every view is drawn for. Each stands
// beside the field or function of archive::Game that gives it for any game (ClassicGame() gives
// these), so that a view can later read it from the game it shows.

// N, Game::pool: the numbers of a draw are kLowestNumber..kHighestNumber.
inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 49;
// k, Game::picks: the distinct numbers of one draw.
inline constexpr int kNumbersPerDraw = 6;
// d, DrawsPerWeek(game): one draw a week, on Saturdays (Game::days).
inline constexpr int kDrawsPerWeek = 1;
inline constexpr int kDrawWeekday = 6;  // 0 = Sunday .. 6 = Saturday

// The five look-back periods p = 1..5, in weeks: 4 years, 2 years, 1 year, 6 months and 3 months;
// period 6 (kPeriodCount) is every held draw. Index 0 is unused so that the tables read with p.
inline constexpr int kLookBackPeriods = 5;
inline constexpr int kPeriodCount = kLookBackPeriods + 1;
inline constexpr std::array<int, kPeriodCount> kPeriodWeeks = {0, 208, 104, 52, 26, 13};

// The last four years of draws, 208·d (FourYearDraws(game)): the rows of the four-year table,
// the draws that Data Entry can correct, the columns of the patterns picture.
inline constexpr int kFourYearDraws = kPeriodWeeks[1] * kDrawsPerWeek;
// The four-year table's row after them: the draw not yet entered.
inline constexpr int kNextDrawRow = kFourYearDraws + 1;

// The periods in draws, for p = 1..5: periodLength[p] = weeks·d (PeriodDraws(game, p)), its half
// rounded down (PeriodHalfDraws), and the four-year table row it starts at; periodStartRow[6]
// is kNextDrawRow, past the filled rows.
inline constexpr std::array<int, kPeriodCount> periodLength = [] {
    std::array<int, kPeriodCount> draws{};
    for (int p = 1; p <= kLookBackPeriods; ++p) draws[p] = kPeriodWeeks[p] * kDrawsPerWeek;
    return draws;
}();
inline constexpr std::array<int, kPeriodCount> periodHalfLength = [] {
    std::array<int, kPeriodCount> half{};
    for (int p = 1; p <= kLookBackPeriods; ++p) half[p] = periodLength[p] / 2;
    return half;
}();
inline constexpr std::array<int, kPeriodCount + 1> periodStartRow = [] {
    std::array<int, kPeriodCount + 1> first{};
    for (int p = 1; p <= kLookBackPeriods; ++p) first[p] = kNextDrawRow - periodLength[p];
    first[kPeriodCount] = kNextDrawRow;
    return first;
}();

}  // namespace archive
