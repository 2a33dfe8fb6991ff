/*
 * Drives the skip table view through button and menu commands and checks both the trace of its
 * drawing calls and the resulting pixels. Opening the view paints the grid and then the panel,
 * which is the tested number, the cells and the period heading; a later change of number or period
 * redraws the panel without a paint. Since the panel is drawn over what was there, several tests
 * look for leftovers by comparing with a freshly opened view. The last test runs the same view
 * over a different archive through a text script.
 */
#include "analyses/SkippingHabitView.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analyses/SkipGaps.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "tests/analyses/PatternsSkipProgram.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/ScriptedProgram.h"
#include "tests/support/TraceOrder.h"

namespace analyses {
namespace {

constexpr int kOpenSkippingHabit = 1008;
constexpr platform::Color kPurple{127, 0, 127};
constexpr platform::Color kYellow{255, 255, 0};

// Builds the trace line of a text call as it must appear, character for character. The background
// is the same grey in every text of this view, so only the text colour is a parameter.
std::string Text(int x, int y, const char* color, const std::string& characters) {
    return "text " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + color + " c0c0c0 \"" + characters + '"';
}

// Drops the lines before the first match. A missing line is recorded as a failure but does not
// stop the test, and the result is then empty, so callers check the size before using it.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first) {
    const auto start = std::find(lines.begin(), lines.end(), first);
    EXPECT_NE(start, lines.end()) << first;
    return {start, lines.end()};
}

// The text cell of gap length g, where its value stands.
platform::Rect CellText(int g) {
    // The tens digit of g picks the row and the ones digit the column. Cell 26 is row 2, column 6,
    // so its left top corner is (387, 130).
    const int r = g / 10, c = g % 10;
    return {40 * c + 147, 30 * r + 70, 40 * c + 172, 30 * r + 86};
}

class SkippingHabitViewTest : public ::testing::Test {
protected:
    shell::ViewWindow& OpenTable() { return run.Open(kOpenSkippingHabit); }
    PatternsSkipProgram run;
};

TEST_F(SkippingHabitViewTest, PaintDrawsTheGridThenTheTableThroughItsOwnContext) {
    const std::vector<std::string> lines = From(run.Traced([&] { OpenTable(); }), "paint \"Skipping Habit Table\"");
    std::vector<std::string> expected = {
        "paint \"Skipping Habit Table\"",
        "line 1 1 636 1 solid 3 ff0000",   "line 636 1 636 438 solid 3 ff0000",
        "line 636 438 1 438 solid 3 ff0000", "line 1 438 1 1 solid 3 ff0000",
    };
    // Column headings are the ones digits and row headings the tens. Column 0 and row 0 have no
    // divider before them, and row 0 has no heading either.
    for (int i = 0; i <= 9; ++i) {
        expected.push_back(Text(40 * i + 156, 40, "000000", std::to_string(i)));
        if (i == 0) continue;
        expected.push_back(Text(111, 30 * i + 70, "000000", std::to_string(10 * i)));
        expected.push_back("line 102 " + std::to_string(30 * i + 63) + " 536 " + std::to_string(30 * i + 63) + " solid 2 0000ff");
        expected.push_back("line " + std::to_string(40 * i + 139) + " 36 " + std::to_string(40 * i + 139) + " 360 solid 2 0000ff");
    }
    for (const char* border : {"98 32 539 32", "98 62 539 62", "98 363 539 363", "98 35 98 363", "138 35 138 363", "539 35 539 363"}) {
        expected.push_back(std::string("line ") + border + " solid 5 ff0000");
    }
    expected.push_back(Text(500, 7, "00007f", "Tested Number:"));
    expected.push_back("dc \"Skipping Habit Table\"");
    expected.push_back(Text(610, 7, "ffff00", " 1  "));
    ASSERT_GE(lines.size(), expected.size());
    // The order is part of the check: the grid comes from the paint itself, and the tested number
    // is the first text after the view opens its own context.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);

    // Then every cell is wiped, the ones with gaps written, and the heading last.
    EXPECT_EQ(CountPrefix(lines, "rect "), 100);
    EXPECT_TRUE(Contains(lines, "rect 147 73 172 83 1 c0c0c0 c0c0c0"));
    EXPECT_TRUE(Contains(lines, "rect 507 343 532 353 1 c0c0c0 c0c0c0"));
    ASSERT_FALSE(lines.empty());
    // The ten blanks at x 200 cover the place where period 6 writes its draw count, and they come
    // before the heading at x 240.
    EXPECT_TRUE(sortilex_test::InRow(lines, {Text(200, 7, "0000ff", "          "),
                                             Text(240, 7, "0000ff", "  Past 4 Years - 208 draws     ")}));
    EXPECT_EQ(lines.back(), Text(240, 7, "0000ff", "  Past 4 Years - 208 draws     "));
}

TEST_F(SkippingHabitViewTest, NumberAndPeriodChangesRedrawOnlyThePanel) {
    shell::ViewWindow& view = OpenTable();
    // Menu command 600 + n picks number n and 100 + p picks period p. Each choice opens one
    // drawing context of its own, hence two.
    const std::vector<std::string> number = run.Traced([&] { run.Choose(view, 601); run.Choose(view, 105); });
    EXPECT_EQ(CountPrefix(number, "paint "), 0);
    EXPECT_EQ(CountPrefix(number, "dc "), 2);
    const std::vector<std::string> up = run.Traced([&] { run.Press(view, 1016); });
    EXPECT_EQ(CountPrefix(up, "paint "), 0);
    EXPECT_TRUE(Contains(up, Text(610, 7, "ffff00", " 2  ")));
    // The first press goes from 2 back to 1, and the second wraps round to 49.
    const std::vector<std::string> down = run.Traced([&] { run.Press(view, 1015); run.Press(view, 1015); });
    EXPECT_EQ(CountPrefix(down, "paint "), 0);
    EXPECT_TRUE(Contains(down, Text(610, 7, "ffff00", "49  ")));
}

TEST_F(SkippingHabitViewTest, NumberOneOverThreeMonthsFillsFourCells) {
    shell::ViewWindow& view = OpenTable();
    run.Choose(view, 601);
    const std::vector<std::string> lines = run.Traced([&] { run.Choose(view, 105); });
    std::vector<std::string> values;
    for (const std::string& line : lines) {
        // The counts in the cells are the texts in this colour, so the filter leaves out the
        // headings and the tested number.
        if (line.rfind("text ", 0) == 0 && line.find(" 7f007f ") != std::string::npos) values.push_back(line);
    }
    // The gaps are 1, 3, 5 and 28. Cell 28 is row 2, column 8: x = 40 * 8 + 147 = 467, y = 30 * 2
    // + 70 = 130.
    EXPECT_EQ(values, (std::vector<std::string>{Text(187, 70, "7f007f", "  1"), Text(267, 70, "7f007f", "  1"),
                                                Text(347, 70, "7f007f", "  1"), Text(467, 130, "7f007f", "  1")}));
    EXPECT_TRUE(Contains(lines, Text(240, 7, "0000ff", "  Past 3 Months - 13 draws     ")));
}

TEST_F(SkippingHabitViewTest, ACellThatEmptiesIsWiped) {
    shell::ViewWindow& view = OpenTable();
    run.Choose(view, 105);
    run.Choose(view, 601);
    // Makes sure that cell 1 really was filled, since otherwise finding it empty later would prove
    // nothing.
    ASSERT_TRUE(run.AnyPixelOf(view, CellText(1), kPurple));
    run.Choose(view, 606);  // only cell 26 now
    for (int g = 0; g < 100; ++g) {
        EXPECT_EQ(run.AnyPixelOf(view, CellText(g), kPurple), g == 26) << "cell " << g;
    }
}

TEST_F(SkippingHabitViewTest, SeventeenThenSevenLeavesNoStrayDigit) {
    shell::ViewWindow& view = OpenTable();
    run.Choose(view, 617);
    // The leading blank of " 7  " is what covers the 1 of "17  "; a text without it would leave
    // "1" standing beside the new digit.
    const std::vector<std::string> lines = run.Traced([&] { run.Choose(view, 607); });
    EXPECT_TRUE(Contains(lines, Text(610, 7, "ffff00", " 7  ")));

    PatternsSkipProgram fresh;
    // Set before the view opens, so the second picture shows a 7 that was never drawn over another
    // number. An empty differing area means that the pixels are equal.
    fresh.program.state().testedNumber = 7;
    shell::ViewWindow& freshView = fresh.Open(kOpenSkippingHabit);
    const platform::Rect field{600, 3, 637, 30};
    EXPECT_EQ(DifferingArea(run.ClientPicture(view, field), fresh.ClientPicture(freshView, field)), platform::Rect{});
}

TEST_F(SkippingHabitViewTest, PeriodSixShowsTheDrawCountThatTheNextPeriodWipes) {
    shell::ViewWindow& view = OpenTable();
    const platform::Rect countField{200, 7, 240, 23};
    const std::vector<std::string> since = run.Traced([&] { run.Choose(view, 106); });
    EXPECT_TRUE(Contains(since, Text(240, 7, "0000ff", "  Draws since May 7, 1988")));
    // The count is written after the heading, in the blank field to its left.
    EXPECT_EQ(since.back(), Text(200, 7, "ffff00", "453"));
    EXPECT_TRUE(run.AnyPixelOf(view, countField, kYellow));

    run.Choose(view, 102);
    EXPECT_FALSE(run.AnyPixelOf(view, countField, kYellow));
    // Back at period 1 with number 1, the values a new view starts with, the whole client area
    // must match a fresh one.
    run.Choose(view, 101);
    PatternsSkipProgram fresh;
    EXPECT_EQ(DifferingArea(run.ClientPicture(view), fresh.ClientPicture(fresh.Open(kOpenSkippingHabit))), platform::Rect{});
}

// getline yields no empty line after a final newline, so the last element is the last line
// printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// 300 draws of 1..6, but for 20..25 at draws 0, 1, 11, 211 and 250 (counted from 0).
archive::DrawArchive TwentyThreeAtKnownDraws() {
    std::vector<archive::Draw> draws(300, archive::Draw{1, 2, 3, 4, 5, 6});
    for (const int i : {0, 1, 11, 211, 250}) draws[static_cast<std::size_t>(i)] = {20, 21, 22, 23, 24, 25};
    // The result is dereferenced without a check, so the draws above must form an archive that
    // FromDraws accepts.
    return *archive::DrawArchive::FromDraws(draws);
}

TEST(SkippingHabitOtherHistoryTest, ScriptedRunShowsTheGapsOfTheArchiveInUse) {
    sortilex_test::ScriptedProgram run(TwentyThreeAtKnownDraws());
    // The trace starts only after number 23 is chosen, so it holds the drawing of the period
    // change alone.
    const std::vector<std::string> lines = Lines(run.Do("press 1008\nmenu 623\ntrace on\nmenu 106\ntrace off"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(CountPrefix(lines, "paint "), 0);

    // Since the first draw, 23 skips 0 draws (1 after 0), 9 (11 after 1), 199 (the long cell),
    // 38 (250 after 211), and 49 since its latest draw; the draw at 0 has no gap before it.
    std::vector<std::string> drawn;
    for (const std::string& line : lines) {
        if (line.find(" 7f007f ") != std::string::npos) drawn.push_back(line);
    }
    // Cells 0, 9, 38, 49 and 99, in rising order. The gap of 199 goes to cell 99, row 9, column 9,
    // at (507, 340).
    EXPECT_EQ(drawn, (std::vector<std::string>{Text(147, 70, "7f007f", "  1"), Text(507, 70, "7f007f", "  1"),
                                               Text(467, 160, "7f007f", "  1"), Text(507, 190, "7f007f", "  1"),
                                               Text(507, 340, "7f007f", "  1")}));
    EXPECT_EQ(lines.back(), Text(200, 7, "ffff00", "300"));
}

}  // namespace
}  // namespace analyses
