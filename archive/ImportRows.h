#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"

namespace archive {

// Where a row was read: the line of a text, or the page and its line of a PDF's text.
struct Place {
    int page = 0;  // 0: the text has no pages
    int line = 0;  // 1-based, counted within the page when there are pages
};
// "line 12" or "page 3, line 12".
std::string PlaceText(const Place& place);

// A draw as a file gives it: its date and six numbers (sorted), not yet checked against the
// archive or the calendar.
struct ImportRow {
    Date date;
    Draw numbers;
    Place place;
};

// What the readers of an import file collect: the draws of the 6/49 game and the dates of the
// rows of other games that the published record also holds (skipped, not errors).
struct ImportRows {
    std::vector<ImportRow> draws;
    std::vector<Date> otherGames;
};

// The longest line a file of draws may have; anything longer is not such a file.
inline constexpr std::size_t kMaxImportLineLength = 64 * 1024;

}  // namespace archive
