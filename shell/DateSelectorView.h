#pragma once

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

// The cursor commands (1021..1026, 301..304, 401..404), handlers of the shared table.
void MoveSelectorCursor(ViewWindow& view, int command);

}  // namespace shell
