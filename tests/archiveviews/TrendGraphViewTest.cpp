/*
 * Opens the trend graph in a running program and checks what it draws: captions, dates, grid and
 * curve. OpenGraph goes through the selector and returns the drawing commands, from which TextAt
 * picks text by position and CurveSegments picks the curve by its pen. Tests that repaint or
 * reopen the graph clear the trace first, so that LastDrawingOf finds the new drawing. The
 * selector's cursor sets the first draw plotted.
 */
#include "archiveviews/TrendGraphView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RunningProgram.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"

namespace archiveviews {
namespace {

using namespace resources;
using namespace shell;
using platform::LineDrawn;
using testing::LinesIn;
using testing::RunningProgram;
using testing::TextAt;

// The curve has no tag of its own in the trace. It is known by its solid red pen of width 4, so a
// change of that pen in the view must be made here too.
std::vector<LineDrawn> CurveSegments(const std::vector<platform::DrawCommand>& drawing) {
    std::vector<LineDrawn> curve;
    for (const LineDrawn& l : LinesIn(drawing)) {
        if (l.color == kRed && l.width == 4 && l.style == platform::PenStyle::Solid) curve.push_back(l);
    }
    return curve;
}

// Opens the trend graph selector, moves its cursor, and opens the graph.
std::vector<platform::DrawCommand> OpenGraph(RunningProgram& run, std::initializer_list<int> cursorCommands) {
    return run.OpenSecondLevel(cmArchivesAndTrend, cursorCommands, kTrendGraph, "Trend Graph");
}

TEST(TrendGraphViewTest, LastDrawAsStartIsOneSegment) {
    RunningProgram run;
    const auto drawing = OpenGraph(run, {cmLastEnteredDraw});
    EXPECT_EQ(TextAt(drawing, 10, 5), "1 Draw");
    // The start date at y 5 has one blank after the day name, the end date at y 20 has two.
    EXPECT_EQ(TextAt(drawing, 140, 5), "Saturday January  4, 1997");
    EXPECT_EQ(TextAt(drawing, 140, 20), "Saturday  January  4, 1997");
    EXPECT_EQ(TextAt(drawing, 610, 5), " 1");
    const std::vector<LineDrawn> curve = CurveSegments(drawing);
    ASSERT_EQ(curve.size(), 1u);
    // Draw 452 holds the tested number 1: up 7.17 from 220, truncated.
    EXPECT_EQ(curve[0].from, (platform::Point{7, 220}));
    EXPECT_EQ(curve[0].to, (platform::Point{8, 212}));

    run.trace().Clear();
    run.Press(cmNumberUp);
    const auto again = run.LastDrawingOf("Trend Graph");
    EXPECT_EQ(TextAt(again, 610, 5), " 2");
    // Draw 452 does not hold 2, so the single segment now sinks from 220 to 221.
    ASSERT_EQ(CurveSegments(again).size(), 1u);
    EXPECT_EQ(CurveSegments(again)[0].to, (platform::Point{8, 221}));
}

TEST(TrendGraphViewTest, FirstDrawAsStartPlotsAllHeldDraws) {
    RunningProgram run;
    const auto drawing = OpenGraph(run, {});
    EXPECT_EQ(TextAt(drawing, 10, 5), "453  Draws");
    EXPECT_EQ(TextAt(drawing, 140, 5), "Saturday May  7, 1988");
    EXPECT_EQ(TextAt(drawing, 140, 20), "Saturday  January  4, 1997");
    const std::vector<LineDrawn> curve = CurveSegments(drawing);
    ASSERT_EQ(curve.size(), 453u);
    // Each segment must start where the one before it ended, which shows that the curve has no
    // gaps.
    for (std::size_t i = 1; i < curve.size(); ++i) EXPECT_EQ(curve[i].from, curve[i - 1].to);
    EXPECT_EQ(curve.back().to.x, 7 + 453);
}

TEST(TrendGraphViewTest, GridHasNineDottedLinesEachSideWithLabels) {
    RunningProgram run;
    const auto drawing = OpenGraph(run, {});
    const auto lines = LinesIn(drawing);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LineDrawn& l) { return l.style == platform::PenStyle::Dot && l.color == kYellow; }),
              18);
    // Grid lines are 18 pixels apart around the zero line at y 212, with plus above it: "+ 3" is
    // at 212 - 54 = 158 and "- 9" at 212 + 162 = 374.
    EXPECT_EQ(TextAt(drawing, 613, 212 - 18 * 3), "+ 3");
    EXPECT_EQ(TextAt(drawing, 616, 212 + 18 * 9), "- 9");
    EXPECT_EQ(TextAt(drawing, 624, 212), "0");
}

TEST(TrendGraphViewTest, NumberButtonsAndMenuRepaintTheGraph) {
    RunningProgram run;
    OpenGraph(run, {});
    run.trace().Clear();
    run.Press(cmNumberDown);
    // The tested number starts at 1, and going down from there wraps round to 49.
    EXPECT_EQ(run.state().testedNumber, 49);
    EXPECT_EQ(TextAt(run.LastDrawingOf("Trend Graph"), 610, 5), "49");

    run.trace().Clear();
    // The menu commands count from number 1, so number n is cmFirstNumber + n - 1 and 17 is an
    // offset of 16.
    EXPECT_TRUE(run.ChooseMenu(cmFirstNumber + 16));
    const auto drawing = run.LastDrawingOf("Trend Graph");
    EXPECT_EQ(TextAt(drawing, 610, 5), "17");
    const auto curve = CurveSegments(drawing);
    ASSERT_EQ(curve.size(), 453u);
    EXPECT_EQ(curve[0].to, (platform::Point{8, 212}));  // draw 0 holds 17
}

// 900 draws: the shipped history and 447 made-up Saturdays after it.
archive::DrawArchive LongArchive() {
    const auto shipped = archive::DrawArchive::Shipped().FullArchive();
    std::vector<archive::Draw> draws(shipped.begin(), shipped.end());
    for (int k = 0; draws.size() < 900; ++k) {
        // a runs from 1 to 44 and then starts again, so the largest number, a + 5, is at most 49
        // and the six stay distinct and ascending.
        const auto a = static_cast<std::uint8_t>(k % 44 + 1);
        // Adding to a std::uint8_t gives an int, which a braced list does not narrow by itself,
        // hence the casts.
        draws.push_back({a, static_cast<std::uint8_t>(a + 1), static_cast<std::uint8_t>(a + 2),
                         static_cast<std::uint8_t>(a + 3), static_cast<std::uint8_t>(a + 4),
                         static_cast<std::uint8_t>(a + 5)});
    }
    base::Result<archive::DrawArchive> built = archive::DrawArchive::FromDraws(draws);
    EXPECT_TRUE(built.Ok()) << built.Error();
    return std::move(built.Value());
}

TEST(TrendGraphViewTest, LongSpansStopAt600Draws) {
    RunningProgram run(LongArchive());
    const auto fromFirst = OpenGraph(run, {});
    EXPECT_EQ(TextAt(fromFirst, 10, 5), "600  Draws");
    EXPECT_EQ(TextAt(fromFirst, 140, 20), "Saturday  October 30, 1999");  // draw 599
    EXPECT_EQ(CurveSegments(fromFirst).size(), 600u);

    // The graph is closed first, since the cursor is moved in the selector.
    run.Press(cmExitSecondLevel);
    run.ChooseMenu(cmGoForward100 + 2);  // to draw 300, the last 600
    // This is the smallest span over the cap: 900 - 299 = 601 draws. The plot ends at draw 898,
    // one short of the last draw, 899.
    run.Press(cmOneDrawBack);            // 601 draws before the end
    EXPECT_EQ(run.state().cursorDraw, 299);
    run.trace().Clear();
    run.Press(cmOpenSecondLevel);
    const auto drawing = run.LastDrawingOf("Trend Graph");
    EXPECT_EQ(TextAt(drawing, 10, 5), "600  Draws");
    EXPECT_EQ(TextAt(drawing, 140, 20), "Saturday  July 23, 2005");  // draw 299 + 599
    const std::vector<LineDrawn> curve = CurveSegments(drawing);
    ASSERT_EQ(curve.size(), 600u);
    EXPECT_EQ(curve.back().to.x, 607);
}

}  // namespace
}  // namespace archiveviews
