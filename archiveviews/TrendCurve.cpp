/*
 * Computes the trend curve of one tested number and the texts that describe its span. The general
 * TrendCurve walks the draws and accumulates a height; the overload for the classic game feeds it
 * that game's rows, and TrendCurvePoints keeps just the points. ComputeTrendSpan applies the same
 * limit on draws as that walk, so its end draw and the curve's last step must be kept in
 * agreement.
 */
#include "archiveviews/TrendCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "archive/Calendar.h"
#include "archive/Game.h"
#include "archive/GameRules.h"

namespace archiveviews {

TrendSpan ComputeTrendSpan(int cursorDraw, int cursorLimit) {
    TrendSpan span;
    span.spanDraws = cursorLimit - cursorDraw;
    // From draw 100 with limit 900 the span is 800 but the end draw is 699, the 600th plotted. The
    // span itself stays uncapped; SpanText caps what is shown.
    span.endDraw = span.spanDraws > kMaxTrendDraws ? cursorDraw + kMaxTrendDraws - 1 : cursorLimit - 1;
    return span;
}

std::string SpanText(int spanDraws) {
    if (spanDraws > kMaxTrendDraws) return "600  Draws";
    if (spanDraws == 1) return "1 Draw";
    return std::to_string(spanDraws) + "  Draws";
}

std::string EndDateText(int endDraw) {
    const archive::Date date = archive::DrawDate(endDraw);
    std::string day = std::to_string(date.day);
    if (day.size() == 1) day = " " + day;
    return std::string(archive::dayNames[archive::kDrawWeekday]) + "  " +
           archive::monthNames[static_cast<std::size_t>(date.month)] + " " + day + ", " + std::to_string(date.year);
}

std::string EndDateText(const archive::Date& date) {
    std::string day = std::to_string(date.day);
    if (day.size() == 1) day = " " + day;
    return std::string(archive::dayNames[static_cast<std::size_t>(archive::WeekdayOf(date))]) + "  " +
           archive::monthNames[static_cast<std::size_t>(date.month)] + " " + day + ", " + std::to_string(date.year);
}

double TrendRise(const archive::Game& game) {
    // For 6 of 49 this is 100.0 * 43 / 6 = 716.67, rounded to 717 and divided to 7.17. The 100.0
    // keeps the division from being an integer one.
    return std::round(100.0 * (game.pool - game.picks) / game.picks) / 100.0;
}

std::vector<TrendStep> TrendCurve(const archive::Game& game, archive::DrawRows draws, int cursorDraw, int cursorLimit,
                                  int testedNumber) {
    assert(cursorDraw >= 0 && cursorLimit <= draws.size());
    const double rise = TrendRise(game);
    std::vector<TrendStep> steps;
    double trendY = 220.0;
    int trendX = 7;
    for (int d = cursorDraw; d <= cursorDraw + kMaxTrendDraws - 1 && d < cursorLimit; ++d) {
        // Advancing first puts the first draw at x 8 and a 600th at x 607.
        ++trendX;
        const std::span<const std::uint8_t> draw = draws[d];
        const bool hit = std::find(draw.begin(), draw.end(), testedNumber) != draw.end();
        // Window y grows downward, so a hit subtracts to move the curve up.
        const double trendStep = hit ? -rise : 1.0;
        trendY += trendStep;
        // The fraction stays in trendY and is dropped just for the plotted point, so truncation
        // does not add up: a hit gives 212.83, plotted at 212, and a miss after it gives 213.83,
        // plotted at 213.
        steps.push_back({d, hit, trendY, {trendX, static_cast<int>(trendY)}});
    }
    return steps;
}

std::vector<TrendStep> TrendCurve(std::span<const archive::Draw> fullArchive, int cursorDraw, int cursorLimit,
                                  int testedNumber) {
    return TrendCurve(archive::ClassicGame(), archive::RowsOf(fullArchive), cursorDraw, cursorLimit, testedNumber);
}

std::vector<platform::Point> TrendCurvePoints(std::span<const archive::Draw> fullArchive, int cursorDraw,
                                              int cursorLimit, int testedNumber) {
    std::vector<platform::Point> points;
    for (const TrendStep& step : TrendCurve(fullArchive, cursorDraw, cursorLimit, testedNumber)) {
        points.push_back(step.at);
    }
    return points;
}

}  // namespace archiveviews
