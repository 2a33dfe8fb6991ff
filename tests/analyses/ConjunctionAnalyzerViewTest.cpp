/*
 * Checks the chart of how often each other number was drawn together with the tested one, by
 * comparing the text trace of whole paints. The tests set testedNumber and selectedPeriod in the
 * program's shared view state, paint through PaintTrace, and match the caption, the scale labels
 * and the bars line by line. A click goes to the view itself and is read back from testedNumber
 * after the next paint, so the click tests paint before they look at the state. A second fixture
 * replaces the shipped history with a made-up one in which all companions of 1 are equally
 * frequent.
 */
#include "analyses/ConjunctionAnalyzerView.h"

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/TextPadding.h"
#include "tests/analyses/ChartViewFixture.h"

namespace analyses {
namespace {

using ::testing::ElementsAre;
using namespace testing;


// The tested number as the caption line shows it.
std::vector<std::string> TestedNumberShown(const std::vector<std::string>& trace) {
    // The number is found by its place, x 480 and y 5, whatever its colour or digits. ElementsAre
    // on the result therefore also fails when the number is drawn twice or not at all.
    return LinesStartingWith(trace, "text 480 5 ");
}

// A dark-blue bar of one pixel, hidden in the baseline.
auto IsStub() { return ::testing::MatchesRegex("line [0-9]+ 355 [0-9]+ 356 solid 3 00007f"); }

class ConjunctionAnalyzerViewTest : public testing::ChartViewTest {
protected:
    // Made before each test body runs, after the base fixture has set testedNumber to 1. Making a
    // view selects period 1, so a test that wants another period has to set it in its body.
    ConjunctionAnalyzerView view{program(), parent(), RowOf(shell::kConjunctionAnalyzer)};
};

TEST_F(ConjunctionAnalyzerViewTest, HighlightsTheTestedNumberAndStatesHowOftenItWasDrawn) {
    const std::vector<std::string> trace = PaintTrace(view);
    // front() on an empty trace would be undefined, so the test stops here if nothing was drawn.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), kChartFrame);
    EXPECT_TRUE(InRow(trace, {kChartFrame, kChartBaseline, "text 47 363 ffff00 c0c0c0 \" \"",
                              "text 47 376 ffff00 c0c0c0 \"1\""}));
    EXPECT_TRUE(InOrder(trace, {"text 47 376 ffff00 c0c0c0 \"1\"", "text 59 376 7f0000 c0c0c0 \"2\"", kChartAxis}));
    const std::vector<std::string> labels = Between(trace, kChartBaseline, kChartAxis);
    // Each of the 49 numbers has two label lines, tens at y 363 and units at y 376, which makes
    // 98. Just the tested number's pair is in ffff00; a number below 10 has a blank as its tens.
    EXPECT_EQ(labels.size(), 98u);
    EXPECT_EQ(LinesContaining(labels, "ffff00").size(), 2u);
    EXPECT_TRUE(InRow(trace, {kChartAxis, "text 230 5 7f0000 c0c0c0 \"Past 4 Years - 208 Draws\"",
                              "text 480 5 ffff00 c0c0c0 \" 1\"", "text 558 5 ffff00 c0c0c0 \" 25\"",
                              "text 420 5 7f007f c0c0c0 \"Number:\"", "text 510 5 7f007f c0c0c0 \"Drawn:\"",
                              "text 590 5 7f007f c0c0c0 \"Times\""}));
    // No bar in the tested number's column, a bar in every other.
    EXPECT_EQ(LinesContaining(trace, " solid 3 00007f").size(), 48u);
    // Columns are 12 pixels wide and the bar of number n stands at x 51 + 12(n - 1): 51 for 1, 627
    // for 49. The check after this one is wider: it rules out a line of any height or colour
    // starting at x 51.
    EXPECT_EQ(IndexOf(trace, "line 51 355 51 356 solid 3 00007f"), -1);
    EXPECT_TRUE(LinesContaining(trace, "line 51 ").empty());
}

// With no draw holding 6, all companion counts are 0. The scale then runs from 0 to 1, and each
// bar shrinks to a stub.
TEST_F(ConjunctionAnalyzerViewTest, NumberNotDrawnInThePeriodGivesTheLargestScale) {
    state().testedNumber = 6;
    state().selectedPeriod = 5;  // 6 is not among the last 13 draws
    const std::vector<std::string> trace = PaintTrace(view);
    EXPECT_TRUE(InRow(trace, {kChartAxis, "text 230 5 7f0000 c0c0c0 \"Past 3 Months - 13 Draws\"",
                              "text 480 5 ffff00 c0c0c0 \" 6\"", "text 558 5 ffff00 c0c0c0 \"  0\"",
                              "text 420 5 7f007f c0c0c0 \"Number:\"", "text 510 5 7f007f c0c0c0 \"Drawn:\"",
                              "text 590 5 7f007f c0c0c0 \"Times\"", "text 8 30 7f007f c0c0c0 \"  1\"",
                              "line 36 38 40 38 solid 1 7f007f", "text 8 348 7f007f c0c0c0 \"  0\""}));
    // 48 stubs and no guide line.
    const std::vector<std::string> bars = After(trace, "text 8 348 7f007f c0c0c0 \"  0\"");
    // One stub for each number but 6, and nothing else after the lower scale label. The first one
    // traced is at x 627, the column of 49.
    ASSERT_EQ(bars.size(), 48u);
    for (const std::string& bar : bars) EXPECT_THAT(bar, IsStub());
    EXPECT_EQ(bars.front(), "line 627 355 627 356 solid 3 00007f");
}

// A count of exactly one takes the singular "Time" in the caption; the tests with 0 and 25 draws
// expect "Times".
TEST_F(ConjunctionAnalyzerViewTest, TimeWhenDrawnOnce) {
    state().testedNumber = 4;
    state().selectedPeriod = 5;
    const std::vector<std::string> trace = PaintTrace(view);
    EXPECT_TRUE(InRow(trace, {"text 558 5 ffff00 c0c0c0 \"  1\"", "text 420 5 7f007f c0c0c0 \"Number:\"",
                              "text 510 5 7f007f c0c0c0 \"Drawn:\"", "text 590 5 7f007f c0c0c0 \"Time\""}));
}

TEST_F(ConjunctionAnalyzerViewTest, ClickInAColumnTestsItsNumber) {
    struct Case {
        int x;
        int number;
    };
    // The number under a click is (x - 45) / 12 + 1, rounded down. 45 and 56 are the first and
    // last pixel of column 1, 57 opens column 2, and 632 gives 587 / 12 = 48, so 49, on the last
    // pixel of the chart.
    for (const Case c : {Case{45, 1}, Case{56, 1}, Case{57, 2}, Case{632, 49}}) {
        state().testedNumber = 30;
        // Takes away any paint still pending, so that the region checked below can come from this
        // click alone. The tested number starts at 30, which is none of the expected results.
        view.TakePendingPaint();
        view.OnLeftButtonDown({c.x, 200});
        EXPECT_FALSE(view.InvalidRegion().Empty()) << c.x;
        const std::vector<std::string> trace = PaintTrace(view);
        EXPECT_EQ(state().testedNumber, c.number) << c.x;
        EXPECT_THAT(TestedNumberShown(trace),
                    ElementsAre("text 480 5 ffff00 c0c0c0 \"" + shell::RightAligned(c.number, 2) + "\""))
            << c.x;
    }
}

// The points lie just past the left, right, top and bottom edges: x 44 and 633 are one pixel
// outside 45..632, and y 30 is one above the row that PeriodChangeKeepsTheClickedNumber clicks
// with effect.
TEST_F(ConjunctionAnalyzerViewTest, ClickOutsideTheChartCancelsThePendingClick) {
    for (const platform::Point at : {platform::Point{44, 200}, platform::Point{633, 200}, platform::Point{300, 30},
                                     platform::Point{300, 393}}) {
        // A valid click first, so that the view has a number to remember; without it the test
        // could not tell a cancelled click from one that was never made.
        view.OnLeftButtonDown({57, 200});
        PaintTrace(view);
        ASSERT_EQ(state().testedNumber, 2);
        view.TakePendingPaint();

        view.OnLeftButtonDown(at);
        EXPECT_TRUE(view.InvalidRegion().Empty()) << at.x << "," << at.y;
        // If the view still held the earlier click, the next paint would put 2 back over this 9.
        state().testedNumber = 9;  // as the shared commands might set it
        PaintTrace(view);
        EXPECT_EQ(state().testedNumber, 9) << at.x << "," << at.y;
    }
}

TEST_F(ConjunctionAnalyzerViewTest, PeriodChangeKeepsTheClickedNumber) {
    view.OnLeftButtonDown({57, 31});
    PaintTrace(view);
    // The period is changed in the shared state with no new click, so the second paint has to keep
    // 2 by itself while it counts over 52 draws.
    state().selectedPeriod = 3;
    const std::vector<std::string> trace = PaintTrace(view);
    EXPECT_EQ(state().testedNumber, 2);
    EXPECT_TRUE(InRow(trace, {kChartAxis, "text 230 5 7f0000 c0c0c0 \"Past 1 Year - 52 Draws\"",
                              "text 480 5 ffff00 c0c0c0 \" 2\""}));
    EXPECT_TRUE(InOrder(trace, {kChartBaseline, "text 59 376 ffff00 c0c0c0 \"2\"", kChartAxis}));
}

TEST_F(ConjunctionAnalyzerViewTest, OpensOnTheFourYearPeriodWithTheLastTestedNumber) {
    state().testedNumber = 33;
    state().selectedPeriod = 2;
    // The fixture's own view was made before the state was changed, so a second one is needed to
    // see what opening does: the period goes back to 1, the tested number stays 33.
    ConjunctionAnalyzerView reopened(program(), parent(), RowOf(shell::kConjunctionAnalyzer));
    EXPECT_EQ(state().selectedPeriod, 1);
    EXPECT_EQ(state().activeView, shell::kConjunctionAnalyzer);
    const std::vector<std::string> trace = PaintTrace(reopened);
    EXPECT_EQ(state().testedNumber, 33);
    EXPECT_THAT(TestedNumberShown(trace), ElementsAre("text 480 5 ffff00 c0c0c0 \"33\""));
}

// Rows 1..48 hold 1 and five of the other 48 numbers in turn (each of them five times), the
// rest of the four years 44..49.
archive::DrawArchive EvenCompanionsOfOne() {
    // The filler draws leave out 1, so 1 is drawn exactly 48 times and its companions come from
    // the first 48 rows alone.
    std::vector<archive::Draw> draws(208, archive::Draw{44, 45, 46, 47, 48, 49});
    for (int r = 0; r < 48; ++r) {
        archive::Draw draw{1, 0, 0, 0, 0, 0};
        // Takes five consecutive numbers from the ring 2..49. The 48 rows take 240 in all, five
        // rounds of the ring. Row 9 starts at 45 and wraps to 47, 48, 49, 2, 3, which is why the
        // draw is sorted afterwards.
        for (int j = 0; j < 5; ++j) draw[j + 1] = static_cast<std::uint8_t>((5 * r + j) % 48 + 2);
        std::sort(draw.begin(), draw.end());
        draws[static_cast<std::size_t>(r)] = draw;
    }
    return *archive::DrawArchive::FromDraws(draws);
}

class ConjunctionEvenCompanionsTest : public testing::ChartViewTest {
protected:
    ConjunctionEvenCompanionsTest() : ChartViewTest(EvenCompanionsOfOne()) {}
};

// Every other number drawn with the tested one equally often: no spread to divide by, so the
// chart takes the scale of a number not drawn at all.
TEST_F(ConjunctionEvenCompanionsTest, EqualCountsTakeTheLargestScale) {
    ConjunctionAnalyzerView view(program(), parent(), RowOf(shell::kConjunctionAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    // The lower label is the common count, 5, and the upper one is one more, just as 0 and 1 are
    // for a number not drawn.
    EXPECT_TRUE(InRow(trace, {"text 480 5 ffff00 c0c0c0 \" 1\"", "text 558 5 ffff00 c0c0c0 \" 48\"",
                              "text 420 5 7f007f c0c0c0 \"Number:\"", "text 510 5 7f007f c0c0c0 \"Drawn:\"",
                              "text 590 5 7f007f c0c0c0 \"Times\"", "text 8 30 7f007f c0c0c0 \"  6\"",
                              "line 36 38 40 38 solid 1 7f007f", "text 8 348 7f007f c0c0c0 \"  5\""}));
    const std::vector<std::string> bars = After(trace, "text 8 348 7f007f c0c0c0 \"  5\"");
    ASSERT_EQ(bars.size(), 48u);
    for (const std::string& bar : bars) EXPECT_THAT(bar, IsStub());
}

}  // namespace
}  // namespace analyses
