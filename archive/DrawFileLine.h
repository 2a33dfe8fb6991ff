#pragma once

#include <string>
#include <string_view>

#include "archive/Calendar.h"
#include "archive/Draw.h"
#include "base/Result.h"

namespace archive {

// One line of a draw file, as read.
struct DatedDraw {
    Date date;
    Draw numbers;  // sorted ascending
};

// Reads "YYYY-MM-DD n n n n n n" (the shipped file's form, as export writes it) with the numbers
// in any order. The line carries no line break. A failure says what is wrong with the line. (The
// published record's lines are read by ReadRecordLine.)
base::Result<DatedDraw> ParseDrawFileLine(std::string_view line);

// The draw index whose date (by DrawDate) is date, or why there is none.
base::Result<int> DrawIndexOfDate(const Date& date);

// "1997-01-04".
std::string IsoDateText(const Date& date);

}  // namespace archive
