#pragma once

#include <string>

#include "shell/ViewWindow.h"

namespace archiveviews {

// Choosing one past draw: a month calendar on the left, the draw's date and six numbers on the
// right, buttons and menus that move the cursor. The three subclasses differ in their constructors.
class DateSelectorView : public shell::ViewWindow {
public:
    void Paint(platform::DeviceContext& dc) override;
    // cmDrawSelectorPanel: date, calendar and the six numbers, with a device context of its own.
    void DrawPanel(int privateCommand) override;

protected:
    DateSelectorView(shell::Program& program, shell::ViewWindow& parent, std::string caption);

private:
    void DrawSelectorPanel();
};

class FrequencyChartSelectorView : public DateSelectorView {
public:
    FrequencyChartSelectorView(shell::Program& program, shell::ViewWindow& parent);
};

class DataEntrySelectorView : public DateSelectorView {
public:
    DataEntrySelectorView(shell::Program& program, shell::ViewWindow& parent);
};

class TrendGraphSelectorView : public DateSelectorView {
public:
    TrendGraphSelectorView(shell::Program& program, shell::ViewWindow& parent);
};

// The cursor commands (the cursor buttons, Go Back and Go Forward), the selectors' own entries.
// Nothing at all happens while a second-level view is open; otherwise the cursor moves (clamped)
// and the panel is redrawn, even when the cursor stays where it was.
void MoveSelectorCursor(shell::ViewWindow& view, int command);

// The cursor move itself, on the state of the open selector. False when the command means
// nothing there (a second-level view is open, or the Data Entry selector has no such button or
// menu).
bool ApplyCursorCommand(shell::ViewState& state, int command);

// After Data Entry saved a new draw: its selector stands on it, as its newest entered draw.
void MoveEntryCursorToNewestDraw(shell::ViewState& state);

// "Saturday January  4, 1997" padded to 29 characters, then " (453 Draws)" or " (1 Draw)".
std::string SelectedDateLabel(const std::string& selectedDateText, int cursorDraw);

}  // namespace archiveviews
