/*
 * Maps command ids to handlers and carries the commands out on the window that received them. The
 * handlers that open or leave a view first test activeView and return without effect when the
 * wrong level is open. Opening and leaving come in pairs: menu items greyed by an Open handler are
 * enabled again by the matching Exit handler. The number and period handlers write the new value
 * into the window's state first and ask for a redraw after, so that the redraw reads the new
 * value.
 */
#include "shell/CommandTable.h"

#include "archive/GameRules.h"
#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

namespace {

// Null when activeView has no row in the table, so callers test the result before using it.
const ViewRow* OpenRow(const ViewWindow& window) {
    return FindRow(window.program().views(), window.state().activeView);
}

bool SecondLevelViewOpen(const ViewWindow& window) {
    const ViewRow* open = OpenRow(window);
    return open != nullptr && open->level == ViewLevel::Second;
}

// About and Help are disabled on the window that opens the view; ExitFirstLevelView enables them
// again through parentView().
void OpenFirstLevelView(ViewWindow& window, int command) {
    if (window.state().activeView != kMainWindowOnly) return;
    window.DisableAboutAndHelp();
    for (const ViewRow& row : window.program().views()) {
        if (row.level == ViewLevel::First && row.opener == command) window.program().OpenView(row.code, window);
    }
}

// Refused while a view is open: the views have to be left first.
void ExitProgram(ViewWindow& window, int) {
    if (window.state().activeView != kMainWindowOnly) return;
    if (MainWindow* main = window.program().mainWindow()) main->Close();
}

// The main window owns the dialog whichever window got the command; with no main window, the
// receiving window does.
void About(ViewWindow& window, int) {
    ViewWindow* owner = window.program().mainWindow();
    window.GetDesktop().OpenDialog(resources::AboutDialog(), owner != nullptr ? *owner : window);
}

// Refused while a second-level view is open, since that view stands on this one as its selector.
// activeView is reset before Close, so whatever Close sets off already finds the main window alone
// active.
void ExitFirstLevelView(ViewWindow& window, int) {
    if (SecondLevelViewOpen(window)) return;
    ViewWindow* parent = window.parentView();
    if (parent == nullptr) return;  // the main window has no Exit
    parent->EnableAboutAndHelp();
    window.state().activeView = kMainWindowOnly;
    window.Close();
}

// Counts through the ids, so each menu's commands must stay consecutive.
void EnableCursorMenus(platform::Menu& menu, bool enabled) {
    for (int n = cmGoBack100; n <= cmGoBack500; ++n) menu.EnableCommand(n, enabled);
    for (int n = cmGoForward100; n <= cmGoForward500; ++n) menu.EnableCommand(n, enabled);
}

// A selector's own help item is grey while its second-level view is open, as are the Go Back and
// Go Forward menus.
void ExitSecondLevelView(ViewWindow& window, int) {
    ViewWindow* selector = window.parentView();
    if (!SecondLevelViewOpen(window) || selector == nullptr) return;
    // Read before activeView changes, because OpenRow looks the row up by activeView. Leaving
    // kTrendGraph gives kTrendGraphSelector here.
    const ViewCode selectorCode = OpenRow(window)->parent;
    platform::Menu* menu = selector->GetMenu();
    if (menu != nullptr) {
        EnableCursorMenus(*menu, true);
        if (const ViewRow* selectorRow = FindRow(window.program().views(), selectorCode)) {
            menu->EnableCommand(selectorRow->help, true);
        }
    }
    window.state().activeView = selectorCode;
    window.Close();
}

void OpenSecondLevelView(ViewWindow& window, int command) {
    const ViewRow* selector = OpenRow(window);
    if (selector == nullptr || selector->level == ViewLevel::Second) return;
    platform::Menu* menu = window.GetMenu();
    for (const ViewRow& row : window.program().views()) {
        // The parent test picks the view: the second-level rows share an opener, so the command
        // alone would match all of them. If the open view is nobody's parent, such as kPatterns,
        // nothing opens.
        if (row.level != ViewLevel::Second || row.parent != selector->code || row.opener != command) continue;
        if (menu != nullptr) {
            menu->EnableCommand(selector->help, false);
            EnableCursorMenus(*menu, false);
        }
        window.program().OpenView(row.code, window);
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
    // Wraps at the low end: with a pool of 49, 3 becomes 2 and 1 becomes 49. NumberUp wraps the
    // other way, 49 to 1.
    n = n > 1 ? static_cast<std::int16_t>(n - 1) : static_cast<std::int16_t>(window.program().game().pool);
    NotifyNumberOrPeriodChanged(window);
}

void NumberUp(ViewWindow& window, int) {
    std::int16_t& n = window.state().testedNumber;
    n = n < window.program().game().pool ? static_cast<std::int16_t>(n + 1) : std::int16_t{1};
    NotifyNumberOrPeriodChanged(window);
}

void NumberToTest(ViewWindow& window, int command) {
    // The command range covers the largest pool, so a number beyond this game's pool is ignored.
    // With a pool of 49, cmFirstNumber + 6 selects 7, while cmFirstNumber + 49 would be 50 and
    // changes nothing.
    if (command - cmFirstNumber + 1 > window.program().game().pool) return;
    window.state().testedNumber = static_cast<std::int16_t>(command - cmFirstNumber + 1);
    NotifyNumberOrPeriodChanged(window);
}

void PeriodButton(ViewWindow& window, int command) {
    // Periods count from 1: cmFourYears gives 1 and cmFourYears + 2 gives 3. TimePeriod numbers
    // its menu items the same way from cmPastFourYears, so button and item set the same field.
    window.state().selectedPeriod = static_cast<std::int16_t>(command - cmFourYears + 1);
    window.InvalidateView();
}

void TimePeriod(ViewWindow& window, int command) {
    window.state().selectedPeriod = static_cast<std::int16_t>(command - cmPastFourYears + 1);
    NotifyNumberOrPeriodChanged(window);
}

void Help(ViewWindow& window, int command) {
    // A command without a help dialog gives null and opens nothing.
    if (const platform::DialogTemplate* dialog = resources::HelpDialog(command)) {
        window.GetDesktop().OpenDialog(*dialog, window);
    }
}

void DrawPanel(ViewWindow& window, int command) {
    window.DrawPanel(command);
}

}  // namespace

CommandTable BuildCommandTable(ViewTable views) {
    CommandTable table;
    // emplace keeps the handler already stored for an id. Rows may therefore repeat an id, as when
    // help equals mainHelp, and since the rows go in first, a row's handler wins over a shared
    // command with the same id.
    const auto add = [&table](int first, int last, ViewWindow::Handler handler) {
        for (int command = first; command <= last; ++command) table.emplace(command, handler);
    };
    for (const ViewRow& row : views) {
        if (row.level == ViewLevel::First) add(row.opener, row.opener, OpenFirstLevelView);
        if (row.level == ViewLevel::Second) add(row.opener, row.opener, OpenSecondLevelView);
        if (row.help != 0) add(row.help, row.help, Help);
        if (row.mainHelp != 0) add(row.mainHelp, row.mainHelp, Help);
    }
    add(cmExitProgram, cmExitProgram, ExitProgram);
    add(cmAbout, cmAbout, About);
    add(cmImportHelp, cmImportHelp, Help);
    add(cmExit, cmExit, ExitFirstLevelView);
    add(cmExitSecondLevel, cmExitSecondLevel, ExitSecondLevelView);
    add(cmNumberDown, cmNumberDown, NumberDown);
    add(cmNumberUp, cmNumberUp, NumberUp);
    add(cmFirstNumber, cmLastPoolNumber, NumberToTest);
    add(cmFourYears, cmThreeMonths, PeriodButton);
    add(cmPastFourYears, cmSinceFirstDraw, TimePeriod);
    add(cmDrawSelectorPanel, cmDrawEntryStatus, DrawPanel);
    return table;
}

}  // namespace shell
