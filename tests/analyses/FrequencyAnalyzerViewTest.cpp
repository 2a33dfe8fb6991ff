/*
 * Checks the frequency chart through the drawing commands it emits: a test builds a view over a
 * draw history, paints it into a text trace and compares lines and their sequence with literals.
 * The paint goes from frame and baseline to number labels, axis, title, count labels with ticks,
 * and last the bars from 49 down to 1. The bar of number n stands at x = 39 + 12n, and a count c
 * reaches y = 355 - (c - minCount) * barScale. The expected coordinates of bars and ticks follow
 * from these two rules, so a change to the history or the scale moves them.
 */
#include "analyses/FrequencyAnalyzerView.h"

#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/analyses/ChartViewFixture.h"

namespace analyses {
namespace {

using namespace testing;

constexpr const char* kFourYearTitle = "text 450 5 7f0000 c0c0c0 \"Past 4 Years - 208 Draws\"";

class FrequencyAnalyzerViewTest : public testing::ChartViewTest {};

TEST_F(FrequencyAnalyzerViewTest, PaintsFrameLabelsAxisAndTitleFirst) {
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), kChartFrame);
    EXPECT_TRUE(InRow(trace, {kChartFrame, kChartBaseline,
                              "text 47 363 ffff00 c0c0c0 \" \"",  // blank tens cell of 1
                              "text 47 376 ffff00 c0c0c0 \"1\""}));
    // Number labels are 12 pixels apart, from x = 47 for 1 to 47 + 48 * 12 = 623 for 49. The tens
    // digit is at y 363 and the units digit at 376; below 10 a blank is still drawn in the tens
    // cell.
    EXPECT_TRUE(InOrder(trace, {"text 47 376 ffff00 c0c0c0 \"1\"", "text 143 363 ffff00 c0c0c0 \" \"",  // 9
                                "text 155 363 ffff00 c0c0c0 \"1\""}));                               // 10
    EXPECT_TRUE(InRow(trace, {"text 155 363 ffff00 c0c0c0 \"1\"", "text 155 376 ffff00 c0c0c0 \"0\""}));
    EXPECT_EQ(Between(trace, kChartBaseline, kChartAxis).size(), 98u);  // two cells for each of the 49
    EXPECT_TRUE(InRow(trace, {"text 623 376 ffff00 c0c0c0 \"9\"", kChartAxis, kFourYearTitle}));  // 49
}

TEST_F(FrequencyAnalyzerViewTest, FourYearAxisTicksEveryCountAndLabelsTheEvenOnes) {
    // minCount 13, barScale 13, labelStep 2: ticks for 14..38, labels at the even values.
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    const std::vector<std::string> ticks = LinesContaining(trace, " solid 1 7f007f");
    // Must stop the test on a wrong size, as ticks[24] is read below. The counts 14..38 give 25
    // ticks; 13 itself has a label but no tick.
    ASSERT_EQ(ticks.size(), 25u);
    EXPECT_EQ(ticks[0], "line 35 342 39 342 solid 1 7f007f");
    // The tick of 15 is at 355 - 2 * 13 = 329. It starts at x 37 instead of 35: the unlabelled
    // counts get the shorter tick.
    EXPECT_EQ(ticks[1], "line 37 329 39 329 solid 1 7f007f");
    EXPECT_EQ(ticks[24], "line 35 30 39 30 solid 1 7f007f");

    EXPECT_TRUE(InOrder(trace, {kFourYearTitle, "text 8 334 00007f c0c0c0 \" 14\""}));
    EXPECT_TRUE(InRow(trace, {"text 8 334 00007f c0c0c0 \" 14\"", "line 35 342 39 342 solid 1 7f007f",
                              "line 37 329 39 329 solid 1 7f007f", "text 8 308 00007f c0c0c0 \" 16\""}));
    // A label sits 8 pixels above its tick (30 - 8 = 22), but the smallest count is written last
    // and at a fixed y of 350, not at 355 - 8.
    EXPECT_TRUE(InRow(trace, {"text 8 22 00007f c0c0c0 \" 38\"", "line 35 30 39 30 solid 1 7f007f",
                              "text 8 350 00007f c0c0c0 \" 13\""}));
    // Thirteen even counts from 14 to 38, plus the separate label of the smallest count.
    EXPECT_EQ(LinesStartingWith(trace, "text 8 ").size(), 13u + 1u);
}

TEST_F(FrequencyAnalyzerViewTest, BarsDescendWithGuideLinesExceptAtTheSmallestCount) {
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    // The label of the smallest count is the last text painted, so what follows it is bars and
    // guide lines alone.
    const std::vector<std::string> bars = After(trace, "text 8 350 00007f c0c0c0 \" 13\"");
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(LinesStartingWith(bars, "line").size(), bars.size());
    EXPECT_EQ(LinesStartingWith(bars, "line 41 ").size(), 48u);  // every guide line starts at 41

    // 37 holds the smallest count: a 1-pixel stub, no guide line; 38 before it, 36 after it.
    const int stub = IndexOf(bars, "line 483 355 483 356 solid 3 7f007f");
    // Both neighbours of the stub are indexed below, so its position is bounded on either side
    // first.
    ASSERT_GE(stub, 2);
    ASSERT_LT(stub + 1, static_cast<int>(bars.size()));
    EXPECT_THAT(bars[stub - 1], ::testing::StartsWith("line 41 "));
    EXPECT_THAT(bars[stub + 1], ::testing::StartsWith("line 471 355 471 "));
    // 2 is drawn 33 times: (33 - 13) * 13 = 260 pixels.
    EXPECT_TRUE(InRow(bars, {"line 63 355 63 95 solid 3 7f007f", "line 41 95 63 95 dot 1 ff00ff"}));
    EXPECT_EQ(bars.back(), "line 41 199 51 199 dot 1 ff00ff");  // 1: 25 times, 156 pixels
}

TEST_F(FrequencyAnalyzerViewTest, ThreeMonthsLabelEveryValueAndShowStubsOfTheUndrawn) {
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    // Set after the view is built, because its constructor puts the period back to 1.
    state().selectedPeriod = 5;
    const std::vector<std::string> trace = PaintTrace(view);
    // minCount 0, barScale 66: values 1..5, each labelled with a long tick.
    EXPECT_TRUE(InRow(trace, {kChartAxis, "text 450 5 7f0000 c0c0c0 \"Past 3 Months - 13 Draws\"",
                              "text 8 281 00007f c0c0c0 \"  1\"", "line 35 289 39 289 solid 1 7f007f",
                              "text 8 215 00007f c0c0c0 \"  2\"", "line 35 223 39 223 solid 1 7f007f",
                              "text 8 149 00007f c0c0c0 \"  3\"", "line 35 157 39 157 solid 1 7f007f",
                              "text 8 83 00007f c0c0c0 \"  4\"", "line 35 91 39 91 solid 1 7f007f",
                              "text 8 17 00007f c0c0c0 \"  5\"", "line 35 25 39 25 solid 1 7f007f",
                              "text 8 350 00007f c0c0c0 \"  0\""}));
    // Seven numbers were not drawn in the last 13 draws: seven stubs, 42 guide lines.
    EXPECT_EQ(LinesStartingWith(trace, "line 41 ").size(), 42u);
    EXPECT_GE(IndexOf(trace, "line 111 355 111 356 solid 3 7f007f"), 0);  // 6
    // 355 - 4 * 66 = 91, the same height as the tick labelled 4.
    EXPECT_GE(IndexOf(trace, "line 51 355 51 91 solid 3 7f007f"), 0);     // 1: 4 times
}

TEST_F(FrequencyAnalyzerViewTest, OpensOnTheFourYearPeriod) {
    // A period left over from earlier must not survive the opening of the view, so it is set
    // before construction.
    state().selectedPeriod = 4;
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    EXPECT_EQ(state().selectedPeriod, 1);
    EXPECT_EQ(state().activeView, shell::kFrequencyAnalyzer);
    EXPECT_TRUE(InRow(PaintTrace(view), {kChartAxis, kFourYearTitle}));
}

// Draw i holds the six numbers after 23 + 6i (counting round 1..49): over the four years 24..46
// are drawn 26 times, every other number (1 among them) 25 times.
archive::DrawArchive RoundRobinHistory() {
    std::vector<archive::Draw> draws;
    for (int i = 0; i < 208; ++i) {
        archive::Draw draw{};
        // The run can pass 49: draw 4 starts at 48 and holds 48, 49, 1, 2, 3, 4, which the sort
        // below puts in ascending order. In all 208 * 6 = 1248 = 25 * 49 + 23 numbers are dealt,
        // hence the 23 numbers with one draw more.
        for (int j = 0; j < 6; ++j) draw[j] = static_cast<std::uint8_t>((6 * i + 23 + j) % 49 + 1);
        std::sort(draw.begin(), draw.end());
        draws.push_back(draw);
    }
    return *archive::DrawArchive::FromDraws(draws);
}

class FrequencyRoundRobinTest : public testing::ChartViewTest {
protected:
    FrequencyRoundRobinTest() : ChartViewTest(RoundRobinHistory()) {}
};

TEST_F(FrequencyRoundRobinTest, NumberOneAtTheSmallestCountIsAStubAndTheTallestBarsReach331Pixels) {
    FrequencyAnalyzerView view(program(), parent(), RowOf(shell::kFrequencyAnalyzer));
    const std::vector<std::string> trace = PaintTrace(view);
    // minCount 25, maxCount 26: barScale 331, a single labelled tick.
    EXPECT_TRUE(InRow(trace, {kFourYearTitle, "text 8 16 00007f c0c0c0 \" 26\"", "line 35 24 39 24 solid 1 7f007f",
                              "text 8 350 00007f c0c0c0 \" 25\""}));
    // Bars end with 1, and at the smallest count it has no guide line, so its stub closes the
    // whole trace.
    EXPECT_EQ(trace.back(), "line 51 355 51 356 solid 3 7f007f");
    EXPECT_GE(IndexOf(trace, "line 327 355 327 24 solid 3 7f007f"), 0);  // 24
    EXPECT_GE(IndexOf(trace, "line 41 24 327 24 dot 1 ff00ff"), 0);
    // One guide line for each of 24..46; the other 26 numbers are at the smallest count and get
    // stubs.
    EXPECT_EQ(LinesContaining(trace, " dot 1 ff00ff").size(), 23u);
}

}  // namespace
}  // namespace analyses
