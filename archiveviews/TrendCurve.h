#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"
#include "archive/DrawRows.h"
#include "archive/Game.h"
#include "platform/Geometry.h"

namespace archiveviews {

inline constexpr int kMaxTrendDraws = 600;

// The draws a trend graph covers: from the start draw to the last one held, at most 600.
struct TrendSpan {
    int spanDraws = 0;  // cursorLimit - cursorDraw
    int endDraw = 0;    // the last draw plotted
};
TrendSpan ComputeTrendSpan(int cursorDraw, int cursorLimit);

// "600  Draws" above 600, "1 Draw" for one, else the number and "  Draws".
std::string SpanText(int spanDraws);
// Like the draw's date text but with two blanks after the day name: "Saturday  January  4, 1997".
std::string EndDateText(int endDraw);
// The same for a game's draw of that date: "Wednesday  October 27, 1999".
std::string EndDateText(const archive::Date& date);

// What the curve rises at a hit, N/k - 1 rounded to two decimals (7.17 for 6 of 49), so that
// at the rate of k hits in N draws the rises and falls nearly cancel.
double TrendRise(const archive::Game& game);

// One draw of the curve from its start at (7, 220): up TrendRise pixels for a draw holding
// testedNumber, down 1 otherwise.
struct TrendStep {
    int draw = 0;       // the draw index
    bool hit = false;   // the draw holds testedNumber
    double trendY = 0;  // the curve's height after the draw, in window coordinates
    platform::Point at;  // where the curve is drawn to: trendY truncated toward zero
};
// One step a draw from cursorDraw on, at most 600, while the draw is below cursorLimit.
std::vector<TrendStep> TrendCurve(const archive::Game& game, archive::DrawRows draws, int cursorDraw, int cursorLimit,
                                  int testedNumber);
// The 6/49 game's FullArchive.
std::vector<TrendStep> TrendCurve(std::span<const archive::Draw> fullArchive, int cursorDraw, int cursorLimit,
                                  int testedNumber);
// The points of those steps.
std::vector<platform::Point> TrendCurvePoints(std::span<const archive::Draw> fullArchive, int cursorDraw,
                                              int cursorLimit, int testedNumber);

}  // namespace archiveviews
