// Temporary: the date selectors' frame until their own implementation lands in
// DateSelectorView.cpp (CMakeLists.txt leaves this file out as soon as it does).
#include "shell/DateSelectorView.h"

namespace shell {

// Every selector goes through this constructor first: it ties the window to its parent and sets
// the caption, while the derived constructors add the shared state, the buttons and the menu.
DateSelectorView::DateSelectorView(Program& program, ViewWindow& parent, std::string caption)
    : ViewWindow(program, &parent, std::move(caption)) {}

void DateSelectorView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

void DateSelectorView::DrawPanel(int privateCommand) {
    (void)privateCommand;
}

FrequencyChartSelectorView::FrequencyChartSelectorView(Program& program, ViewWindow& parent)
    : DateSelectorView(program, parent, "Frequency Chart - Select Date") {
    // Written to the state all windows share, so it replaces the code that an earlier view left
    // there. Shared command handlers rely on it to know which view is open.
    state().activeView = kFrequencyChartSelector;
    // The last four arguments are x, y, width and height. Two 150-wide columns start at 10 and
    // 160; their three 40-high rows end at 430, level with the two 60-high buttons on the right
    // (310 + 2 * 60).
    AddButton(1020, "View Chart", 318, 310, 310, 60);
    AddButton(1013, "Exit", 318, 370, 310, 60);
    AddButton(1021, "1 Draw Back", 10, 310, 150, 40);
    AddButton(1023, "8 Draws Back", 10, 350, 150, 40);
    AddButton(1025, "First Entered Draw", 10, 390, 150, 40);
    AddButton(1022, "1 Draw Ahead", 160, 310, 150, 40);
    AddButton(1024, "8 Draws Ahead", 160, 350, 150, 40);
    AddButton(1026, "Last Entered Draw", 160, 390, 150, 40);
    SetViewAttributes("menu5");
}

DataEntrySelectorView::DataEntrySelectorView(Program& program, ViewWindow& parent)
    : DateSelectorView(program, parent, "Enter New or Change Old Data - Select Date") {
    state().activeView = kDataEntrySelector;
    // The selectors use the same command numbers under different captions, so a handler in the
    // shared table can't tell from 1020 alone which view it serves.
    AddButton(1020, "Enter/Change Data", 318, 310, 310, 60);
    AddButton(1013, "Exit", 318, 370, 310, 60);
    AddButton(1021, "1 Draw Back", 10, 310, 150, 40);
    AddButton(1023, "8 Draws Back", 10, 350, 150, 40);
    AddButton(1022, "1 Draw Ahead", 160, 310, 150, 40);
    AddButton(1024, "8 Draws Ahead", 160, 350, 150, 40);
    // There is no 1025 button here, so 1026 spans both columns: 300 wide from x 10 ends at 310,
    // where 1022 and 1024 end too.
    AddButton(1026, "Last Entered Draw", 10, 390, 300, 40);
    SetViewAttributes("menu7");
}

TrendGraphSelectorView::TrendGraphSelectorView(Program& program, ViewWindow& parent)
    : DateSelectorView(program, parent, "Archives - Trend Graph Select Date") {
    state().activeView = kTrendGraphSelector;
    AddButton(1020, "View Graph", 318, 310, 310, 60);
    AddButton(1013, "Exit", 318, 370, 310, 60);
    AddButton(1021, "1 Draw Back", 10, 310, 150, 40);
    AddButton(1023, "8 Draws Back", 10, 350, 150, 40);
    AddButton(1025, "First Entered Draw", 10, 390, 150, 40);
    AddButton(1022, "1 Draw Ahead", 160, 310, 150, 40);
    AddButton(1024, "8 Draws Ahead", 160, 350, 150, 40);
    AddButton(1026, "Last Entered Draw", 160, 390, 150, 40);
    // The digit equals this view's ViewCode, as in the other two selectors (5 and 7), but both are
    // written by hand and nothing derives one from the other.
    SetViewAttributes("menu8");
}

void MoveSelectorCursor(ViewWindow& view, int command) {
    (void)view;
    (void)command;
}

}  // namespace shell
