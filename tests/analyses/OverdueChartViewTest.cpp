/*
 * Paints the overdue chart from the shipped history and checks the recorded drawing commands, each
 * kept as one line of text. The tests cut the trace into stretches at known lines: frame and
 * baseline, number labels, rating axis, then the bars with their guide lines. Because those lines
 * act as borders, the paint order is checked along with the coordinates and colours.
 */
#include "analyses/OverdueChartView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/analyses/ChartViewFixture.h"

namespace analyses {
namespace {

using namespace testing;

// The label of rating 10 ends the axis and the bars start right after it, so the tests also use
// this line as the border between the two. Labels are 33 pixels apart: 347 - 10 * 33 = 17.
constexpr const char* kTopLabel = "text 18 17 00007f c0c0c0 \"10\"";

class OverdueChartViewTest : public testing::ChartViewTest {};

TEST_F(OverdueChartViewTest, RatingAxisLabelsZeroToTenWithTicksAboveZero) {
    OverdueChartView view(program(), parent(), RowOf(shell::kOverdueChart));
    const std::vector<std::string> trace = PaintTrace(view);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), kChartFrame);
    EXPECT_TRUE(InRow(trace, {kChartFrame, kChartBaseline}));
    // The number labels, two cells each, stand between the baseline and the rating axis.
    const std::vector<std::string> labels = Between(trace, kChartBaseline, kChartAxis);
    EXPECT_EQ(labels.size(), 98u);
    EXPECT_EQ(LinesContaining(labels, "ffff00").size(), 98u);
    EXPECT_TRUE(InRow(trace, {kChartAxis, "text 18 347 00007f c0c0c0 \" 0\"", "line 36 322 39 322 solid 1 0000ff",
                              "text 18 314 00007f c0c0c0 \" 1\""}));
    EXPECT_TRUE(InOrder(trace, {"text 18 314 00007f c0c0c0 \" 1\"", "line 36 25 39 25 solid 1 0000ff"}));
    EXPECT_TRUE(InRow(trace, {"line 36 25 39 25 solid 1 0000ff", kTopLabel}));
    EXPECT_EQ(Between(trace, kChartAxis, kTopLabel).size(), 20u);  // 0, then a tick and a label for 1..10
    EXPECT_EQ(LinesContaining(trace, " solid 1 0000ff").size(), 10u);
}

TEST_F(OverdueChartViewTest, ShippedHistoryBarsInFourPixelSteps) {
    OverdueChartView view(program(), parent(), RowOf(shell::kOverdueChart));
    const std::vector<std::string> trace = PaintTrace(view);
    const std::vector<std::string> bars = After(trace, kTopLabel);
    ASSERT_FALSE(bars.empty());
    // Bar n stands at x = 39 + 12n, which puts 49 at 627. Only the start of the line is compared,
    // so the height stays open here.
    EXPECT_EQ(bars.front().rfind("line 627 355 627 ", 0), 0u);  // 49 first

    // 17: rating 0, a stub with no guide line; 16 follows at once.
    const int stub = IndexOf(bars, "line 243 355 243 356 solid 3 7f0000");
    ASSERT_GE(stub, 0);
    ASSERT_LT(stub + 1, static_cast<int>(bars.size()));
    EXPECT_EQ(bars[stub + 1].rfind("line 231 355 231 ", 0), 0u);
    // One guide line for each of the 49 numbers except 17.
    EXPECT_EQ(LinesContaining(bars, " dot 1 ff00ff").size(), 48u);

    // The coldest three: 6 at 328 pixels, 22 at 324, 25 at 320, each with its guide line one
    // pixel above the top from x = 45.
    EXPECT_TRUE(InRow(bars, {"line 111 355 111 27 solid 3 7f0000", "line 45 26 111 26 dot 1 ff00ff"}));
    EXPECT_TRUE(InRow(bars, {"line 303 355 303 31 solid 3 7f0000", "line 45 30 303 30 dot 1 ff00ff"}));
    EXPECT_TRUE(InRow(bars, {"line 339 355 339 35 solid 3 7f0000", "line 45 34 339 34 dot 1 ff00ff"}));

    for (const std::string& bar : LinesContaining(bars, " solid 3 7f0000")) {
        const int top = std::stoi(bar.substr(bar.rfind(' ', bar.size() - 16) + 1));
        // A top of 356 is the stub of a zero rating, which ends one pixel below the baseline and
        // so is no multiple of 4.
        if (top != 356) {
            EXPECT_EQ((355 - top) % 4, 0) << bar;
        }
    }
}

TEST_F(OverdueChartViewTest, NeitherTestedNumberNorPeriodChangesThePicture) {
    OverdueChartView view(program(), parent(), RowOf(shell::kOverdueChart));
    const std::vector<std::string> first = PaintTrace(view);
    state().testedNumber = 30;
    state().selectedPeriod = 4;
    EXPECT_EQ(PaintTrace(view), first);
}

}  // namespace
}  // namespace analyses
