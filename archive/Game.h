#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "archive/Calendar.h"
#include "archive/GameRules.h"
#include "base/Result.h"

namespace archive {

// The limits of a game that the program can hold and analyse.
inline constexpr int kMinPool = 10;
inline constexpr int kMaxPool = 90;
inline constexpr int kMinPicks = 3;
inline constexpr int kMaxPicks = 8;
inline constexpr int kMaxExtra = 2;  // extra numbers a draw (a bonus ball, a Powerball)

// Weekdays as a set of bits: bit 0 Sunday .. bit 6 Saturday.
using WeekdaySet = std::uint8_t;
inline constexpr WeekdaySet WeekdayBit(int weekday) { return static_cast<WeekdaySet>(1u << weekday); }

// A lotto: k distinct numbers of 1..pool a draw, on fixed weekdays, perhaps with extra numbers
// from a pool of their own. The analyses read everything they need of a game from here.
struct Game {
    std::string id;    // "florida-lotto": lower-case letters, digits and '-'
    std::string name;  // "Florida Lotto"
    int pool = kHighestNumber;   // N: the numbers are 1..pool
    int picks = kNumbersPerDraw; // k: numbers a draw
    WeekdaySet days = WeekdayBit(kDrawWeekday);
    std::optional<Date> firstDraw;  // the game's first draw, when known
    int extra = 0;                  // E: extra numbers a draw
    int extraPool = 0;              // their numbers are 1..extraPool
    std::optional<std::string> source;  // where its published record is downloaded from
    bool builtIn = false;

    bool operator==(const Game&) const = default;
};

// The game that the program carries the history of, and whose draws archive.bin holds.
inline constexpr std::string_view kClassicGameId = "florida-lotto-6-49";

// The games every copy knows: the 6/49 game, then the Florida Lotto that followed it on
// 1999-10-27 (six of 1..53, Wednesdays and Saturdays) and its Double Play draws.
std::span<const Game> BuiltInGames();
const Game& ClassicGame();
const Game* FindBuiltInGame(std::string_view id);
bool IsClassicGame(const Game& game);

// Draws a week: one per weekday of the game.
int DrawsPerWeek(const Game& game);

// The five look-back periods scale with the draws a week: 208·d, 104·d, 52·d, 26·d and 13·d
// draws for p = 1..5; the half lengths are halved after multiplying, rounded down (6 for 13·1,
// 13 for 13·2). Period 6 is every held draw.
int PeriodDraws(const Game& game, int period);
int PeriodHalfDraws(const Game& game, int period);
// The draws of four years: the span Data Entry can correct and the ratings look back over.
inline int FourYearDraws(const Game& game) { return PeriodDraws(game, 1); }

// "wed,sat", "Wednesday, SATURDAY": a list of weekdays, names full or cut to three letters, in
// any case. A failure names the word that is not a weekday.
base::Result<WeekdaySet> ParseWeekdays(std::string_view text);
// "wed,sat": the days from Sunday on, as ParseWeekdays reads them.
std::string WeekdaysText(WeekdaySet days);

// 0 = Sunday .. 6 = Saturday, by the Gregorian calendar.
int WeekdayOf(const Date& date);
// Whole days from 1970-01-01, and back.
int DayNumber(const Date& date);
Date DateOfDayNumber(int days);
// True when the date is a real day of the Gregorian calendar.
bool IsRealDate(const Date& date);

bool IsScheduled(const Game& game, const Date& date);
// The first scheduled date after the given one.
Date NextScheduled(const Game& game, const Date& after);

// Why a game cannot be held, or success: the id's form, a pool of 10..90, picks of 3..8 below
// the pool, at least one weekday, extra numbers (0..2) from a pool of 1..90 that holds them.
base::Status CheckGame(const Game& game);
// "ID" must be 1..40 lower-case letters, digits or '-', starting with a letter.
base::Status CheckGameId(std::string_view id);

}  // namespace archive
