/*
 * Opens each view of the program by pressing its main button and checks the windows, menus and
 * state before and after, using a fresh ScriptedProgram for each case. Script lines do the
 * pressing, while commands that should be ignored are sent directly and followed by RunUntilIdle,
 * so that queued effects have run before the checks. The first table covers the ten views above
 * the main window; the second goes one level deeper, from a selector to the window it opens. Each
 * path is also unwound, because closing a window must give back the state and menus of the one
 * below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using sortilex_test::ScriptedProgram;

struct ViewCase {
    int button;
    int activeView;
    const char* caption;
    std::vector<int> buttonIds;  // in the order they are made
    const char* menuName;
    int helpCommand;
};

class MainButtonTest : public testing::TestWithParam<ViewCase> {};

// The vector keeps the order of Buttons(), so comparing it with a case's buttonIds also fails when
// the right buttons come in another order.
std::vector<int> ButtonIds(const platform::Window& window) {
    std::vector<int> ids;
    for (const auto& b : window.Buttons()) ids.push_back(b->Id());
    return ids;
}

TEST_P(MainButtonTest, OpensItsViewOverTheMainWindowAndGreysAboutAndHelp) {
    const ViewCase& c = GetParam();
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press " + std::to_string(c.button)), "");
    EXPECT_EQ(p.state().activeView, c.activeView);
    EXPECT_EQ(p.Do("windows"), std::string("\"Sortilex\" 0 0 640 480\n\"") + c.caption + "\" 0 0 640 480\n");
    platform::Window* view = p.desktop().TopWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Parent(), &p.mainWindow());
    EXPECT_EQ(ButtonIds(*view), c.buttonIds);
    ASSERT_NE(view->GetMenu(), nullptr);
    EXPECT_TRUE(view->GetMenu()->IsEnabled(c.helpCommand));
    EXPECT_FALSE(view->Style().systemMenu);
    EXPECT_FALSE(view->Style().minimizeBox);

    // This reference is used again after the view has closed; that works because the menu belongs
    // to the main window, which stays open throughout.
    const platform::Menu& mainMenu = *p.mainWindow().GetMenu();
    EXPECT_FALSE(mainMenu.IsEnabled(resources::cmAbout));
    for (int help = 109; help <= 118; ++help) EXPECT_FALSE(mainMenu.IsEnabled(help)) << help;

    // While the view is open the main buttons and "Exit Program" do nothing.
    p.desktop().SendCommand(p.mainWindow(), 1000 + (c.button == 1000 ? 1 : 0));
    p.desktop().SendCommand(p.mainWindow(), resources::cmExitProgram);
    p.desktop().RunUntilIdle();
    // The first command sent belongs to another view, 1001 when the case is 1000 and 1000
    // otherwise. Had it been obeyed, activeView would differ here, or a third window would be
    // counted below.
    EXPECT_EQ(p.state().activeView, c.activeView);
    EXPECT_EQ(p.desktop().Windows().size(), 2u);
    EXPECT_FALSE(p.Ended());

    // Every row of kViews lists button 1013, and pressing it must close the view, leaving
    // activeView at 0 and the main window alone.
    ASSERT_EQ(p.Do("press 1013"), "");
    EXPECT_EQ(p.state().activeView, 0);
    EXPECT_EQ(p.Do("windows"), "\"Sortilex\" 0 0 640 480\n");
    EXPECT_TRUE(mainMenu.IsEnabled(resources::cmAbout));
    for (int help = 109; help <= 118; ++help) EXPECT_TRUE(mainMenu.IsEnabled(help)) << help;
}

const ViewCase kViews[] = {
    {1000, 1, "Frequency Analyzer", {717, 718, 719, 720, 721, 1013}, "menu1", 109},
    {1001, 2, "Regression Analyzer", {1015, 1016, 1013}, "menu2", 110},
    {1002, 3, "Conjunction Analyzer", {717, 718, 719, 720, 721, 1013}, "menu3", 111},
    {1003, 4, "'OVERDUE' Chart", {1013}, "menu4", 112},
    {1004, 5, "Frequency Chart - Select Date", {1020, 1013, 1021, 1023, 1025, 1022, 1024, 1026}, "menu5", 1131},
    {1005, 6, "Patterns", {1013}, "menu6", 114},
    {1006, 7, "Enter New or Change Old Data - Select Date", {1020, 1013, 1021, 1023, 1022, 1024, 1026}, "menu7",
     1151},
    {1007, 8, "Archives - Trend Graph Select Date", {1020, 1013, 1021, 1023, 1025, 1022, 1024, 1026}, "menu8", 1161},
    {1008, 9, "Skipping Habit Table", {1015, 1016, 1013}, "menu9", 117},
    {1009, 10, "Random Numbers Generator", {1019, 1013}, "menu0", 118},
};
// The names become Button1000 to Button1009; GoogleTest needs them unique, so a second row for the
// same button would need another naming rule.
INSTANTIATE_TEST_SUITE_P(EveryMainButton, MainButtonTest, testing::ValuesIn(kViews),
                         [](const auto& paramInfo) { return "Button" + std::to_string(paramInfo.param.button); });

TEST(ExitProgramTest, EndsTheProgramOnlyWithNoViewOpen) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1000"), "");
    p.desktop().SendCommand(p.mainWindow(), resources::cmExitProgram);
    p.desktop().RunUntilIdle();
    EXPECT_FALSE(p.Ended());
    // Both lines run in one script: 1013 closes the view first, and only then may 1010 end the
    // program.
    ASSERT_EQ(p.Do("press 1013\npress 1010"), "");
    EXPECT_TRUE(p.Ended());
    EXPECT_TRUE(p.desktop().QuitRequested());
}

struct SecondLevelCase {
    int mainButton;
    int selectorCode;
    int secondLevelCode;
    const char* caption;
    int selectorHelp;
    bool greysCursorMenus;
};

class SecondLevelTest : public testing::TestWithParam<SecondLevelCase> {};

TEST_P(SecondLevelTest, OpenerGreysTheSelectorMenuAndExitEnablesItAgain) {
    const SecondLevelCase& c = GetParam();
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press " + std::to_string(c.mainButton)), "");
    // This pointer and the menu reference taken from it are valid only while the selector is open,
    // so they are last used before 1013 is pressed at the end.
    platform::Window* selector = p.desktop().TopWindow();
    ASSERT_EQ(p.Do("press 1020"), "");
    EXPECT_EQ(p.state().activeView, c.secondLevelCode);
    EXPECT_EQ(p.desktop().TopWindow()->Caption(), c.caption);
    EXPECT_EQ(p.desktop().TopWindow()->Parent(), selector);
    const platform::Menu& menu = *selector->GetMenu();
    EXPECT_FALSE(menu.IsEnabled(c.selectorHelp));
    // The flag is part of the loop condition, so when it is false nothing is checked about these
    // entries. Otherwise the loop covers 301 to 304 and, through n + 100, 401 to 404.
    for (int n = 301; n <= 304 && c.greysCursorMenus; ++n) {
        EXPECT_FALSE(menu.IsEnabled(n)) << n;
        EXPECT_FALSE(menu.IsEnabled(n + 100)) << n + 100;
    }

    // The selector's Exit, opener and cursor commands mean nothing while the second level is open.
    const std::int16_t cursor = p.state().cursorDraw;
    for (int command : {resources::cmExit, resources::cmOpenSecondLevel, resources::cmOneDrawBack, resources::cmLastEnteredDraw}) {
        // The commands go straight to the covered window's handler. The cast is unchecked, so
        // every selector in the table must really be a ViewWindow.
        static_cast<shell::ViewWindow*>(selector)->HandleCommand(command);
    }
    p.desktop().RunUntilIdle();
    EXPECT_EQ(p.state().activeView, c.secondLevelCode);
    EXPECT_EQ(p.state().cursorDraw, cursor);
    // The three are the main window, the selector and the second level; a selector that obeyed its
    // Exit would lower the count.
    EXPECT_EQ(p.desktop().Windows().size(), 3u);

    // Closing the second level must step back to the selector's own code, not to 0; only the later
    // 1013 returns to the main window.
    ASSERT_EQ(p.Do("press 1017"), "");
    EXPECT_EQ(p.state().activeView, c.selectorCode);
    EXPECT_EQ(p.desktop().TopWindow(), selector);
    EXPECT_TRUE(menu.IsEnabled(c.selectorHelp));
    for (int n = 301; n <= 304 && c.greysCursorMenus; ++n) {
        EXPECT_TRUE(menu.IsEnabled(n)) << n;
        EXPECT_TRUE(menu.IsEnabled(n + 100)) << n + 100;
    }
    ASSERT_EQ(p.Do("press 1013"), "");
    EXPECT_EQ(p.state().activeView, 0);
    EXPECT_TRUE(p.mainWindow().GetMenu()->IsEnabled(resources::cmAbout));
}

// The first two numbers of a row must agree with button and activeView in kViews, as 1004 and 5 do
// in both tables.
const SecondLevelCase kSecondLevel[] = {
    {1004, 5, 11, "Frequency Chart", 1131, true},
    {1007, 8, 12, "Trend Graph", 1161, true},
    {1006, 7, 13, "Enter New Data", 1151, false},
};
INSTANTIATE_TEST_SUITE_P(EverySelector, SecondLevelTest, testing::ValuesIn(kSecondLevel),
                         [](const auto& paramInfo) { return "Selector" + std::to_string(paramInfo.param.selectorCode); });

}  // namespace
