#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"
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

// Date order.
bool IsBefore(const Date& a, const Date& b);
// The last draw of the 6/49 game, Saturday October 23, 1999: in the published record every row
// after it belongs to the games that followed.
inline constexpr Date kLastDrawOfTheGame{1999, 10, 23};

}  // namespace archive
