/*
 * Binds command ids to handlers that act on the window they are given and on the shared view
 * state. Navigation has two steps: a main button opens a first-level view, and a selector among
 * those can open a second-level view; the exit handlers undo each step. activeView records the
 * current depth, and the handlers that open or leave views check it first, so a command that does
 * not fit the depth does nothing. Number and period commands write the state, then ask the window
 * to redraw.
 */
#include "shell/CommandTable.h"

#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

namespace {

bool SecondLevelViewOpen(const ViewState& state) {
    // Relies on the order of ViewCode: second-level codes must not be below kFrequencyChart, and
    // the others must be.
    return state.activeView >= kFrequencyChart;
}

void OpenFirstLevelView(ViewWindow& window, int command) {
    if (window.state().activeView != kMainWindowOnly) return;
    // Undone by ExitFirstLevelView, which enables both again through the view's parent.
    window.DisableAboutAndHelp();
    for (const MainButton& button : kMainButtons) {
        if (button.command == command) window.program().OpenView(button.view, window);
    }
}

void ExitProgram(ViewWindow& window, int) {
    if (window.state().activeView != kMainWindowOnly) return;
    // The pointer is null once the main window has been destroyed, and then there is nothing to
    // close.
    if (MainWindow* main = window.program().mainWindow()) main->Close();
}

void About(ViewWindow& window, int) {
    // The box belongs to the main window whichever window handled the command; the handling window
    // is only the fallback.
    ViewWindow* owner = window.program().mainWindow();
    window.GetDesktop().OpenDialog(resources::AboutDialog(), owner != nullptr ? *owner : window);
}

void ExitFirstLevelView(ViewWindow& window, int) {
    // A selector must not close while the second-level view it opened is still there, because that
    // view needs its parent to restore the menu.
    if (SecondLevelViewOpen(window.state())) return;
    ViewWindow* parent = window.parentView();
    if (parent == nullptr) return;  // the main window has no Exit
    parent->EnableAboutAndHelp();
    window.state().activeView = kMainWindowOnly;
    window.Close();
}

void EnableCursorMenus(platform::Menu& menu, bool enabled) {
    // Both loops count through the ids, ends included, so each group must be consecutive.
    for (int n = cmGoBack100; n <= cmGoBack500; ++n) menu.EnableCommand(n, enabled);
    for (int n = cmGoForward100; n <= cmGoForward500; ++n) menu.EnableCommand(n, enabled);
}

// Each selector, the second-level view it opens, and the selector's own help item, which is grey
// while the second-level view is open (as are the Go Back and Go Forward menus).
struct SecondLevel {
    ViewCode selector;
    ViewCode view;
    int selectHelp;
};
// Read in both directions: by selector when opening, by view when leaving. Without a row here a
// selector opens nothing, and a view that closes leaves activeView unchanged.
constexpr SecondLevel kSecondLevels[] = {
    {kFrequencyChartSelector, kFrequencyChart, cmFrequencyChartSelectHelp},
    {kDataEntrySelector, kDataEntry, cmDataEntrySelectHelp},
    {kTrendGraphSelector, kTrendGraph, cmTrendGraphSelectHelp},
};

void ExitSecondLevelView(ViewWindow& window, int) {
    ViewState& state = window.state();
    // The window here is the second-level view, so the menu to restore is its parent's, not its
    // own.
    ViewWindow* selector = window.parentView();
    if (!SecondLevelViewOpen(state) || selector == nullptr) return;
    platform::Menu* menu = selector->GetMenu();
    if (menu != nullptr) EnableCursorMenus(*menu, true);
    for (const SecondLevel& level : kSecondLevels) {
        if (level.view != state.activeView) continue;
        // The depth goes back to the selector before the view closes, so the selector's commands
        // apply again.
        state.activeView = level.selector;
        if (menu != nullptr) menu->EnableCommand(level.selectHelp, true);
        break;
    }
    window.Close();
}

void OpenSecondLevelView(ViewWindow& window, int) {
    ViewState& state = window.state();
    if (SecondLevelViewOpen(state)) return;
    platform::Menu* menu = window.GetMenu();
    for (const SecondLevel& level : kSecondLevels) {
        if (level.selector != state.activeView) continue;
        if (menu != nullptr) {
            // The window here is the selector itself. What is greyed now is enabled again in
            // ExitSecondLevelView, so the two must change together.
            menu->EnableCommand(level.selectHelp, false);
            EnableCursorMenus(*menu, false);
        }
        window.program().OpenView(level.view, window);
        break;
    }
}

// The Skipping Habit Table redraws only its table; every other view repaints its drawing area.
void NotifyNumberOrPeriodChanged(ViewWindow& window) {
    if (window.state().activeView == kSkippingHabit) {
        window.SendPrivateCommand(cmDrawSkippingTable);
    } else {
        window.InvalidateView();
    }
}

void NumberDown(ViewWindow& window, int) {
    std::int16_t& n = window.state().testedNumber;
    // Wraps around: 2 becomes 1, and 1 becomes 49.
    n = n > 1 ? static_cast<std::int16_t>(n - 1) : std::int16_t{49};
    NotifyNumberOrPeriodChanged(window);
}

void NumberUp(ViewWindow& window, int) {
    std::int16_t& n = window.state().testedNumber;
    // Wraps the other way: 48 becomes 49, and 49 becomes 1.
    n = n < 49 ? static_cast<std::int16_t>(n + 1) : std::int16_t{1};
    NotifyNumberOrPeriodChanged(window);
}

void NumberToTest(ViewWindow& window, int command) {
    // cmFirstNumber gives 1 and cmFirstNumber + 12 gives 13, so the ids must follow the numbers
    // without gaps.
    window.state().testedNumber = static_cast<std::int16_t>(command - cmFirstNumber + 1);
    NotifyNumberOrPeriodChanged(window);
}

void PeriodButton(ViewWindow& window, int command) {
    // The first button gives period 1. TimePeriod writes the same field from the menu ids, so both
    // groups must list the periods in the same order.
    window.state().selectedPeriod = static_cast<std::int16_t>(command - cmFourYears + 1);
    window.InvalidateView();
}

void TimePeriod(ViewWindow& window, int command) {
    window.state().selectedPeriod = static_cast<std::int16_t>(command - cmPastFourYears + 1);
    NotifyNumberOrPeriodChanged(window);
}

void Help(ViewWindow& window, int command) {
    // A command without a help dialog yields null and is ignored.
    if (const platform::DialogTemplate* dialog = resources::HelpDialog(command)) {
        window.GetDesktop().OpenDialog(*dialog, window);
    }
}

void DrawPanel(ViewWindow& window, int command) {
    window.DrawPanel(command);
}

CommandTable BuildSharedTable() {
    CommandTable table;
    const auto add = [&table](int first, int last, ViewWindow::Handler handler) {
        // emplace keeps an existing entry, so if two ranges overlapped, the one added first would
        // win.
        for (int command = first; command <= last; ++command) table.emplace(command, handler);
    };
    add(cmFirstMainButton, cmLastMainButton, OpenFirstLevelView);
    add(cmExitProgram, cmExitProgram, ExitProgram);
    add(cmAbout, cmAbout, About);
    add(cmExit, cmExit, ExitFirstLevelView);
    add(cmExitSecondLevel, cmExitSecondLevel, ExitSecondLevelView);
    add(cmOpenSecondLevel, cmOpenSecondLevel, OpenSecondLevelView);
    add(cmNumberDown, cmNumberDown, NumberDown);
    add(cmNumberUp, cmNumberUp, NumberUp);
    add(cmFirstNumber, cmLastNumber, NumberToTest);
    add(cmFourYears, cmThreeMonths, PeriodButton);
    add(cmPastFourYears, cmSinceFirstDraw, TimePeriod);
    add(cmFirstMainHelp, cmLastMainHelp, Help);
    // These ids lie outside the main help range and are listed one by one.
    for (int command : {cmFrequencyChartSelectHelp, cmFrequencyChartHelp, cmDataEntrySelectHelp, cmDataEntryHelp,
                        cmTrendGraphSelectHelp, cmTrendGraphHelp}) {
        add(command, command, Help);
    }
    add(cmDrawSelectorPanel, cmDrawEntryStatus, DrawPanel);
    return table;
}

}  // namespace

const CommandTable& SharedCommandTable() {
    // Built on the first call and never changed afterwards, so the returned reference stays valid
    // for later callers.
    static const CommandTable table = BuildSharedTable();
    return table;
}

}  // namespace shell
