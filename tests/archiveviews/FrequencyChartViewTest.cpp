/*
 * Opens the frequency chart from its date selector in a running program and checks the traced
 * drawing. The selector's cursor sets the last draw counted, so moving it first yields charts of
 * one, two or all 453 draws with bar heights that can be worked out by hand. The tests look at
 * axis labels, bar tops and date lines, and at the return to the selector.
 */
#include "archiveviews/FrequencyChartView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RunningProgram.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"

namespace archiveviews {
namespace {

using namespace resources;
using namespace shell;
using platform::LineDrawn;
using testing::LinesIn;
using testing::RunningProgram;
using testing::TextAt;

// The chart's bars: purple width-3 lines rising from the baseline.
std::vector<LineDrawn> Bars(const std::vector<platform::DrawCommand>& drawing) {
    // Colour, width, the start at y = 355 and the upright direction together tell a bar from the
    // chart's other lines. The top is left in l.to.y for the tests to judge.
    std::vector<LineDrawn> bars;
    for (const LineDrawn& l : LinesIn(drawing)) {
        if (l.color == kPurple && l.width == 3 && l.from.y == 355 && l.from.x == l.to.x) bars.push_back(l);
    }
    return bars;
}

// The test framework builds a new fixture for each test, so each starts with its own program and
// cursor.
class FrequencyChartViewTest : public ::testing::Test {
protected:
    // Opens the chart selector, moves its cursor, and opens the chart.
    std::vector<platform::DrawCommand> OpenChart(std::initializer_list<int> cursorCommands) {
        return run.OpenSecondLevel(cmFrequencyChart, cursorCommands, kFrequencyChart, "Frequency Chart");
    }

    RunningProgram run;
};

// The axis starts at 36 on the baseline and not at 0. Labels are compared in drawing order, so
// they must be drawn upward from 38.
TEST_F(FrequencyChartViewTest, LastDrawLabelsEveryEvenCountFrom38To74) {
    const auto drawing = OpenChart({});
    std::vector<std::string> labels;
    for (const platform::TextDrawn& t : testing::TextsIn(drawing)) {
        // The baseline label shares this x but is checked on its own below.
        if (t.at.x == 3 && t.at.y != 355) labels.push_back(t.characters);
    }
    std::vector<std::string> even;
    for (int v = 38; v <= 74; v += 2) even.push_back(RightAligned(v, 4));
    EXPECT_EQ(labels, even);
    EXPECT_EQ(TextAt(drawing, 3, 330), "  38");
    EXPECT_EQ(TextAt(drawing, 3, 355), "  36");
    const std::string to = TextAt(drawing, 51, 415);
    EXPECT_TRUE(to.starts_with("Saturday January  4, 1997")) << to;
    EXPECT_TRUE(to.ends_with("(453 Draws)")) << to;
    // The start date has a single blank before the day, unlike the padded form the selector shows.
    EXPECT_EQ(TextAt(drawing, 51, 395), "Saturday May 7, 1988");
}

// One draw gives six numbers a count of 1, the top of the scale at y = 24. The other 49 - 6 = 43
// have count 0 but still get a line, ending at 356, one below the baseline, so 49 bars are found.
TEST_F(FrequencyChartViewTest, FirstDrawShowsSixFullBarsAnd43Stubs) {
    const auto drawing = OpenChart({cmFirstEnteredDraw});
    EXPECT_EQ(TextAt(drawing, 3, 16), "   1");
    EXPECT_EQ(TextAt(drawing, 3, 355), "   0");
    const std::vector<LineDrawn> bars = Bars(drawing);
    ASSERT_EQ(bars.size(), 49u);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const LineDrawn& l) { return l.to.y == 24; }), 6);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const LineDrawn& l) { return l.to.y == 356; }), 43);
    const auto guides = LinesIn(drawing);
    EXPECT_EQ(std::count_if(guides.begin(), guides.end(), [](const LineDrawn& l) { return l.style == platform::PenStyle::Dot; }), 6);
    EXPECT_TRUE(TextAt(drawing, 51, 415).ends_with(" (1 Draw)"));
}

// Two draws hold 12 numbers; with 15 in both, 15 has count 2 and ten others count 1. Half the
// scale from 356 to 24 is 166, which puts those ten at 356 - 166 = 190.
TEST_F(FrequencyChartViewTest, FirstTwoDrawsPutANumberDrawnOnceAtY190) {
    const auto drawing = OpenChart({cmFirstEnteredDraw, cmOneDrawAhead});
    const std::vector<LineDrawn> bars = Bars(drawing);
    ASSERT_EQ(bars.size(), 49u);
    // Draws 0 and 1 share only 15; ten numbers were drawn once.
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const LineDrawn& l) { return l.to.y == 24; }), 1);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const LineDrawn& l) { return l.to.y == 190; }), 10);
    EXPECT_TRUE(TextAt(drawing, 51, 415).ends_with(" (2 Draws)"));
}

// The drawing isn't needed here. The chart opens one draw back from 452, and leaving it must keep
// 451 rather than reopen the selector on the newest draw.
TEST_F(FrequencyChartViewTest, ExitReturnsToTheSelectorWithItsCursor) {
    OpenChart({cmOneDrawBack});
    run.Press(cmExitSecondLevel);
    EXPECT_EQ(run.state().activeView, kFrequencyChartSelector);
    EXPECT_EQ(run.state().cursorDraw, 451);
}

}  // namespace
}  // namespace archiveviews
