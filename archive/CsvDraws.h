#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "archive/Game.h"
#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// The separator of a CSV line as spreadsheets save it: ',' or ';' (whichever occurs more often
// outside quotes), or nothing when the line holds neither.
std::optional<char> CsvSeparatorOf(std::string_view line);

// Reads CSV lines one by one into the rows of one game; fields may be quoted.
//
// A first line whose first field is not a date is a header. A header that names the date
// ("Draw Date" or "Date") and the numbers, either as "Ball 1".."Ball k" (or "Number 1", "N1") or as
// one "Winning Numbers" column of numbers separated by blanks or dashes, chooses the columns;
// every other column (a draw number, the machine, a jackpot, a multiplier) is ignored, and names
// are matched without regard to case, blanks and underscores. A game with one extra number takes
// it from a "Bonus Ball" column ("Bonus", "Extra", "Powerball", "Mega Ball"); two from "Bonus
// Ball 1", "Bonus Ball 2" (or "Extra 1", "Extra 2"); without such columns, the extra numbers are
// the last ones of "Winning Numbers". Without a header, or with one that names none of that,
// each row is the date, then the k numbers, then the extra numbers; further fields are ignored.
//
// Dates are YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or DD-Mon-YYYY; rows in any order. Every line after
// the first must be a draw (or blank), with no field past the header's columns but empty ones. A
// first line that holds a draw's numbers after a first field with digits is a draw whose date is
// mistyped, refused, not a header. A quote must close on the line where it opens. The draws are taken as they stand: the import checks
// them against the held draws and the game's calendar.
class CsvDrawReader {
public:
    CsvDrawReader(char separator, const Game& game) : separator_(separator), game_(game) {}
    explicit CsvDrawReader(char separator) : CsvDrawReader(separator, ClassicGame()) {}
    // One line without its line break, blank and comment lines already left out.
    base::Status Read(std::string_view line, const Place& place, ImportRows& rows);

private:
    // Where a header puts the fields of a draw.
    struct Columns {
        std::size_t date = 0;
        std::vector<std::size_t> numbers;         // Ball 1..k, or empty with winning
        std::optional<std::size_t> winning;       // Winning Numbers
        std::vector<std::size_t> extras;          // Bonus Ball..., or empty
        std::size_t needed = 0;                   // fields a row needs
    };
    // A first line that holds a draw's numbers after a first field with digits is a row whose
    // date is mistyped, not a header.
    bool LooksLikeMistypedRow(const std::vector<std::string>& fields) const;
    base::Status ReadHeader(const std::vector<std::string>& fields);
    base::Status ReadByColumns(const std::vector<std::string>& fields, const Place& place, ImportRows& rows) const;
    base::Status ReadByPosition(const std::vector<std::string>& fields, const Place& place, ImportRows& rows) const;
    base::Status AddRow(const Date& date, const std::vector<std::string_view>& numbers,
                        const std::vector<std::string_view>& extras, const Place& place, ImportRows& rows) const;

    char separator_;
    Game game_;
    bool firstLine_ = true;
    std::optional<Columns> columns_;
    std::optional<std::size_t> headerColumns_;  // the fields of the header, when there is one
};

}  // namespace archive
