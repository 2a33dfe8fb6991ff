/*
 * Drives the date selectors through a running program and checks both the resulting state and what
 * was drawn. Each test opens a selector by command, presses buttons or picks menu entries, then
 * looks up texts and lines at fixed coordinates in the recorded drawing. The trace accumulates, so
 * it is cleared just before the step whose output matters. The expected dates and numbers depend
 * on the archive the program loads, which holds 453 weekly draws from May 7, 1988 to January 4,
 * 1997.
 */
#include "archiveviews/DateSelectorView.h"

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

namespace {

using archiveviews::testing::LinesIn;
using archiveviews::testing::RunningProgram;
using archiveviews::testing::TextAt;
using platform::LineDrawn;

constexpr int kOpenFrequencyChartSelector = cmFrequencyChart;
constexpr int kOpenDataEntrySelector = cmEnterOrChangeData;
constexpr int kOpenTrendGraphSelector = cmArchivesAndTrend;

// The six numbers sit 48 units apart on one line, from x = 342 to x = 582. Each is expected as a
// four-character cell, so the blanks count in comparisons.
std::vector<std::string> NumberTexts(const std::vector<platform::DrawCommand>& drawing) {
    std::vector<std::string> numbers;
    for (int j = 1; j <= 6; ++j) numbers.push_back(TextAt(drawing, 48 * j + 294, 168));
    return numbers;
}

// The calendar cells framed red, as (row, column).
std::vector<std::pair<int, int>> RedDayFrames(const std::vector<platform::DrawCommand>& drawing) {
    // Works back from a line's start to its cell: (265, 91) gives column (265 + 15) / 40 = 7 and
    // row (91 - 55) / 36 = 1. Integer division rounds, so the corner is recomputed and must match
    // exactly. Only horizontal lines starting at such a corner are kept, which leaves out the
    // vertical sides of a frame.
    std::vector<std::pair<int, int>> frames;
    for (const LineDrawn& l : LinesIn(drawing)) {
        if (l.color != kRed || l.width != 3 || l.from.y == 1) continue;  // not the outer frame
        const int c = (l.from.x + 15) / 40;
        const int r = (l.from.y - 55) / 36;
        if (l.from == platform::Point{40 * c - 15, 36 * r + 55} && l.to.y == l.from.y) frames.push_back({r, c});
    }
    return frames;
}

// Index 452 is the last of 453 draws, so this selector starts at the end of the archive.
TEST(DateSelectorViewTest, FrequencyChartSelectorOpensOnTheNewestDraw) {
    RunningProgram run;
    run.trace().Clear();
    run.Press(kOpenFrequencyChartSelector);
    EXPECT_EQ(run.state().activeView, kFrequencyChartSelector);
    EXPECT_EQ(run.state().cursorDraw, 452);
    EXPECT_EQ(run.state().cursorLimit, 453);
    const auto drawing = run.LastDrawingOf("Frequency Chart - Select Date");
    EXPECT_EQ(TextAt(drawing, 320, 96), PaddedBothSides("Saturday January  4, 1997", 50));
    EXPECT_EQ(NumberTexts(drawing), (std::vector<std::string>{"  1 ", " 16 ", " 21 ", " 23 ", " 39 ", " 45 "}));
    EXPECT_EQ(TextAt(drawing, 82, 24), PaddedBothSides("January  1997", 30));
    EXPECT_EQ(TextAt(drawing, 330, 276), "Select End-Date for the Chart using Calendar");
    // Column 7, row 1 of the calendar: the 4th is the Saturday of the month's first week. The red
    // frame checked next must surround this same cell.
    EXPECT_EQ(TextAt(drawing, 40 * 7 - 12, 36 * 1 + 60), "  4 ");
    EXPECT_EQ(RedDayFrames(drawing), (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_EQ(TextAt(drawing, 27, 60), "Sun");
    EXPECT_EQ(TextAt(drawing, 267, 60), "Sat");
    EXPECT_EQ(run.state().selectedDateText, "Saturday January  4, 1997");
    EXPECT_TRUE(run.state().selectedDateLabel.ends_with("(453 Draws)"));
}

// Unlike the chart selector, this one starts at index 0. May 1988 begins on a Sunday, so the 7th
// also falls in row 1, column 7.
TEST(DateSelectorViewTest, TrendGraphSelectorOpensOnTheFirstDraw) {
    RunningProgram run;
    run.trace().Clear();
    run.Press(kOpenTrendGraphSelector);
    EXPECT_EQ(run.state().cursorDraw, 0);
    EXPECT_EQ(run.state().cursorLimit, 453);
    const auto drawing = run.LastDrawingOf("Archives - Trend Graph Select Date");
    EXPECT_EQ(TextAt(drawing, 320, 96), PaddedBothSides("Saturday May  7, 1988", 50));
    EXPECT_EQ(NumberTexts(drawing), (std::vector<std::string>{" 15 ", " 17 ", " 30 ", " 42 ", " 44 ", " 49 "}));
    EXPECT_EQ(TextAt(drawing, 324, 276), "Select Start-Date for the Graph using Calendar");
    EXPECT_EQ(RedDayFrames(drawing), (std::vector<std::pair<int, int>>{{1, 7}}));
    EXPECT_TRUE(run.state().selectedDateLabel.ends_with(" (1 Draw)"));
}

TEST(DateSelectorViewTest, DataEntrySelectorReachesTheNextDrawAndNoFurther) {
    RunningProgram run;
    run.Press(kOpenDataEntrySelector);
    EXPECT_EQ(run.state().entryRow, 208);
    EXPECT_EQ(run.state().entryDrawTotal, 453);
    EXPECT_EQ(run.state().cursorDraw, 452);
    // Fits the cursor rules, under which the first-entered command means nothing in the Data Entry
    // selector.
    ASSERT_EQ(run.Top().FindButton(cmFirstEnteredDraw), nullptr);

    run.trace().Clear();
    run.Press(cmOneDrawAhead);
    EXPECT_EQ(run.state().entryRow, 209);
    auto drawing = run.trace().Commands();
    EXPECT_EQ(TextAt(drawing, 320, 96), PaddedBothSides("Saturday January 11, 1997", 50));
    // Row 209 has no numbers yet and shows zeros, while its date is already worked out as one week
    // after the last draw.
    EXPECT_EQ(NumberTexts(drawing), std::vector<std::string>(6, "  0 "));
    EXPECT_EQ(RedDayFrames(drawing), (std::vector<std::pair<int, int>>{{2, 7}}));

    // Without clearing, the date found below could come from the previous press and would not
    // prove a redraw.
    run.trace().Clear();
    run.Press(cmOneDrawAhead);  // changes nothing, still redraws
    EXPECT_EQ(run.state().entryRow, 209);
    EXPECT_EQ(run.state().cursorDraw, 453);
    EXPECT_EQ(TextAt(run.trace().Commands(), 320, 96), PaddedBothSides("Saturday January 11, 1997", 50));

    run.Press(cmLastEnteredDraw);
    EXPECT_EQ(run.state().entryRow, 208);
    EXPECT_EQ(run.state().cursorDraw, 452);
}

// Gets to row 5 by button presses alone: 208 - 25 * 8 = 8, then three single steps back. The next
// eight would reach -3 and are cut to row 1, which is draw 453 - 209 + 1 = 245.
TEST(DateSelectorViewTest, EightDrawsBackFromRowFiveGivesRowOne) {
    RunningProgram run;
    run.Press(kOpenDataEntrySelector);
    run.PressTimes(cmEightDrawsBack, 25);
    run.PressTimes(cmOneDrawBack, 3);
    ASSERT_EQ(run.state().entryRow, 5);
    run.trace().Clear();
    run.Press(cmEightDrawsBack);
    EXPECT_EQ(run.state().entryRow, 1);
    EXPECT_EQ(run.state().cursorDraw, 245);
    const auto drawing = run.trace().Commands();
    EXPECT_EQ(TextAt(drawing, 320, 96), PaddedBothSides("Saturday January 16, 1993", 50));
    // The four-year table and the archive must hold the same draw at this position, otherwise the
    // numbers shown would not belong to the cursor's draw.
    const archive::Draw& row1 = run.archive().FourYearRow(1);
    EXPECT_EQ(row1, run.archive().ArchiveRow(245));
    EXPECT_EQ(NumberTexts(drawing)[0], " " + RightAligned(row1[0], 2) + " ");
}

// 0 + 500 is clamped to 452, then 300 back gives 152 and eight back gives 144, so menu and button
// commands act on one shared cursor.
TEST(DateSelectorViewTest, GoMenusMoveTheCursorOverTheArchive) {
    RunningProgram run;
    run.Press(kOpenTrendGraphSelector);
    EXPECT_TRUE(run.ChooseMenu(cmGoForward500));
    EXPECT_EQ(run.state().cursorDraw, 452);
    EXPECT_TRUE(run.ChooseMenu(cmGoBack100 + 2));
    EXPECT_EQ(run.state().cursorDraw, 152);
    run.Press(cmEightDrawsBack);
    EXPECT_EQ(run.state().cursorDraw, 144);
}

TEST(DateSelectorViewTest, CursorCommandsDoNothingWhileASecondLevelViewIsOpen) {
    struct Selector {
        int opener;
        int command;
    };
    // Each command would move the cursor if its selector were in front: 452 to 451, 0 to 100, and
    // row 208 to 200. An unchanged state therefore shows that the command was ignored, not
    // clamped.
    for (const Selector s : {Selector{kOpenFrequencyChartSelector, cmOneDrawBack},
                             Selector{kOpenTrendGraphSelector, cmGoForward100},
                             Selector{kOpenDataEntrySelector, cmEightDrawsBack}}) {
        RunningProgram run;
        run.Press(s.opener);
        // Taken while the selector is still on top, because Top() returns another view after the
        // next press. The reference cast throws if the opener brought up something else.
        auto& selector = dynamic_cast<DateSelectorView&>(run.Top());
        run.Press(cmOpenSecondLevel);
        ASSERT_NE(&run.Top(), &selector);
        // A copy, not a reference, since the comparison below needs the values from before the
        // commands.
        const ViewState before = run.state();
        run.trace().Clear();
        // Both ways in are tried on the covered selector itself, as it is no longer the top view.
        selector.HandleCommand(s.command);
        MoveSelectorCursor(selector, s.command);
        // Lets any queued work run first, so that an empty trace really means nothing was redrawn.
        run.desktop().RunUntilIdle();
        EXPECT_EQ(run.state().cursorDraw, before.cursorDraw);
        EXPECT_EQ(run.state().entryRow, before.entryRow);
        EXPECT_EQ(run.state().selectedDateText, before.selectedDateText);
        EXPECT_TRUE(run.trace().Commands().empty()) << s.opener;
    }
}

// Two steps back from 452 leave draw 450, dated two weeks before January 4. Clearing the trace
// before the exit command makes sure the date comes from the drawing done on return.
TEST(DateSelectorViewTest, AfterTheSecondLevelViewClosesTheSelectorShowsItsDraw) {
    RunningProgram run;
    run.Press(kOpenFrequencyChartSelector);
    run.PressTimes(cmOneDrawBack, 2);
    run.Press(cmOpenSecondLevel);
    run.trace().Clear();
    run.Press(cmExitSecondLevel);
    EXPECT_EQ(run.state().activeView, kFrequencyChartSelector);
    EXPECT_EQ(run.state().cursorDraw, 450);
    EXPECT_EQ(TextAt(run.trace().Commands(), 320, 96), PaddedBothSides("Saturday December 21, 1996", 50));
}

}  // namespace
}  // namespace archiveviews
