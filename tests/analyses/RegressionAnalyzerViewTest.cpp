/*
 * Paints the regression chart of the tested number and compares the recorded drawing commands with
 * exact lines of text. The paint runs from frame and captions through the time axis, the tested
 * number and a bar for each draw holding it, to five period rows of texts, each ending in a fitted
 * line. The tested number and the selected period live in state shared with the view, so a test
 * that needs other values sets them before it constructs the view.
 */
#include "analyses/RegressionAnalyzerView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/analyses/ChartViewFixture.h"

namespace analyses {
namespace {

using namespace testing;

// The tick of the newest row. Row r stands at x = 6 + 3r, so row 1 is at 9 and row 208 at 630. The
// tested number is drawn directly after this tick.
constexpr const char* kLastTick = "line 630 368 630 371 solid 2 00007f";

class RegressionAnalyzerViewTest : public testing::ChartViewTest {};

TEST_F(RegressionAnalyzerViewTest, PaintsCaptionsTimeAxisAndTestedNumberFirst) {
    RegressionAnalyzerView view(program(), parent(), RowOf(shell::kRegressionAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), kChartFrame);
    EXPECT_TRUE(InRow(trace, {kChartFrame,
                              "text 230 375 7f0000 c0c0c0 \"Frequency and Regression Chart\"",
                              "text 10 3 00007f c0c0c0 \"Tested Time-Period\"",
                              "text 7 375 00007f c0c0c0 \"<-Four Years Back\"",
                              "text 569 375 00007f c0c0c0 \"Present->\"",
                              "text 500 3 00007f c0c0c0 \"Tested Number:\"", "line 9 368 9 371 solid 2 00007f"}));
    // A tick for each of the 208 rows, the tested number after the last.
    EXPECT_EQ(LinesContaining(trace, " 371 solid 2 00007f").size(), 208u);
    EXPECT_TRUE(InOrder(trace, {"line 9 368 9 371 solid 2 00007f", kLastTick}));
    // Number 1 is drawn in 25 of the 208 rows, the newest among them, right after the number.
    std::vector<std::string> draws = LinesContaining(trace, " 365 ");
    // Stops the test before back() could be called on an empty list.
    ASSERT_EQ(draws.size(), 25u);
    EXPECT_EQ(draws.back(), "line 630 365 630 95 solid 2 7f007f");
    // Putting the last tick and the number in front of the bars lets one InRow check prove that
    // nothing is drawn between tick, number and bars. The last element is still the newest bar,
    // which the count below starts from.
    draws.insert(draws.begin(), {kLastTick, "text 610 3 ffff00 c0c0c0 \" 1\""});
    EXPECT_TRUE(InRow(trace, draws));
    // Then the five period rows, ten primitives each, and nothing else.
    EXPECT_EQ(After(trace, draws.back()).size(), 5u * 10u);
}

TEST_F(RegressionAnalyzerViewTest, RowsOfTestedNumberOneOnTheShippedHistory) {
    RegressionAnalyzerView view(program(), parent(), RowOf(shell::kRegressionAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    // These lines have others between them, so only their order is checked: the bars come first,
    // then the rows from the longest period to the shortest.
    EXPECT_TRUE(InOrder(trace, {"line 630 365 630 95 solid 2 7f007f", "text 10 18 0000ff c0c0c0 \"Past 4 Years\"",
                                "text 10 33 007f00 c0c0c0 \"Past 2 Years\"", "text 10 48 7f7f7f c0c0c0 \"Past 1 Year\"",
                                "text 205 63 ff0000 c0c0c0 \"  16.41\"", "text 10 78 ff00ff c0c0c0 \"Past 3 Months\""}));
    // The ten primitives of one row in paint order. The frequency is 25 draws in 208 rows, 12.02%,
    // and the figure in braces beside it is the expected 6/49, 12.24%, which is the same in every
    // row.
    EXPECT_TRUE(InRow(trace, {"text 10 18 0000ff c0c0c0 \"Past 4 Years\"", "text 280 18 0000ff c0c0c0 \"Cor=\"",
                            "text 310 18 0000ff c0c0c0 \" -0.0432\"", "text 370 18 0000ff c0c0c0 \"{ 0.187%}\"",
                            "text 130 18 0000ff c0c0c0 \"Reg.Factor=\"", "text 205 18 0000ff c0c0c0 \"  -0.23\"",
                            "text 470 18 0000ff c0c0c0 \"Freq=\"", "text 510 18 0000ff c0c0c0 \"12.02%\"",
                            "text 570 18 0000ff c0c0c0 \"{12.24%}\"", "line 9 283 629 297 solid 3 0000ff"}));
    // The fitted line starts at the tick of the period's first row: row 105 is at 6 + 3 * 105 =
    // 321. Its right end stays at x = 629, and the end's height is 34 pixels higher for each
    // shorter period: 297, 263, 229, 195, 161.
    EXPECT_TRUE(InRow(trace, {"text 10 33 007f00 c0c0c0 \"Past 2 Years\"", "text 280 33 007f00 c0c0c0 \"Cor=\"",
                            "text 310 33 007f00 c0c0c0 \"  0.1336\"", "text 370 33 007f00 c0c0c0 \"{ 1.786%}\"",
                            "text 130 33 007f00 c0c0c0 \"Reg.Factor=\"", "text 205 33 007f00 c0c0c0 \"   1.31\"",
                            "text 470 33 007f00 c0c0c0 \"Freq=\"", "text 510 33 007f00 c0c0c0 \" 9.62%\"",
                            "text 570 33 007f00 c0c0c0 \"{12.24%}\"", "line 321 300 629 263 solid 3 007f00"}));
    EXPECT_TRUE(InOrder(trace, {"text 10 48 7f7f7f c0c0c0 \"Past 1 Year\"", "line 477 279 629 229 solid 3 7f7f7f",
                                "text 205 63 ff0000 c0c0c0 \"  16.41\"", "line 555 309 629 195 solid 3 ff0000"}));
    // Screen y grows downwards, so the negative factor shows as a line that sinks from 123 to 161.
    EXPECT_TRUE(InRow(trace, {"text 10 78 ff00ff c0c0c0 \"Past 3 Months\"", "text 280 78 ff00ff c0c0c0 \"Cor=\"",
                            "text 310 78 ff00ff c0c0c0 \" -0.0891\"", "text 370 78 ff00ff c0c0c0 \"{ 0.794%}\"",
                            "text 130 78 ff00ff c0c0c0 \"Reg.Factor=\"", "text 205 78 ff00ff c0c0c0 \" -10.99\"",
                            "text 470 78 ff00ff c0c0c0 \"Freq=\"", "text 510 78 ff00ff c0c0c0 \"30.77%\"",
                            "text 570 78 ff00ff c0c0c0 \"{12.24%}\"", "line 594 123 629 161 solid 3 ff00ff"}));
}

TEST_F(RegressionAnalyzerViewTest, NumberNotDrawnInThreeMonthsShowsDashesInThatRowOnly) {
    state().testedNumber = 19;  // not among the last 13 draws, twice in the 13 before
    RegressionAnalyzerView view(program(), parent(), RowOf(shell::kRegressionAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    EXPECT_TRUE(InRow(trace, {kLastTick, "text 610 3 ffff00 c0c0c0 \"19\""}));
    // Without a draw in the period there is no correlation to show, but the factor is still
    // printed as 0.00 and the line is drawn flat at the row's usual end height of 161.
    EXPECT_TRUE(InRow(trace, {"text 10 78 ff00ff c0c0c0 \"Past 3 Months\"", "text 280 78 ff00ff c0c0c0 \"Cor=\"",
                              "text 310 78 ff00ff c0c0c0 \"  --.---\"", "text 370 78 ff00ff c0c0c0 \"{--.---%}\"",
                              "text 130 78 ff00ff c0c0c0 \"Reg.Factor=\"", "text 205 78 ff00ff c0c0c0 \"   0.00\"",
                              "text 470 78 ff00ff c0c0c0 \"Freq=\"", "text 510 78 ff00ff c0c0c0 \" 0.00%\"",
                              "text 570 78 ff00ff c0c0c0 \"{12.24%}\"", "line 594 161 629 161 solid 3 ff00ff"}));
    // Correlation and determination of this one row. The longer periods include the two earlier
    // draws and keep their figures.
    EXPECT_EQ(LinesContaining(trace, "--.---").size(), 2u);
}

TEST_F(RegressionAnalyzerViewTest, OpeningKeepsTheTestedNumber) {
    state().testedNumber = 17;
    // Any period other than 1 will do here: constructing the view resets it to 1 before anything
    // is painted, while the tested number is left alone.
    state().selectedPeriod = 3;
    RegressionAnalyzerView view(program(), parent(), RowOf(shell::kRegressionAnalyzer));
    EXPECT_EQ(state().testedNumber, 17);
    EXPECT_EQ(state().selectedPeriod, 1);
    EXPECT_TRUE(InRow(PaintTrace(view), {kLastTick, "text 610 3 ffff00 c0c0c0 \"17\""}));
}

}  // namespace
}  // namespace analyses
