/*
 * Drives the patterns window through a whole headless program and checks what it draws and which
 * number it leaves in the program's state. Opening paints the fixed parts in the paint step, then
 * the number field and all marks through a separate context. A click on a number's band stores
 * that number as testedNumber and repeats only the second part. Expected marks are worked out from
 * the draws themselves, and one test compares screen pixels instead of trace lines.
 */
#include "analyses/PatternsView.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analyses/PatternsLayout.h"
#include "tests/analyses/PatternsSkipProgram.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/ScriptedProgram.h"
#include "tests/support/TraceOrder.h"

namespace analyses {
namespace {

// The main window button that opens the patterns window; the scripted test presses the same
// number.
constexpr int kOpenPatterns = 1005;

// The test framework builds a new fixture for each test, so each one starts with its own session
// and no tested number carries over.
class PatternsViewTest : public ::testing::Test {
protected:
    shell::ViewWindow& OpenPatterns() { return run.Open(kOpenPatterns); }
    int TestedNumber() const { return run.program.state().testedNumber; }
    PatternsSkipProgram run;
};

// How often n was drawn in the last 208 draws.
int DrawsInFourYears(int n) {
    // Reads the same shipped history that the fixture's session is built on, so this count can be
    // held against the marks in the picture.
    const archive::DrawArchive& archive = archive::DrawArchive::Shipped();
    int draws = 0;
    for (int r = 1; r <= 208; ++r) {
        for (const std::uint8_t m : archive.FourYearRow(r)) draws += m == n;
    }
    return draws;
}

int YellowMarks(const std::vector<std::string>& lines) {
    int yellow = 0;
    // The spaces on both sides of the colour match only a field in the middle of the line, not the
    // background at its end. The "rect " prefix leaves out the number field, which is yellow text.
    for (const std::string& l : lines) yellow += l.rfind("rect ", 0) == 0 && l.find(" ffff00 ") != std::string::npos;
    return yellow;
}

TEST_F(PatternsViewTest, PaintDrawsFrameAxisAndTextsThenTheMarksThroughItsOwnContext) {
    const std::vector<std::string> all = run.Traced([&] { OpenPatterns(); });
    // The trace starts at the button press and may hold other lines first, so the comparison
    // begins at the window's own paint line.
    const auto start = std::find(all.begin(), all.end(), "paint \"Patterns\"");
    ASSERT_NE(start, all.end());
    const std::vector<std::string> lines(start, all.end());

    // The frame is four lines drawn around the client area, each starting where the one before it
    // ended.
    std::vector<std::string> expected = {
        "paint \"Patterns\"",
        "line 1 1 636 1 solid 3 7f00ff",   "line 636 1 636 438 solid 3 7f00ff",
        "line 636 438 1 438 solid 3 7f00ff", "line 1 438 1 1 solid 3 7f00ff",
    };
    // One tick below the marks for each draw, at the same x as its column: 8 for row 1 and 629 for
    // row 208.
    for (int k = 1; k <= 208; ++k) {
        const std::string x = std::to_string(3 * k + 5);
        expected.push_back("line " + x + " 368 " + x + " 373 solid 1 7f0000");
    }
    expected.push_back("text 7 376 00007f c0c0c0 \"<-Four Years Back\"");
    expected.push_back("text 569 376 00007f c0c0c0 \"Present->\"");
    expected.push_back("text 270 376 0000ff c0c0c0 \"Four Year Draws\"");
    expected.push_back("text 480 5 7f0000 c0c0c0 \"Indicated Number:\"");
    // From here on the window draws through its own context. The number field comes first and the
    // marks follow, as they also do after a click.
    expected.push_back("dc \"Patterns\"");
    expected.push_back("text 604 5 ffff00 c0c0c0 \" 1 \"");
    // Stops the test when the trace is too short, because the range taken in the next check would
    // otherwise run past its end.
    ASSERT_GE(lines.size(), expected.size() + 208 * 6);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(lines.size(), expected.size() + 208 * 6);
    EXPECT_EQ(CountPrefix(lines, "rect "), 208 * 6);
    // Row 208 (the latest draw, 1 16 21 23 39 45) is the last column; 1 is the indicated number.
    EXPECT_EQ(CountPrefix(lines, "rect 629 "), 6);
    // The tops follow from 7n + 18: number 1 gives 25 and number 45 gives 333.
    EXPECT_TRUE(sortilex_test::InOrder(lines, {"rect 629 25 630 30 1 ffff00 c0c0c0", "rect 629 333 630 338 1 7f007f c0c0c0"}));
    EXPECT_EQ(lines.back(), "rect 629 333 630 338 1 7f007f c0c0c0");
}

TEST_F(PatternsViewTest, ClickOnARowSelectsItsNumberAndRedrawsOnlyTheMarks) {
    shell::ViewWindow& view = OpenPatterns();
    // The cases run in one window and build on each other. After y = 30 selects 1, the click at y
    // = 23 is just above the first band and must leave 1 in place. The click at x = 5 is left of
    // the first column at 8 and still selects 49.
    const struct {
        int x, y;
        int number;  // 0: the click changes nothing
    } cases[] = {
        {300, 31, 2}, {300, 24, 1}, {5, 366, 49}, {300, 30, 1}, {300, 23, 0}, {634, 367, 0}, {300, 200, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const int before = TestedNumber();
        const std::vector<std::string> lines = run.Traced([&] { run.Click(view, c.x, c.y); });
        // A click outside the bands must draw nothing at all, not even the same picture again.
        if (c.number == 0) {
            EXPECT_EQ(TestedNumber(), before);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_EQ(TestedNumber(), c.number);
        ASSERT_FALSE(lines.empty());
        // The first line is the context and no paint line follows, so the frame, ticks and
        // captions are not drawn again.
        EXPECT_EQ(lines.front(), "dc \"Patterns\"");
        EXPECT_EQ(CountPrefix(lines, "paint "), 0);
        EXPECT_EQ(CountPrefix(lines, "rect "), 208 * 6);
        // Each draw of the selected number gives one yellow mark, so a mark left in the old colour
        // changes this count.
        EXPECT_EQ(YellowMarks(lines), DrawsInFourYears(c.number));
    }
}

TEST_F(PatternsViewTest, IndicatedNumberFieldWipesALongerNumber) {
    shell::ViewWindow& view = OpenPatterns();
    // 7n + 20 is a height inside the band of number n: 139 selects 17, and 69 below selects 7.
    run.Click(view, 100, 7 * 17 + 20);
    EXPECT_EQ(TestedNumber(), 17);
    const std::vector<std::string> lines = run.Traced([&] { run.Click(view, 100, 7 * 7 + 20); });
    EXPECT_EQ(TestedNumber(), 7);
    EXPECT_TRUE(Contains(lines, "text 604 5 ffff00 c0c0c0 \" 7 \""));

    // A second program opens directly on 7 and has never shown 17. Equal client pixels then prove
    // that neither a digit of 17 nor one of its yellow marks is left over.
    PatternsSkipProgram fresh;
    fresh.program.state().testedNumber = 7;
    shell::ViewWindow& freshView = fresh.Open(kOpenPatterns);
    EXPECT_EQ(DifferingArea(run.ClientPicture(view), fresh.ClientPicture(freshView)), platform::Rect{});
}

TEST_F(PatternsViewTest, OpensOnTheNumberTestedLast) {
    // Set before the window opens, since the opening is what must keep the number. The selected
    // period is 1 afterwards.
    run.program.state().testedNumber = 33;
    const std::vector<std::string> lines = run.Traced([&] { OpenPatterns(); });
    EXPECT_TRUE(Contains(lines, "text 604 5 ffff00 c0c0c0 \"33 \""));
    EXPECT_EQ(run.program.state().selectedPeriod, 1);
}

// Uses a history with 42 draws too many, so counting rows from the oldest draw instead of the last
// 208 would give other marks. Number 12 is in the older draws as well, which would show up as
// extra yellow.
TEST(PatternsOtherHistoryTest, ScriptedClickDrawsTheMarksOfTheLastFourYears) {
    // 250 draws: the first 42, 12..17, are older than the four years; of the last 208 (rows
    // 1..208), rows 1, 100 and 208 are 7..12 and the others 1..6.
    std::vector<archive::Draw> draws(42, archive::Draw{12, 13, 14, 15, 16, 17});
    for (int row = 1; row <= 208; ++row) {
        const bool twelve = row == 1 || row == 100 || row == 208;
        draws.push_back(twelve ? archive::Draw{7, 8, 9, 10, 11, 12} : archive::Draw{1, 2, 3, 4, 5, 6});
    }
    const base::Result<archive::DrawArchive> made = archive::DrawArchive::FromDraws(draws);
    ASSERT_TRUE(made.Ok()) << made.Error();
    sortilex_test::ScriptedProgram run(*made);
    // Client y 7 * 12 + 20 lies on number 12's band.
    std::istringstream out(run.Do("press 1005\ntrace on\nclick 300 104\ntrace off"));
    std::vector<std::string> rects;
    // Tracing starts after the window is open, so the rectangles kept here come from the click
    // alone.
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("rect ", 0) == 0) rects.push_back(line);
    }
    EXPECT_EQ(run.state().testedNumber, 12);
    // Row k's mark of number n: 1 by 5 pixels at x 3k + 5, y 7n + 18.
    std::vector<std::string> expected;
    // Both draws used here are in ascending order, so counting n upwards gives the marks in the
    // order they are drawn.
    for (int row = 1; row <= 208; ++row) {
        const int first = row == 1 || row == 100 || row == 208 ? 7 : 1;
        for (int n = first; n < first + 6; ++n) {
            // For row 100 and number 12 this gives x 305 to 306 and y 102 to 107.
            expected.push_back("rect " + std::to_string(3 * row + 5) + ' ' + std::to_string(7 * n + 18) + ' ' +
                               std::to_string(3 * row + 6) + ' ' + std::to_string(7 * n + 23) + " 1 " +
                               (n == 12 ? "ffff00" : "7f007f") + " c0c0c0");
        }
    }
    EXPECT_EQ(rects, expected);
    EXPECT_EQ(YellowMarks(rects), 3);
    EXPECT_TRUE(sortilex_test::InOrder(rects, {"rect 8 102 9 107 1 ffff00 c0c0c0", "rect 305 102 306 107 1 ffff00 c0c0c0",
                                              "rect 629 102 630 107 1 ffff00 c0c0c0"}));
}

}  // namespace
}  // namespace analyses
