#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archive/FourYearTable.h"
#include "platform/Geometry.h"

namespace analyses {

// The picture of the last 208 draws: draw k (FourYearTable row k) owns the column x = 3k + 5,
// number n the band y = 7n + 17 .. 7n + 23.
inline constexpr int kFirstPatternsRowY = 24;   // top of number 1's band
inline constexpr int kLastPatternsRowY = 366;   // bottom of number 49's band

// True for a click on one of the 49 bands (24 <= y <= 366); x plays no part.
bool IsOnPatternsRow(int y);
// The number whose band holds y: 24..30 is 1, 31..37 is 2, ..., 360..366 is 49.
int PatternsNumberAt(int y);

struct PatternMark {
    platform::Rect box;  // the DrawBox corners; right and bottom excluded, so 1 by 5 pixels
    bool indicated;      // the number is the tested number: yellow, else purple
};

// Every mark of rows 1..208, row by row and within a row in the order of its six numbers.
std::vector<PatternMark> PatternMarks(const archive::FourYearTable& table, int testedNumber);

// Always three characters: " 7 " or "17 ", so a shorter number wipes the digits of a longer one.
std::string IndicatedNumberField(int testedNumber);

}  // namespace analyses
