#pragma once

#include <string>

#include "shell/ViewWindow.h"

namespace shell {

// Choosing one past draw: a month calendar on the left, the draw's date and six numbers on the
// right, buttons and menus that move the cursor. The three subclasses differ in their constructors.
class DateSelectorView : public ViewWindow {
public:
    void Paint(platform::DeviceContext& dc) override;
    // cmDrawSelectorPanel: date, calendar and the six numbers, with a device context of its own.
    void DrawPanel(int privateCommand) override;

protected:
    DateSelectorView(Program& program, ViewWindow& parent, std::string caption);

private:
    void DrawSelectorPanel();
};

class FrequencyChartSelectorView : public DateSelectorView {
public:
    FrequencyChartSelectorView(Program& program, ViewWindow& parent);
};

class DataEntrySelectorView : public DateSelectorView {
public:
    DataEntrySelectorView(Program& program, ViewWindow& parent);
};

class TrendGraphSelectorView : public DateSelectorView {
public:
    TrendGraphSelectorView(Program& program, ViewWindow& parent);
};

// The cursor commands (1021..1026, 301..304, 401..404), handlers of the shared table. Nothing at
// all happens while a second-level view is open; otherwise the cursor moves (clamped) and the
// panel is redrawn, even when the cursor stays where it was.
void MoveSelectorCursor(ViewWindow& view, int command);

// The cursor move itself, on the state of the open selector (5, 7 or 8). False when the command
// means nothing there (a second-level view is open, or selector 7 has no such button or menu).
bool ApplyCursorCommand(ViewState& state, int command);

// After Data Entry saved a new draw: selector 7 stands on it, as its newest entered draw.
void MoveEntryCursorToNewestDraw(ViewState& state);

// "Saturday January  4, 1997" padded to 29 characters, then " (453 Draws)" or " (1 Draw)".
std::string SelectedDateLabel(const std::string& selectedDateText, int cursorDraw);

}  // namespace shell
