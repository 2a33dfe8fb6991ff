#pragma once

#include <optional>
#include <string_view>

#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// The separator of a CSV line as spreadsheets save it: ',' or ';' (whichever occurs more often
// outside quotes), or nothing when the line holds neither.
std::optional<char> CsvSeparatorOf(std::string_view line);

// Reads CSV lines one by one: rows whose first field is a date (YYYY-MM-DD, MM/DD/YYYY or
// MM/DD/YY) and whose next six fields are the numbers; further fields are ignored, fields may
// be quoted. The first line is a header when its first field is not a date; every later line
// must be a draw (or blank). The draws are the person's own and taken as they stand.
class CsvDrawReader {
public:
    explicit CsvDrawReader(char separator) : separator_(separator) {}
    // One line without its line break, blank and comment lines already left out.
    base::Status Read(std::string_view line, const Place& place, ImportRows& rows);

private:
    char separator_;
    bool firstLine_ = true;
};

}  // namespace archive
