#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/Calendar.h"

#include "shell/ViewWindow.h"

namespace archiveviews {

// The draws a selector's cursor moves over: every held draw of the game shown, or the four-year
// table of Data Entry (rows 1..208 and row 209, the draw still to be entered, for the 6/49 game;
// EntryRows of another game and the row after them).
enum class CursorSpan { WholeArchive, FourYearTable };

// Choosing one past draw: a month calendar on the left, the draw's date and k numbers on the
// right, buttons and menus that move the cursor. Each subclass says what it asks for and which
// draws its cursor moves over.
class DateSelectorView : public shell::ViewWindow {
public:
    void Paint(platform::DeviceContext& dc) override;
    // cmDrawSelectorPanel: date, calendar and the six numbers, with a device context of its own.
    void DrawPanel(int privateCommand) override;

    CursorSpan span() const { return span_; }

protected:
    // The line above the calendar's buttons that asks for a date, drawn at (x, 276).
    struct Prompt {
        int x;
        const char* text;
    };
    DateSelectorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row, CursorSpan span,
                     Prompt prompt);

private:
    // The draw under the cursor: its date, as written, and its numbers (zeros for one not yet entered).
    struct SelectorDraw {
        archive::Date date;
        std::string dateText;
        std::vector<std::uint8_t> numbers;
    };
    SelectorDraw HeldDraw() const;
    SelectorDraw EntryDraw() const;
    void DrawSelectorPanel();

    CursorSpan span_;
    Prompt prompt_;
};

class FrequencyChartSelectorView : public DateSelectorView {
public:
    FrequencyChartSelectorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);
};

class DataEntrySelectorView : public DateSelectorView {
public:
    DataEntrySelectorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);
};

class TrendGraphSelectorView : public DateSelectorView {
public:
    TrendGraphSelectorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);
};

// The cursor commands (the cursor buttons, Go Back and Go Forward), the selectors' own entries.
// Nothing at all happens while a second-level view is open; otherwise the cursor moves (clamped)
// and the panel is redrawn, even when the cursor stays where it was.
void MoveSelectorCursor(DateSelectorView& selector, int command);

// The cursor move itself, on the state, for the selector of that code whose cursor moves over
// span. False when the command means nothing there (the selector is not the open view, as while
// its second-level view is open, or the span has no such move: the Data Entry selector has no
// First Entered Draw, Go Back or Go Forward).
bool ApplyCursorCommand(shell::ViewState& state, shell::ViewCode selector, CursorSpan span, int command);
// The same over a Data Entry table of entryRows rows (208 above).
bool ApplyCursorCommand(shell::ViewState& state, shell::ViewCode selector, CursorSpan span, int entryRows, int command);

// The draws the game shown holds, and the rows of its Data Entry table (208 for the 6/49 game).
int HeldDrawCount(const shell::Program& program);
int EntryTableRows(const shell::Program& program);

// After Data Entry saved a new draw: its selector stands on it, as its newest entered draw (row
// 208 of the 6/49 game's drawTotal draws; row rows of a game's drawCount).
void MoveEntryCursorToNewestDraw(shell::ViewState& state);
void MoveEntryCursorToNewestDraw(shell::ViewState& state, int rows, int drawCount);

// "Saturday January  4, 1997" padded to 29 characters, then " (453 Draws)" or " (1 Draw)".
std::string SelectedDateLabel(const std::string& selectedDateText, int cursorDraw);

}  // namespace archiveviews
