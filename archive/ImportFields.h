#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"
#include "archive/Game.h"
#include "base/Result.h"

// The pieces that the readers of import files share: dates, numbers, quoting.
namespace archive {

inline bool IsImportBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

// The text without blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// True when the line holds only blanks or starts (after blanks) with '#'.
bool IsBlankOrComment(std::string_view line);

// A printable quote of what a file holds, kept short: "01/11/97".
std::string QuoteText(std::string_view text);

// True for "digits/digits/digits" (a date, perhaps badly formed).
bool LooksLikeSlashDate(std::string_view token);
// "MM/DD/YY" or "MM/DD/YYYY" (one-digit month and day too); two-digit years from 88 are the
// 1900s, below 88 the 2000s. Refuses a first part above 12 (a day written first).
base::Result<Date> ParseSlashDate(std::string_view token);
// "YYYY-MM-DD".
base::Result<Date> ParseIsoDate(std::string_view token);

// Six fields, each a number 1..49, none twice; sorted.
base::Result<Draw> ParseSixNumbers(const std::vector<std::string_view>& fields);

// "DD-Mon-YYYY" ("08-Mar-2025", the month's first three letters in any case; a one-digit day
// and a two-digit year, read as ParseSlashDate reads it, allowed).
bool LooksLikeMonthNameDate(std::string_view token);
base::Result<Date> ParseMonthNameDate(std::string_view token);
// A date as a spreadsheet or a lottery's CSV writes it: YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or
// DD-Mon-YYYY.
bool LooksLikeDate(std::string_view token);
base::Result<Date> ParseAnyDate(std::string_view token);

// True when the text holds a date in any common form ("1997-01-25", "1/18/1997", "Jan 18 1997",
// "18.01.1997") and six or more numbers of one or two digits besides it: a draw, however it is
// written. The readers refuse such a line when they cannot read it, rather than skip it.
bool HoldsDateAndSixNumbers(std::string_view text);

// "six" for 6 (three to eight in words), else the digits.
std::string CountText(int count);

// The numbers of a game's draw, the first picks of them used.
using GameNumbers = std::array<std::uint8_t, kMaxPicks>;
// picks fields, each a number 1..pool, none twice; sorted. For six of 49 the messages are those
// of ParseSixNumbers.
base::Result<GameNumbers> ParseGameNumbers(const std::vector<std::string_view>& fields, int picks, int pool);
// The extra numbers of a draw: count fields, each 1..pool, none twice; in the order given.
using ExtraNumbers = std::array<std::uint8_t, kMaxExtra>;
base::Result<ExtraNumbers> ParseExtraNumbers(const std::vector<std::string_view>& fields, int count, int pool);

// Date order.
bool IsBefore(const Date& a, const Date& b);
// The last draw of the 6/49 game, Saturday October 23, 1999: in the published record every row
// after it belongs to the games that followed.
inline constexpr Date kLastDrawOfTheGame{1999, 10, 23};

}  // namespace archive
