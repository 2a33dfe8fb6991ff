#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/Draw.h"
#include "platform/Geometry.h"

namespace archiveviews {

inline constexpr int kMaxTrendDraws = 600;

// The draws a trend graph covers: from the start draw to the last one held, at most 600.
struct TrendSpan {
    std::int16_t spanDraws = 0;  // cursorLimit - cursorDraw
    std::int16_t endDraw = 0;    // the last draw plotted
};
TrendSpan ComputeTrendSpan(int cursorDraw, int cursorLimit);

// "600  Draws" above 600, "1 Draw" for one, else the number and "  Draws".
std::string SpanText(int spanDraws);
// Like the draw's date text but with two blanks after the day name: "Saturday  January  4, 1997".
std::string EndDateText(int endDraw);

// The curve's points after its start at (7, 220), one a draw from cursorDraw on: up 7.17 pixels
// for a draw holding testedNumber, down 1 otherwise; y truncated toward zero.
std::vector<platform::Point> TrendCurvePoints(std::span<const archive::Draw> fullArchive, int cursorDraw,
                                              int cursorLimit, int testedNumber);

}  // namespace archiveviews
