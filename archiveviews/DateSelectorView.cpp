/*
 * Lets the user pick one draw by moving a cursor, and shows that draw's month calendar, date and
 * numbers. A cursor command first changes the view state through ApplyCursorCommand; if that
 * returns true, MoveSelectorCursor sends the private command whose DrawPanel redraws what depends
 * on the cursor. Paint draws the fixed frames and headings, then the same panel. The whole-archive
 * selectors use cursorDraw and cursorLimit, the Data Entry selector uses entryRow, cursorDraw and
 * entryDrawTotal, and each constructor must set its fields before the panel is drawn.
 */
#include "archiveviews/DateSelectorView.h"

#include <cassert>

#include "archive/Calendar.h"
#include "archive/GameRules.h"
#include "archiveviews/GameDrawDates.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/TextPadding.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

namespace {

// Data Entry passes false because its cursor has no move for cmFirstEnteredDraw; the last button
// then takes the free width.
void AddCursorButtons(ViewWindow& view, bool withFirstEnteredDraw) {
    view.AddButton(cmOneDrawBack, "1 Draw Back", 10, 310, 150, 40);
    view.AddButton(cmEightDrawsBack, "8 Draws Back", 10, 350, 150, 40);
    if (withFirstEnteredDraw) view.AddButton(cmFirstEnteredDraw, "First Entered Draw", 10, 390, 150, 40);
    view.AddButton(cmOneDrawAhead, "1 Draw Ahead", 160, 310, 150, 40);
    view.AddButton(cmEightDrawsAhead, "8 Draws Ahead", 160, 350, 150, 40);
    if (withFirstEnteredDraw) {
        view.AddButton(cmLastEnteredDraw, "Last Entered Draw", 160, 390, 150, 40);
    } else {
        view.AddButton(cmLastEnteredDraw, "Last Entered Draw", 10, 390, 300, 40);  // spans both columns
    }
}

// The size of a Go Back / Go Forward step: 100, 200, 300 or 500 draws.
int GoStep(int item) {
    // The index is a command's offset from the first of its group, so the four ids of a group must
    // be consecutive and in this order: offset 3 gives 500.
    constexpr int kSteps[] = {100, 200, 300, 500};
    return kSteps[item];
}

// Clamps every move to 0..limit - 1, so limit must be at least 1. Returns false, with the state
// untouched, for a command it does not know.
bool MoveOverFullArchive(ViewState& state, int command) {
    const int limit = state.cursorLimit;
    int cursor = state.cursorDraw;
    if (command == cmOneDrawBack) {
        if (cursor > 0) cursor -= 1;
    } else if (command == cmOneDrawAhead) {
        if (cursor < limit - 1) cursor += 1;
    } else if (command == cmEightDrawsBack) {
        // Fewer than eight draws back lands on the oldest: from 7 or 8 the cursor goes to 0, from
        // 9 to 1.
        cursor = cursor > 7 ? cursor - 8 : 0;
    } else if (command == cmEightDrawsAhead) {
        // With a limit of 453, draw 444 moves to 452, and so does 446, which has fewer than eight
        // draws after it.
        cursor = cursor < limit - 8 ? cursor + 8 : limit - 1;
    } else if (command == cmFirstEnteredDraw) {
        cursor = 0;
    } else if (command == cmLastEnteredDraw) {
        cursor = limit - 1;
    } else if (command >= cmGoBack100 && command <= cmGoBack500) {
        const int n = GoStep(command - cmGoBack100);
        cursor = cursor > n - 1 ? cursor - n : 0;
    } else if (command >= cmGoForward100 && command <= cmGoForward500) {
        const int n = GoStep(command - cmGoForward100);
        // With a limit of 453, 300 forward from draw 250 would pass the end and stops at 452.
        cursor = cursor < limit - n ? cursor + n : limit - 1;
    } else {
        return false;
    }
    state.cursorDraw = static_cast<std::int16_t>(cursor);
    return true;
}

// The Data Entry selector moves entryRow and cursorDraw together over rows 1..rows; row rows + 1
// (209 for the 6/49 game) is the draw still to be entered.
bool MoveOverFourYearTable(ViewState& state, int rows, int command) {
    // Keeps cursorDraw equal to total - rows - 1 + row, which EntryDraw relies on. With 453 draws
    // and 208 rows, row 1 is draw 245, row 208 is draw 452 and row 209 is draw 453, one past the
    // last held.
    const int nextRow = rows + 1;
    const int total = state.entryDrawTotal;
    int row = state.entryRow;
    int cursor = state.cursorDraw;
    if (command == cmOneDrawBack) {
        if (row > 1) { row -= 1; cursor -= 1; }
    } else if (command == cmOneDrawAhead) {
        if (row < nextRow) { row += 1; cursor += 1; }
    } else if (command == cmEightDrawsBack) {
        // From row 8 or lower the step is cut short, so both values are set outright to the
        // table's first row; taking 8 from the cursor would break their pairing.
        if (row > 8) { row -= 8; cursor -= 8; } else { row = 1; cursor = total - rows; }
    } else if (command == cmEightDrawsAhead) {
        // Row 201 still makes a full step to 209; row 202 and later jump to the draw still to be
        // entered.
        if (row + 8 <= nextRow) { row += 8; cursor += 8; } else { row = nextRow; cursor = total; }
    } else if (command == cmLastEnteredDraw) {
        // Stops on the newest held draw, one row before the one still to be entered.
        row = rows;
        cursor = total - 1;
    } else {
        return false;
    }
    state.entryRow = static_cast<std::int16_t>(row);
    state.cursorDraw = static_cast<std::int16_t>(cursor);
    return true;
}

// Decides where draws are read from throughout: the program's archive for the classic game, its
// gameDraws for any other.
bool ShowsClassicGame(const Program& program) { return archive::IsClassicGame(program.game()); }

}  // namespace

int HeldDrawCount(const Program& program) {
    return ShowsClassicGame(program) ? program.archive().archiveDrawCount() : program.gameDraws().size();
}

// For a game other than the classic one the row count follows from entryDrawTotal, so that total
// must be set before this is called.
int EntryTableRows(const Program& program) {
    return ShowsClassicGame(program) ? archive::kFourYearDraws
                                     : EntryRows(program.game(), program.state().entryDrawTotal);
}

// Registers the cursor commands for every selector, including moves that its span lacks;
// ApplyCursorCommand returns false for those and nothing is redrawn.
DateSelectorView::DateSelectorView(Program& program, ViewWindow& parent, const ViewRow& row, CursorSpan span,
                                   Prompt prompt)
    : ViewWindow(program, &parent, row), span_(span), prompt_(prompt) {
    // The cast holds because the handler is only registered here, on a DateSelectorView.
    const auto moveCursor = [](ViewWindow& window, int command) {
        MoveSelectorCursor(static_cast<DateSelectorView&>(window), command);
    };
    // Walks the ids by counting, so each group must stay consecutive between its first and last
    // command.
    const auto addCursorCommands = [this, moveCursor](int first, int last) {
        for (int command = first; command <= last; ++command) AddOwnCommand(command, moveCursor);
    };
    addCursorCommands(cmOneDrawBack, cmLastEnteredDraw);
    addCursorCommands(cmGoBack100, cmGoBack500);
    addCursorCommands(cmGoForward100, cmGoForward500);
}

// Starts on the newest held draw, as the chart asks for an end date.
FrequencyChartSelectorView::FrequencyChartSelectorView(Program& program, ViewWindow& parent, const ViewRow& row)
    : DateSelectorView(program, parent, row, CursorSpan::WholeArchive,
                       {330, "Select End-Date for the Chart using Calendar"}) {
    AddButton(cmOpenSecondLevel, "View Chart", 318, 310, 310, 60);
    AddButton(cmExit, "Exit", 318, 370, 310, 60);
    AddCursorButtons(*this, true);
    SetViewAttributes();
    // The limit is derived from the cursor just set, so the order matters: 453 held draws give
    // cursor 452 and limit 453.
    state().cursorDraw = static_cast<std::int16_t>(HeldDrawCount(program) - 1);
    state().cursorLimit = static_cast<std::int16_t>(state().cursorDraw + 1);
}

// Starts on the newest entered draw, one step before the one still to be entered. cursorLimit is
// left alone, since moves over the four-year table do not read it.
DataEntrySelectorView::DataEntrySelectorView(Program& program, ViewWindow& parent, const ViewRow& row)
    : DateSelectorView(program, parent, row, CursorSpan::FourYearTable, {350, "Please use Calendar to Select the Date"}) {
    AddButton(cmOpenSecondLevel, "Enter/Change Data", 318, 310, 310, 60);
    AddButton(cmExit, "Exit", 318, 370, 310, 60);
    AddCursorButtons(*this, false);
    SetViewAttributes();
    if (ShowsClassicGame(program)) {
        MoveEntryCursorToNewestDraw(state());
    } else {
        // The rows are computed from the held count directly, because EntryTableRows would read
        // entryDrawTotal, which the next call is about to set.
        const int held = program.gameDraws().size();
        MoveEntryCursorToNewestDraw(state(), EntryRows(program.game(), held), held);
    }
}

// Starts on the oldest held draw, as the graph asks for a start date.
TrendGraphSelectorView::TrendGraphSelectorView(Program& program, ViewWindow& parent, const ViewRow& row)
    : DateSelectorView(program, parent, row, CursorSpan::WholeArchive,
                       {324, "Select Start-Date for the Graph using Calendar"}) {
    AddButton(cmOpenSecondLevel, "View Graph", 318, 310, 310, 60);
    AddButton(cmExit, "Exit", 318, 370, 310, 60);
    AddCursorButtons(*this, true);
    SetViewAttributes();
    state().cursorLimit = static_cast<std::int16_t>(HeldDrawCount(program));
    state().cursorDraw = 0;
}

void DateSelectorView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    DrawFrame(dc, 5, 5, 313, 434, 3, kMagenta);    // the calendar half
    DrawFrame(dc, 313, 5, 632, 434, 3, kMagenta);  // the draw half

    dc.SetTextColor(kDarkBlue);
    for (const PlacedText& line : SelectorHeading(program().game())) dc.TextOut(line.x, line.y, line.text);
    dc.TextOut(prompt_.x, 276, prompt_.text);

    // The calendar grid: a title row, a row of day names and six week rows; and the k number boxes.
    const int picks = program().game().picks;
    const auto drawNumberBox = [&dc, picks](int j) {
        const int left = SelectorBoxLeft(j, picks);
        DrawFrame(dc, left, 158, left + 35, 194, 3, kMagenta);
    };
    // Horizontal lines run from y = 14 (i = -1) to 302 (i = 7). Inner vertical lines begin at y =
    // 50, so the title row above stays undivided. The number boxes share the loop up to the
    // seventh.
    for (int i = -1; i <= 7; ++i) {
        if (i >= 0) {
            const bool outer = i == 0 || i == 7;
            DrawLine(dc, 40 * i + 20, outer ? 14 : 50, 40 * i + 20, outer ? 301 : 300, PenStyle::Solid, 2, kBlue);
        }
        if (i >= 1 && i <= picks) drawNumberBox(i);
        DrawLine(dc, 21, 36 * i + 50, 300, 36 * i + 50, PenStyle::Solid, 2, kBlue);
    }
    // Boxes past the seventh, for games that draw more numbers than the loop above reaches.
    for (int j = 8; j <= picks; ++j) drawNumberBox(j);

    dc.SetTextColor(kYellow);
    for (int i = 0; i <= 6; ++i) dc.TextOut(40 * i + 27, 60, std::string(archive::dayNames[static_cast<std::size_t>(i)]).substr(0, 3));

    DrawSelectorPanel();
}

void DateSelectorView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawSelectorPanel) DrawSelectorPanel();
}

// Redraws over the old contents without clearing them, so each text and frame has to cover what
// the previous draw left. Also stores the date text and its label in the view state.
void DateSelectorView::DrawSelectorPanel() {
    const std::unique_ptr<platform::DeviceContext> context = GetDC();
    platform::DeviceContext& dc = *context;
    ViewState& s = state();
    const bool entrySelector = span_ == CursorSpan::FourYearTable;
    const SelectorDraw draw = entrySelector ? EntryDraw() : HeldDraw();

    dc.SetBkColor(kLightGrey);
    // Two characters wide so that it can be compared with the calendar's cells as text.
    const std::string dayText = RightAligned(draw.date.day, 2);
    s.selectedDateText = draw.dateText;

    dc.SetTextColor(kYellow);
    dc.TextOut(320, 96, PaddedBothSides(s.selectedDateText, 50));
    s.selectedDateLabel = SelectedDateLabel(s.selectedDateText, s.cursorDraw);

    dc.SetTextColor(kBlack);
    dc.TextOut(82, 24, PaddedBothSides(archive::MonthTitle(draw.date.month, draw.date.year), 30));
    // Six weeks of seven days, counted from 0, while the loops count from 1 to match the pixel
    // formulas.
    const archive::MonthGridCells grid = archive::MonthGrid(draw.date.month, draw.date.year);
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const std::string& cell = grid[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
            // Grey frames wipe out the red frame of an earlier redraw.
            DrawFrame(dc, 40 * c - 15, 36 * r + 55, 40 * c + 14, 36 * r + 80, 3, cell == dayText ? kRed : kLightGrey);
            // A cell without a day is still written, as blanks, to erase a day number of the month
            // shown before.
            dc.TextOut(40 * c - 12, 36 * r + 60, cell == "  " ? std::string(5, ' ') : " " + cell + " ");
        }
    }

    dc.SetTextColor(kBlue);
    const int picks = static_cast<int>(draw.numbers.size());
    // SelectorBoxLeft gets the same number count as in Paint, which keeps each number inside its
    // frame.
    for (int j = 1; j <= picks; ++j) {
        std::string box = " ";
        box += RightAligned(draw.numbers[static_cast<std::size_t>(j - 1)], 2);
        box += ' ';
        dc.TextOut(SelectorBoxLeft(j, picks) + 6, 168, box);
    }
}

// Needs at least one held draw, since the cursor must stand on an existing one. The classic game's
// date follows from the draw's index; another game's is asked of its draws.
DateSelectorView::SelectorDraw DateSelectorView::HeldDraw() const {
    const ViewState& s = state();
    assert(s.cursorDraw >= 0 && s.cursorDraw < s.cursorLimit && s.cursorDraw < HeldDrawCount(program()));
    if (ShowsClassicGame(program())) {
        const archive::Draw& row = archive().ArchiveRow(s.cursorDraw);
        return {archive::DrawDate(s.cursorDraw), archive::DrawDateText(s.cursorDraw), {row.begin(), row.end()}};
    }
    const archive::GameDraws& draws = program().gameDraws();
    const std::span<const std::uint8_t> numbers = draws.Numbers(s.cursorDraw);
    const archive::Date date = draws.DateOf(s.cursorDraw);
    return {date, DrawDayText(date), {numbers.begin(), numbers.end()}};
}

// Accepts one row more than the table has, for the draw still to be entered.
DateSelectorView::SelectorDraw DateSelectorView::EntryDraw() const {
    const ViewState& s = state();
    [[maybe_unused]] const int rows = EntryTableRows(program());
    assert(s.entryRow >= 1 && s.entryRow <= rows + 1);
    if (ShowsClassicGame(program())) {
        const archive::Draw& row = archive().FourYearRow(s.entryRow);
        return {archive::DrawDate(s.cursorDraw), archive::DrawDateText(s.cursorDraw), {row.begin(), row.end()}};
    }
    const archive::Game& game = program().game();
    const archive::GameDraws& draws = program().gameDraws();
    // With 300 draws and 100 rows, row 100 must stand on draw 299 and row 101 on draw 300, which
    // is not held yet.
    assert(s.cursorDraw == s.entryDrawTotal - rows - 1 + s.entryRow && s.entryDrawTotal == draws.size());
    const archive::Date date = GameDrawDate(game, draws, s.cursorDraw);
    // Begins with one zero per number, which stay when the cursor is past the last held draw;
    // Numbers is asked only for a held one.
    SelectorDraw draw{date, DrawDayText(date), std::vector<std::uint8_t>(static_cast<std::size_t>(game.picks), 0)};
    if (s.cursorDraw < draws.size()) {
        const std::span<const std::uint8_t> numbers = draws.Numbers(s.cursorDraw);
        draw.numbers.assign(numbers.begin(), numbers.end());
    }
    return draw;
}

// Text longer than 29 characters is kept whole and pushes the count right. The count is the
// zero-based index plus one.
std::string SelectedDateLabel(const std::string& selectedDateText, int cursorDraw) {
    std::string label = selectedDateText;
    if (label.size() < 29) label.append(29 - label.size(), ' ');
    return label + " (" + std::to_string(cursorDraw + 1) + (cursorDraw == 0 ? " Draw)" : " Draws)");
}

bool ApplyCursorCommand(ViewState& state, ViewCode selector, CursorSpan span, int command) {
    return ApplyCursorCommand(state, selector, span, archive::kFourYearDraws, command);
}

// The view check comes first, so a selector that is not active changes nothing. entryRows has no
// effect on a whole-archive cursor.
bool ApplyCursorCommand(ViewState& state, ViewCode selector, CursorSpan span, int entryRows, int command) {
    if (state.activeView != selector) return false;
    return span == CursorSpan::WholeArchive ? MoveOverFullArchive(state, command)
                                            : MoveOverFourYearTable(state, entryRows, command);
}

// The row count is worked out anew for each command, so it follows a change of entryDrawTotal.
void MoveSelectorCursor(DateSelectorView& selector, int command) {
    if (ApplyCursorCommand(selector.state(), selector.row().code, selector.span(), EntryTableRows(selector.program()),
                           command)) {
        selector.SendPrivateCommand(cmDrawSelectorPanel);
    }
}

// Sets all three fields together, because a new total with an old row or cursor would break their
// pairing.
void MoveEntryCursorToNewestDraw(ViewState& state) {
    state.entryDrawTotal = state.drawTotal;
    state.entryRow = archive::kFourYearDraws;
    state.cursorDraw = static_cast<std::int16_t>(state.drawTotal - 1);
}

// rows must be the count EntryTableRows gives for drawCount, or later moves would pair rows with
// the wrong draws.
void MoveEntryCursorToNewestDraw(ViewState& state, int rows, int drawCount) {
    state.entryDrawTotal = static_cast<std::int16_t>(drawCount);
    state.entryRow = static_cast<std::int16_t>(rows);
    state.cursorDraw = static_cast<std::int16_t>(drawCount - 1);
}

}  // namespace archiveviews
