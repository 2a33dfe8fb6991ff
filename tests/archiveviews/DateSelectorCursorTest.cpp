/*
 * Checks the cursor arithmetic of the date selectors on a bare ViewState, without opening a view
 * or drawing anything. A table of cases feeds one parameterized test, which loads the state,
 * applies a single command through ApplyCursorCommand and compares the result, the cursor and the
 * row. Two plain tests cover the date label and the step taken after a draw is added. In the Data
 * Entry cases the position is held twice, as a draw index and as a table row, and the two must
 * move together.
 */
#include <gtest/gtest.h>

#include "archiveviews/DateSelectorView.h"
#include "resources/CommandIds.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

namespace {

// The table rows fill these fields by position, and several neighbours share a type, so swapping
// or inserting a field can still compile while changing what the cases mean. Where activeView
// differs from selector, another view is in front and the command has to be ignored.
struct CursorCase {
    const char* name;
    std::int16_t activeView;
    std::int16_t selector;  // the selector whose command it is; its cursor moves over span
    CursorSpan span;
    int command;
    std::int16_t cursorBefore;
    std::int16_t rowBefore;  // the Data Entry selector only
    bool moves;              // false: the command means nothing there
    std::int16_t cursorAfter;
    std::int16_t rowAfter;
};

// The Frequency Chart and Trend Graph selectors range over 453 draws; the Data Entry selector
// opened with 453 draws held (row r is draw
// 244 + r, row 209 the draw still to be entered).
constexpr std::int16_t kLimit = 453;
// Equal to kLimit but loaded into another field. The limit keeps the whole-archive cursor within
// 0..452; this total ties rows to draws as 453 - 209 + row, so rows 1..209 stand for draws
// 245..453.
constexpr std::int16_t kTotal = 453;
constexpr CursorSpan kWhole = CursorSpan::WholeArchive;
constexpr CursorSpan kTable = CursorSpan::FourYearTable;

// A step that overshoots is clamped, not refused, so moves stays true even when the cursor does
// not change. The cases sit on both sides of each bound: eight ahead from 444 lands exactly on
// 452, from 445 it is cut to 452. In the table the lower stop is row 1, not row 0, so eight back
// from row 9 and from row 5 both end there.
const CursorCase kCursorCases[] = {
    {"BackAtFirstDrawStays", 5, 5, kWhole, cmOneDrawBack, 0, 0, true, 0, 0},
    {"BackOne", 8, 8, kWhole, cmOneDrawBack, 10, 0, true, 9, 0},
    {"AheadAtLastDrawStays", 5, 5, kWhole, cmOneDrawAhead, 452, 0, true, 452, 0},
    {"AheadOne", 8, 8, kWhole, cmOneDrawAhead, 451, 0, true, 452, 0},
    {"EightBackFromFiveGivesFirst", 5, 5, kWhole, cmEightDrawsBack, 5, 0, true, 0, 0},
    {"EightBackFromSeven", 8, 8, kWhole, cmEightDrawsBack, 7, 0, true, 0, 0},
    {"EightBackFromEight", 8, 8, kWhole, cmEightDrawsBack, 8, 0, true, 0, 0},
    {"EightBackFromNine", 5, 5, kWhole, cmEightDrawsBack, 9, 0, true, 1, 0},
    {"EightAheadClampsToLast", 5, 5, kWhole, cmEightDrawsAhead, 445, 0, true, 452, 0},
    {"EightAheadJustFits", 8, 8, kWhole, cmEightDrawsAhead, 444, 0, true, 452, 0},
    {"EightAhead", 8, 8, kWhole, cmEightDrawsAhead, 100, 0, true, 108, 0},
    {"FirstEntered", 5, 5, kWhole, cmFirstEnteredDraw, 300, 0, true, 0, 0},
    {"LastEntered", 8, 8, kWhole, cmLastEnteredDraw, 3, 0, true, 452, 0},
    {"GoBack100Clamps", 5, 5, kWhole, cmGoBack100, 99, 0, true, 0, 0},
    {"GoBack100", 5, 5, kWhole, cmGoBack100, 100, 0, true, 0, 0},
    {"GoBack200", 8, 8, kWhole, cmGoBack100 + 1, 250, 0, true, 50, 0},
    {"GoBack300Clamps", 8, 8, kWhole, cmGoBack100 + 2, 299, 0, true, 0, 0},
    {"GoBack500", 5, 5, kWhole, cmGoBack500, 452, 0, true, 0, 0},
    {"GoForward100", 5, 5, kWhole, cmGoForward100, 352, 0, true, 452, 0},
    {"GoForward100Clamps", 5, 5, kWhole, cmGoForward100, 353, 0, true, 452, 0},
    {"GoForward200", 8, 8, kWhole, cmGoForward100 + 1, 10, 0, true, 210, 0},
    {"GoForward300Clamps", 8, 8, kWhole, cmGoForward100 + 2, 200, 0, true, 452, 0},
    {"GoForward500FromFirstGivesLast", 8, 8, kWhole, cmGoForward500, 0, 0, true, 452, 0},
    {"EntryBackAtRowOneStays", 7, 7, kTable, cmOneDrawBack, 245, 1, true, 245, 1},
    {"EntryBackOne", 7, 7, kTable, cmOneDrawBack, 452, 208, true, 451, 207},
    {"EntryAheadReachesNextDraw", 7, 7, kTable, cmOneDrawAhead, 452, 208, true, 453, 209},
    {"EntryAheadStopsAtNextDraw", 7, 7, kTable, cmOneDrawAhead, 453, 209, true, 453, 209},
    {"EntryEightBackFromRowFiveGivesRowOne", 7, 7, kTable, cmEightDrawsBack, 249, 5, true, 245, 1},
    {"EntryEightBackFromRowNine", 7, 7, kTable, cmEightDrawsBack, 253, 9, true, 245, 1},
    {"EntryEightBackFromRowEight", 7, 7, kTable, cmEightDrawsBack, 252, 8, true, 245, 1},
    {"EntryEightAhead", 7, 7, kTable, cmEightDrawsAhead, 445, 201, true, 453, 209},
    {"EntryEightAheadClamps", 7, 7, kTable, cmEightDrawsAhead, 446, 202, true, 453, 209},
    {"EntryEightAheadFromNext", 7, 7, kTable, cmEightDrawsAhead, 453, 209, true, 453, 209},
    {"EntryLastEnteredIsRow208", 7, 7, kTable, cmLastEnteredDraw, 453, 209, true, 452, 208},
    {"EntryHasNoFirstEntered", 7, 7, kTable, cmFirstEnteredDraw, 300, 56, false, 300, 56},
    {"EntryHasNoGoBack", 7, 7, kTable, cmGoBack100, 300, 56, false, 300, 56},
    {"EntryHasNoGoForward", 7, 7, kTable, cmGoForward500, 300, 56, false, 300, 56},
    {"IgnoredUnderFrequencyChart", 11, 5, kWhole, cmOneDrawBack, 200, 0, false, 200, 0},
    {"IgnoredUnderTrendGraph", 12, 8, kWhole, cmGoForward100, 200, 0, false, 200, 0},
    {"IgnoredUnderDataEntry", 13, 7, kTable, cmOneDrawAhead, 452, 208, false, 452, 208},
    {"IgnoredWithoutSelector", 0, 5, kWhole, cmOneDrawAhead, 0, 0, false, 0, 0},
};

class CursorCommandTest : public testing::TestWithParam<CursorCase> {};

// Cursor and row are compared for ignored commands too, so a command that returns false but still
// shifts the state fails here.
TEST_P(CursorCommandTest, MovesAndClampsAsTheSelectorSays) {
    const CursorCase& c = GetParam();
    ViewState state;
    state.activeView = static_cast<ViewCode>(c.activeView);
    state.cursorLimit = kLimit;
    state.entryDrawTotal = kTotal;
    state.cursorDraw = c.cursorBefore;
    state.entryRow = c.rowBefore;

    EXPECT_EQ(ApplyCursorCommand(state, static_cast<ViewCode>(c.selector), c.span, c.command), c.moves);
    EXPECT_EQ(state.cursorDraw, c.cursorAfter);
    EXPECT_EQ(state.entryRow, c.rowAfter);
    // Row and draw must agree after every command: row 208 gives 453 - 209 + 208 = 452. The
    // whole-archive cases leave the row at 0, where this relation does not hold, hence the
    // condition.
    if (c.activeView == kDataEntrySelector) {
        EXPECT_EQ(state.cursorDraw, state.entryDrawTotal - 209 + state.entryRow);
    }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(AllSelectors, CursorCommandTest, testing::ValuesIn(kCursorCases),
                         [](const testing::TestParamInfo<CursorCase>& paramInfo) { return paramInfo.param.name; });

// The date is padded to 29 characters and a space precedes the bracket, so the bracket always
// lands in the same column here. The count is the zero-based draw index plus one: 452 reads as 453
// Draws, and index 0 takes the singular.
TEST(DateSelectorLabelTest, PadsToTwentyNineAndCountsTheDraws) {
    EXPECT_EQ(SelectedDateLabel("Saturday January  4, 1997", 452), "Saturday January  4, 1997     (453 Draws)");
    EXPECT_EQ(SelectedDateLabel("Saturday May  7, 1988", 0), "Saturday May  7, 1988         (1 Draw)");
    EXPECT_EQ(SelectedDateLabel("Saturday September 30, 2000", 1), "Saturday September 30, 2000   (2 Draws)");
}

// Once the pending draw has been entered it is the newest held one, so its row drops from 209 to
// 208 while the total rises to 454. The draw index stays put, as 454 - 209 + 208 is still 453.
TEST(DateSelectorLabelTest, NewDrawMovesTheEntryCursorToIt) {
    ViewState state;
    state.drawTotal = 454;
    state.entryDrawTotal = 453;
    state.entryRow = 209;
    state.cursorDraw = 453;
    MoveEntryCursorToNewestDraw(state);
    EXPECT_EQ(state.entryDrawTotal, 454);
    EXPECT_EQ(state.entryRow, 208);
    EXPECT_EQ(state.cursorDraw, 453);
}

}  // namespace
}  // namespace archiveviews
