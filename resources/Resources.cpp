/*
 * Builds the windows' menu bars out of fixed captions and command ids. LoadMenu picks the popups
 * for a MenuId and appends them to an empty bar through small helpers; the main window's bar comes
 * from MainMenu instead, reached through LoadMenu without games or through MainWindowMenu with a
 * list of them. Popups are added from left to right, so the order of the calls is the layout of
 * the bar. Every call makes a new tree that the caller owns, and nothing is cached or shared
 * between calls.
 */
#include "resources/Resources.h"

#include <algorithm>
#include <string>

#include "resources/CommandIds.h"

namespace resources {

namespace {

using platform::Menu;

// The texts come in as bare pointers, so a string behind one must stay alive until Popup returns.
std::unique_ptr<Menu> Popup(std::initializer_list<std::pair<const char*, int>> items) {
    auto popup = std::make_unique<Menu>();
    for (const auto& [text, command] : items) popup->AddItem(text, command);
    return popup;
}

// Passes the same last argument to AddPopup as MainMenu does for its own Help popup, so a change
// to one belongs in the other too.
Menu& AddHelp(Menu& bar, const char* text, int command) {
    return bar.AddPopup("Help", Popup({{text, command}}), true);
}

// One sub-popup per seven numbers of 1..pool. A one-digit number in a row of two-digit ones gets
// two blanks before it, as a row caption does, so that the columns line up.
Menu& AddNumberToTest(Menu& bar, int pool) {
    // padded(7, true) gives two blanks and 7, padded(7, false) just 7, and padded(12, true) just
    // 12.
    const auto padded = [](int n, bool wide) { return (n < 10 && wide ? "  " : "") + std::to_string(n); };
    auto numbers = std::make_unique<Menu>();
    // A pool of 49 gives seven rows, 1..7 up to 43..49; a pool of 45 ends with the short row
    // 43..45. A pool below 1 leaves the popup without rows.
    for (int first = 1; first <= pool; first += 7) {
        const int last = std::min(first + 6, pool);
        // The row's last number decides for the whole row: 8..14 is wide, so 8 and 9 are padded,
        // while 1..7 is not.
        const bool wide = last >= 10;
        std::string caption;
        auto sub = std::make_unique<Menu>();
        for (int n = first; n <= last; ++n) {
            // The caption is padded in every row, even 1..7, because the captions stand under each
            // other in the outer popup.
            caption += (n == first ? " " : "  ") + padded(n, true);
            sub->AddItem(padded(n, wide), NumberToTestCommand(n));
        }
        // The row is attached only after the inner loop, when its caption is complete; the move
        // leaves sub empty.
        numbers->AddPopup(caption, std::move(sub));
    }
    return bar.AddPopup("Number to Test", std::move(numbers));
}

// Both popups offer the same four distances under separate commands, so the command alone tells
// the direction.
Menu& AddGoBackAndForward(Menu& bar) {
    bar.AddPopup("Go Back", Popup({{"100 Draws", cmGoBack100},
                                   {"200 Draws", cmGoBack200},
                                   {"300 Draws", cmGoBack300},
                                   {"500 Draws", cmGoBack500}}));
    return bar.AddPopup("Go Forward", Popup({{"100 Draws", cmGoForward100},
                                             {"200 Draws", cmGoForward200},
                                             {"300 Draws", cmGoForward300},
                                             {"500 Draws", cmGoForward500}}));
}

std::unique_ptr<Menu> MainMenu(std::span<const MenuEntry> gameItems) {
    auto bar = std::make_unique<Menu>();
    // The Evidence view, the import and the update open from here until the window has a menu of
    // its own for them.
    bar->AddPopup("About", Popup({{"About Sortilex", cmAbout},
                                  {"Evidence...", cmEvidence},
                                  {"Import Draws...", cmImportDraws},
                                  {"Update from the Lottery...", cmUpdateFromLottery}}));
    // Without games the popup is left out altogether, so the bar holds just About and Help.
    if (!gameItems.empty()) {
        auto games = std::make_unique<Menu>();
        for (const MenuEntry& entry : gameItems) {
            games->AddItem(entry.text, entry.command);
            // AddItem is given only text and command, so the two flags are set on the item just
            // appended, before the next one takes its place at the back.
            games->Items().back().enabled = entry.enabled;
            games->Items().back().checked = entry.checked;
        }
        bar->AddPopup("Game", std::move(games));
    }
    // The help items follow the buttons: the left arm top to bottom, then the right arm.
    bar->AddPopup("Help",
                  Popup({{"Frequency Analyzer Help", cmFrequencyAnalysesHelp},
                         {"Regression Analyzer Help", cmRegressionAnalysesHelp},
                         {"Conjunction Analyzer Help", cmConjunctionAnalysesHelp},
                         {"'OVERDUE' Chart Help", cmOverdueChartHelp},
                         {"Frequency Chart Help", cmFrequencyChartOverviewHelp},
                         {"'Patterns' Help", cmPatternsHelp},
                         {"Skipping Habit Table Help", cmSkippingHabitHelp},
                         {"Archives and Trend Graph Help", cmTrendGraphOverviewHelp},
                         {"Enter New or Change Old Data Help", cmDataEntryOverviewHelp},
                         {"Random Generator Help", cmRandomGeneratorHelp},
                         {"Importing Draws and Keys Help", cmImportHelp}}),
                  true);
    return bar;
}

}  // namespace

std::unique_ptr<Menu> MainWindowMenu(std::span<const MenuEntry> gameItems) { return MainMenu(gameItems); }

// Only the menus with Number to Test read pool, and only SkippingHabit reads sinceFirstDraw; the
// other cases ignore both.
std::unique_ptr<Menu> LoadMenu(MenuId id, int pool, const std::string& sinceFirstDraw) {
    auto bar = std::make_unique<Menu>();
    switch (id) {
    case MenuId::Main:
        // Returns a bar of its own; the empty one made above is dropped.
        return MainMenu({});
    case MenuId::FrequencyAnalyzer:
        AddHelp(*bar, "Frequency Analyzer Help", cmFrequencyAnalysesHelp);
        break;
    case MenuId::RegressionAnalyzer:
        AddNumberToTest(*bar, pool);
        AddHelp(*bar, "Regression Analyzer Help", cmRegressionAnalysesHelp);
        break;
    case MenuId::ConjunctionAnalyzer:
        AddHelp(*bar, "Conjunction Analyzer Help", cmConjunctionAnalysesHelp);
        break;
    case MenuId::OverdueChart:
        AddHelp(*bar, "'OVERDUE' Chart Help", cmOverdueChartHelp);
        break;
    case MenuId::FrequencyChartSelector:
        AddGoBackAndForward(*bar);
        AddHelp(*bar, "Frequency Chart - Select Date Help", cmFrequencyChartSelectHelp);
        break;
    case MenuId::Patterns:
        AddHelp(*bar, "Patterns Help", cmPatternsHelp);
        break;
    case MenuId::DataEntrySelector:
        AddHelp(*bar, "Entering New or Changing Old Data Help", cmDataEntrySelectHelp);
        break;
    case MenuId::TrendGraphSelector:
        AddGoBackAndForward(*bar);
        AddHelp(*bar, "Archives and Trend Graph - Select Date Help", cmTrendGraphSelectHelp);
        break;
    case MenuId::SkippingHabit:
        AddNumberToTest(*bar, pool);
        // The pointer from c_str() stays valid here because the caller's string outlives this
        // call.
        bar->AddPopup("Time Period", Popup({{"Past 4 Years", cmPastFourYears},
                                            {"Past 2 Years", cmPastTwoYears},
                                            {"Past Year", cmPastYear},
                                            {"Past 6 Months", cmPastSixMonths},
                                            {"Past 3 Months", cmPastThreeMonths},
                                            {sinceFirstDraw.c_str(), cmSinceFirstDraw}}));
        AddHelp(*bar, "Skipping Habit Table Help", cmSkippingHabitHelp);
        break;
    case MenuId::RandomGenerator:
        AddHelp(*bar, "Random Number Generator Help", cmRandomGeneratorHelp);
        break;
    case MenuId::FrequencyChart:
        AddHelp(*bar, "Frequency Chart Help", cmFrequencyChartHelp);
        break;
    case MenuId::TrendGraph:
        AddNumberToTest(*bar, pool);
        AddHelp(*bar, "Trend Graph Help", cmTrendGraphHelp);
        break;
    case MenuId::DataEntry:
        AddHelp(*bar, "Enter New or Change Old Data Help", cmDataEntryHelp);
        break;
    case MenuId::Evidence:
        bar->AddPopup("Table", Popup({{"Tests Against a Fair Draw", cmEvidenceTests},
                                      {"Numbers One by One", cmEvidenceNumbers},
                                      {"Backtest of the Ratings", cmEvidenceBacktest},
                                      {"Pairs of Numbers", cmEvidencePairs},
                                      {"Shape of the Draws", cmEvidenceShape},
                                      {"Check a Ticket", cmEvidenceTicket}}));
        AddHelp(*bar, "Evidence Help", cmEvidenceHelp);
        break;
    }
    // An id that matches no case also arrives here and yields an empty bar, not null.
    return bar;
}

}  // namespace resources
