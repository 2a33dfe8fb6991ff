#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archive/DrawRows.h"
#include "archive/FourYearTable.h"
#include "archive/Game.h"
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

// The same picture for any game: number n's band is band = trunc(343 / pool) pixels tall from
// y = 24 + band·(n - 1) (7 for 49, 6 for 53, 4 for 80, 17 for 20), its marks one pixel below the
// band's top to one above its bottom. The picture holds 208 columns of one draw each, x = 3k + 5:
// the newest shown draws of the four years' span (all of them when no more are held), the
// newest at column 208.
struct PatternsLayout {
    int pool = 49;
    int band = 7;
    int span = 208;   // the draws of four years
    int shown = 208;  // the newest draws the picture shows

    int BandTop(int n) const { return kFirstPatternsRowY + band * (n - 1); }
    int BandBottom(int n) const { return BandTop(n) + band - 1; }
    int FirstColumn() const { return 208 - shown + 1; }
    bool IsOnRow(int y) const { return y >= kFirstPatternsRowY && y <= BandBottom(pool); }
    int NumberAt(int y) const { return (y - kFirstPatternsRowY) / band + 1; }
    platform::Rect Mark(int column, int n) const { return {3 * column + 5, BandTop(n) + 1, 3 * column + 6, BandBottom(n)}; }
};
PatternsLayout LayOutPatterns(const archive::Game& game, int heldDraws);
// The marks of the newest layout.shown draws, oldest first, each in the order of its numbers.
std::vector<PatternMark> PatternMarks(const PatternsLayout& layout, archive::DrawRows draws, int testedNumber);
// "Past 4 Years - Newest 208 of 416 Draws": what the picture shows of the span; "Past 4 Years -
// 60 of 416 Draws" when it shows every held draw.
std::string PatternsTitle(const PatternsLayout& layout);

// Always three characters: " 7 " or "17 ", so a shorter number wipes the digits of a longer one.
std::string IndicatedNumberField(int testedNumber);

}  // namespace analyses
