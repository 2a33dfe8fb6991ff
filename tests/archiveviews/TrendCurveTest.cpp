/*
 * Checks the arithmetic behind the trend graph without opening a window. ComputeTrendSpan and the
 * two text functions turn a cursor position into a length, an end draw and captions. TrendCurve
 * and TrendCurvePoints turn draws, a start, a limit and a tested number into screen points. The
 * curve sets out from height 220, and a smaller y is higher on the screen.
 */
#include "archiveviews/TrendCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace archiveviews {
namespace {

using archive::Draw;
using platform::Point;

// spanDraws is limit - cursor and is not capped, while the end draw and the text stop at 600. From
// draw 99 with limit 700 the span is 601, but the end is 99 + 600 - 1 = 698.
TEST(TrendCurveTest, SpanAndEndDrawFollowTheLimit) {
    struct Case {
        int cursorDraw, cursorLimit, spanDraws, endDraw;
        const char* text;
    };
    const Case cases[] = {
        {452, 453, 1, 452, "1 Draw"},
        {0, 453, 453, 452, "453  Draws"},
        {451, 453, 2, 452, "2  Draws"},
        {100, 700, 600, 699, "600  Draws"},
        {99, 700, 601, 698, "600  Draws"},
        {0, 5000, 5000, 599, "600  Draws"},
    };
    for (const Case& c : cases) {
        const TrendSpan span = ComputeTrendSpan(c.cursorDraw, c.cursorLimit);
        EXPECT_EQ(span.spanDraws, c.spanDraws) << c.cursorDraw << " " << c.cursorLimit;
        EXPECT_EQ(span.endDraw, c.endDraw) << c.cursorDraw << " " << c.cursorLimit;
        EXPECT_EQ(SpanText(span.spanDraws), c.text);
    }
}

// Draws are a week apart, counted from draw 0. The day of the month is padded to two places, hence
// the extra blank before the 4.
TEST(TrendCurveTest, EndDateHasTwoBlanksAfterTheDayName) {
    EXPECT_EQ(EndDateText(452), "Saturday  January  4, 1997");
    EXPECT_EQ(EndDateText(1), "Saturday  May 14, 1988");
    EXPECT_EQ(EndDateText(599), "Saturday  October 30, 1999");
}

// The fractional height is carried on and cut just for the point: 220 - 7.17 = 212.83 gives 212,
// and 212.83 - 7.17 = 205.66 gives 205. Carrying the cut 212 instead would give 204. A later start
// begins again at x 8 and height 220.
TEST(TrendCurveTest, HitsRiseBy717AndMissesSinkByOne) {
    const std::vector<Draw> draws{{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(TrendCurvePoints(draws, 0, 3, 1), (std::vector<Point>{{8, 212}, {9, 205}, {10, 206}}));
    EXPECT_EQ(TrendCurvePoints(draws, 2, 3, 1), (std::vector<Point>{{8, 221}}));
    EXPECT_EQ(TrendCurvePoints(draws, 2, 3, 7), (std::vector<Point>{{8, 212}}));
}

TEST(TrendCurveTest, StepsKeepTheDrawTheHitAndTheUnroundedHeight) {
    const std::vector<Draw> draws{{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {2, 3, 4, 5, 6, 7}};
    const std::vector<TrendStep> steps = TrendCurve(draws, 1, 3, 1);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].draw, 1);
    EXPECT_TRUE(steps[0].hit);
    EXPECT_DOUBLE_EQ(steps[0].trendY, 212.83);
    EXPECT_EQ(steps[0].at, (Point{8, 212}));
    EXPECT_EQ(steps[1].draw, 2);
    EXPECT_FALSE(steps[1].hit);
    EXPECT_DOUBLE_EQ(steps[1].trendY, 213.83);
    EXPECT_EQ(steps[1].at, (Point{9, 213}));
}

TEST(TrendCurveTest, TruncatesTowardZeroAboveTheWindow) {
    // 31 hits from 220 reach -2.27, which truncates to -2, not -3.
    const std::vector<Draw> draws(40, Draw{5, 10, 15, 20, 25, 30});
    const std::vector<Point> points = TrendCurvePoints(draws, 0, 40, 25);
    ASSERT_EQ(points.size(), 40u);
    EXPECT_EQ(points[29].y, 4);   // 220 - 30 * 7.17 = 4.9
    EXPECT_EQ(points[30].y, -2);  // -2.27
    EXPECT_EQ(points[31].y, -9);  // -9.44
}

// No draw holds 49, so the 600th point lies at x 7 + 600 and y 220 + 600; the height is not
// clamped.
TEST(TrendCurveTest, PlotsAtMost600DrawsFromTheStart) {
    const std::vector<Draw> draws(900, Draw{1, 2, 3, 4, 5, 6});
    const std::vector<Point> points = TrendCurvePoints(draws, 250, 900, 49);
    ASSERT_EQ(points.size(), 600u);
    EXPECT_EQ(points.front(), (Point{8, 221}));
    EXPECT_EQ(points.back(), (Point{607, 820}));
    EXPECT_EQ(TrendCurvePoints(draws, 850, 900, 49).size(), 50u);
}

}  // namespace
}  // namespace archiveviews
