/*
 * Drives the program with script commands and compares the text they print, and the state they
 * leave, with exact expected values. Most tests build a ScriptedProgram, whose Do returns the
 * printed output and whose accessors reach the window, desktop and state behind it. The tests of
 * errors and of the end of a script call app::RunScript on a Session instead, because they need
 * its exit code and its separate error stream. Each test starts a program of its own, but within a
 * test the commands build on one another: a view has to be opened with press before its own
 * buttons and menu can be used.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "platform/Bitmap.h"
#include "tests/support/ReadPng.h"
#include "platform/Desktop.h"
#include "script/Automation.h"
#include "session/Session.h"
#include "archive/GameShelf.h"
#include "tests/analyses/SmallGames.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using sortilex_test::FirstLine;
using sortilex_test::ScriptedProgram;

TEST(StartupTest, StateAfterTheMainWindowIsBuilt) {
    ScriptedProgram p;
    const std::string line = p.Do("state");
    const std::regex format(
        "activeView=0 testedNumber=1 selectedPeriod=0 cursorDraw=0 cursorLimit=0 entryRow=0 entryDrawTotal=0 "
        "drawTotal=453 archiveDrawCount=453 randomSet=(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)\n");
    // The match holds iterators into line, which therefore has to be a named string that outlives
    // it.
    std::smatch numbers;
    ASSERT_TRUE(std::regex_match(line, numbers, format)) << line;
    std::set<int> distinct;
    // Group 0 is the whole match, so the six captured numbers are groups 1 to 6.
    for (std::size_t i = 1; i <= 6; ++i) {
        const int n = std::stoi(numbers[i].str());
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 49);
        distinct.insert(n);
    }
    // The set drops duplicates, so a size below 6 means a number was drawn twice.
    EXPECT_EQ(distinct.size(), 6u);
    // Rows count from 0, so the last of the 453 draws is archive row 452. It is also four-year row
    // 208, which lies 244 rows earlier in that numbering; row 209 is past the last draw and reads
    // as six zeros.
    EXPECT_EQ(p.program().archive().FourYearRow(209), (archive::Draw{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.program().archive().FourYearRow(208), p.program().archive().ArchiveRow(452));
}

// On another game, state gives the draws that game holds and ends with its id; back on the 6/49
// game the line is the 6/49 archive's again, without an id.
TEST(StartupTest, StateCountsTheDrawsOfTheGameShown) {
    const archive::Game sixOf20 = analyses::testing::SixOf20TwiceAWeek();
    // The built-in games are copied so that one more can be added beside them; the test later goes
    // back to one of them.
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    games.push_back(sixOf20);
    app::Session::Start start = app::Session::Start::WithClock(generator::TimeOfDay{12, 34, 56, 78});
    // The 60 draws given here under the game's id are where drawTotal=60 comes from further down.
    start.games = archive::GameShelf(games, {{sixOf20.id, analyses::testing::RoundDraws(sixOf20, 60)}});
    ScriptedProgram p(start);
    // regex_match has to cover the entire text, so this pattern also fails if a " game=..." part
    // follows the six numbers.
    const std::string classic =
        "activeView=0 testedNumber=1 selectedPeriod=0 cursorDraw=0 cursorLimit=0 entryRow=0 entryDrawTotal=0 "
        "drawTotal=453 archiveDrawCount=453 randomSet=\\d+,\\d+,\\d+,\\d+,\\d+,\\d+\n";
    const std::string before = p.Do("state");
    EXPECT_TRUE(std::regex_match(before, std::regex(classic))) << before;
    const std::string shown = p.Do("game six-of-20\nstate");
    const std::regex onSixOf20(
        "activeView=0 testedNumber=1 selectedPeriod=0 cursorDraw=0 cursorLimit=0 entryRow=0 entryDrawTotal=0 "
        "drawTotal=60 archiveDrawCount=60 randomSet=[0-9,]+ game=six-of-20\n");
    EXPECT_TRUE(std::regex_match(shown, onSixOf20)) << shown;
    const std::string back = p.Do("game florida-lotto-6-49\nstate");
    EXPECT_TRUE(std::regex_match(back, std::regex(classic))) << back;
}

TEST(StartupTest, OneWindowWithTheElevenButtonsInAV) {
    ScriptedProgram p;
    EXPECT_EQ(p.Do("windows"), "\"Sortilex\" 0 0 640 480\n");
    // Each line is id, x, y, width, height and caption. The order is part of the expectation and
    // is not that of the ids: 1008 comes before 1007, and 1007 before 1006.
    EXPECT_EQ(p.Do("buttons"),
              "1000 10 260 229 35 \"Frequency Analyses\"\n"
              "1001 30 295 229 35 \"Regression Analyses\"\n"
              "1002 50 330 229 35 \"Conjunction Analyses\"\n"
              "1003 70 365 229 35 \"'OVERDUE' Chart\"\n"
              "1004 90 400 229 35 \"Frequency Chart\"\n"
              "1005 399 260 229 35 \"Patterns\"\n"
              "1008 379 295 229 35 \"Skipping Habit Table\"\n"
              "1007 359 330 229 35 \"Archives and Trend Analyses\"\n"
              "1006 339 365 229 35 \"Enter New or Change Old Data\"\n"
              "1009 319 400 229 35 \"Random Generator\"\n"
              "1010 259 260 120 70 \"Exit Program\"\n");
    EXPECT_TRUE(p.mainWindow().Style().systemMenu);
    EXPECT_TRUE(p.mainWindow().Style().minimizeBox);
}

TEST(StartupTest, MainWindowPaintCopiesThePictureOnly) {
    ScriptedProgram p;
    // Leaving a view uncovers the main window, which repaints.
    ASSERT_EQ(p.Do("press 1009"), "");
    // Tracing starts once the view is open, so the output holds what leaving it paints and nothing
    // from opening it.
    const std::string trace = p.Do("trace on\npress 1013\ntrace off");
    EXPECT_NE(trace.find("paint \"Sortilex\"\nblit 182 45 273 174\n"), std::string::npos) << trace;
    // The picture covers x 182..454, y 45..218 of the client area; around it is light grey.
    const platform::Rect client = p.mainWindow().ClientScreenRect();
    // Screen() is the whole screen, so client coordinates need the client area's left and top
    // added to them.
    const platform::Bitmap& screen = p.desktop().Screen();
    // The four points lie one pixel outside each edge of the picture: 181 is 182 - 1, 455 is 454 +
    // 1, and likewise 44 and 219 for the top and bottom.
    EXPECT_EQ(screen.Pixel(client.left + 181, client.top + 100), platform::kLightGrey);
    EXPECT_EQ(screen.Pixel(client.left + 455, client.top + 100), platform::kLightGrey);
    EXPECT_EQ(screen.Pixel(client.left + 300, client.top + 44), platform::kLightGrey);
    EXPECT_EQ(screen.Pixel(client.left + 300, client.top + 219), platform::kLightGrey);
}

TEST(AutomationTest, MainMenuItemsInOrder) {
    ScriptedProgram p;
    EXPECT_EQ(p.Do("menu-items"),
              "popup \"About\"\n12 enabled \"About Sortilex\"\n1201 enabled \"Evidence...\"\n"
              "1401 enabled \"Import Draws...\"\n1402 enabled \"Update from the Lottery...\"\nend\n"
              "popup \"Help\"\n"
              "109 enabled \"Frequency Analyzer Help\"\n110 enabled \"Regression Analyzer Help\"\n"
              "111 enabled \"Conjunction Analyzer Help\"\n112 enabled \"'OVERDUE' Chart Help\"\n"
              "113 enabled \"Frequency Chart Help\"\n114 enabled \"'Patterns' Help\"\n"
              "117 enabled \"Skipping Habit Table Help\"\n116 enabled \"Archives and Trend Graph Help\"\n"
              "115 enabled \"Enter New or Change Old Data Help\"\n118 enabled \"Random Generator Help\"\n"
              "1403 enabled \"Importing Draws and Keys Help\"\nend\n");
}

TEST(AutomationTest, NumberToTestSubPopupsInTheRegressionMenu) {
    ScriptedProgram p;
    const std::string items = p.Do("press 1001\nmenu-items");
    // Cutting at the first "607" leaves the two popup headings and items 601 to 606 to compare.
    EXPECT_EQ(items.substr(0, items.find("607")),
              "popup \"Number to Test\"\npopup \"   1    2    3    4    5    6    7\"\n601 enabled \"1\"\n"
              "602 enabled \"2\"\n603 enabled \"3\"\n604 enabled \"4\"\n605 enabled \"5\"\n606 enabled \"6\"\n");
    EXPECT_NE(items.find("end\npopup \"   8    9  10  11  12  13  14\"\n608 enabled \"  8\"\n609 enabled \"  9\"\n"
                         "610 enabled \"10\"\n"),
              std::string::npos);
    EXPECT_NE(items.find("popup \" 43  44  45  46  47  48  49\"\n643 enabled \"43\"\n"), std::string::npos);
    // Two ends follow item 649: the first closes the popup of 43 to 49, the second closes "Number
    // to Test" around it.
    EXPECT_NE(items.find("649 enabled \"49\"\nend\nend\npopup \"Help\"\n110 enabled \"Regression Analyzer Help\"\nend\n"),
              std::string::npos);
}

TEST(AutomationTest, SelectorMenuGreysWhileTheChartIsOpen) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1004\npress 1020\npress 1017"), "");
    const std::string items = p.Do("menu-items");
    EXPECT_EQ(FirstLine(items), "popup \"Go Back\"");
    // Both popups begin with "100 Draws"; the ids 301 and 401 tell them apart, so the text
    // searched for runs across the end of the first into the second.
    EXPECT_NE(items.find("301 enabled \"100 Draws\"\n302 enabled \"200 Draws\"\n303 enabled \"300 Draws\"\n"
                         "304 enabled \"500 Draws\"\nend\npopup \"Go Forward\"\n401 enabled \"100 Draws\"\n"),
              std::string::npos);
    EXPECT_NE(items.find("1131 enabled \"Frequency Chart - Select Date Help\""), std::string::npos);
}

TEST(AutomationTest, KeysMoveTheFocusAndPressButtons) {
    ScriptedProgram p;
    // A click on "Number DN" presses it and gives it the focus; Tab moves on to "Number UP".
    ASSERT_EQ(p.Do("press 1001\nclick 100 410"), "");
    // The tested number starts at 1, so one step down wraps round to 49. The step up below wraps
    // back to 1, and the last step down gives 49 again.
    ASSERT_EQ(p.state().testedNumber, 49);
    ASSERT_EQ(p.Do("key Tab\nkey space"), "");
    EXPECT_EQ(p.state().testedNumber, 1);
    ASSERT_EQ(p.Do("key Shift+Tab\nkey Return"), "");
    EXPECT_EQ(p.state().testedNumber, 49);
}

TEST(AutomationTest, KeyboardReachesTheMenuAndAltF4ClosesTheProgram) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("key F10\nkey Down\nkey Return"), "");
    ASSERT_TRUE(p.desktop().HasDialog());
    EXPECT_EQ(p.desktop().ActiveDialog()->caption, "About ");
    ASSERT_EQ(p.Do("key Escape"), "");
    EXPECT_FALSE(p.desktop().HasDialog());
    ASSERT_EQ(p.Do("key Alt+F4"), "");
    EXPECT_TRUE(p.Ended());
    // Run is used here because it hands back the error that a command gives once the program has
    // ended.
    EXPECT_EQ(p.Run("state").error, "the program has ended");
}

TEST(AutomationTest, ClickOnAButtonPressesIt) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("click 300 300"), "");  // "Exit Program" covers x 259..378, y 260..329
    EXPECT_TRUE(p.Ended());
}

// menu walks the menu with its keys between two paints: the popups are never drawn, so nothing
// under them is repainted (and the dialog that opens is never traced).
TEST(AutomationTest, AMenuItemChosenRepaintsNothingUnderItsPopups) {
    ScriptedProgram p;
    EXPECT_EQ(p.Do("trace on\nmenu 12"), "");
    ASSERT_TRUE(p.desktop().HasDialog());
    // Tracing is still on from the first call, so closing the dialog is what prints the main
    // window's paint.
    EXPECT_EQ(FirstLine(p.Do("ok")), "paint \"Sortilex\"");
}

TEST(AutomationTest, PressAndMenuCloseAMenuLeftOpenFirst) {
    ScriptedProgram p;
    // A negative y lies above the client area, where the menu bar is.
    ASSERT_EQ(p.Do("click 20 -10"), "");  // "About" opens
    EXPECT_EQ(FirstLine(p.Do("menu 109\ndialog")), "\"Frequency Analyses Help\"");
    ASSERT_EQ(p.Do("ok\nclick 20 -10\npress 1010"), "");  // Exit Program
    EXPECT_TRUE(p.Ended());
}

TEST(AutomationTest, ScreenshotWritesTheWholeScreen) {
    ScriptedProgram p;
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "sortilex-shot.png";
    ASSERT_EQ(p.Do("screenshot " + file.string()), "");
    const platform::Bitmap shot = platform::ReadPng(file.string());
    EXPECT_EQ(shot, p.desktop().Screen());
    std::filesystem::remove(file);
}

TEST(AutomationTest, TraceOffStopsPrinting) {
    ScriptedProgram p;
    // The view is left only after tracing has stopped, so the repaint this causes must print
    // nothing.
    EXPECT_EQ(p.Do("press 1009\ntrace on\ntrace off\npress 1013"), "");
}

// One failing script. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; line counts from 1 and includes blank and comment lines.
struct ErrorCase {
    const char* name;
    const char* script;
    int line;
};

class ScriptErrorTest : public testing::TestWithParam<ErrorCase> {};

// Checks the exit code 2, the line number in the message and that the message is a single line.
// The session is built directly so that output and errors arrive in separate streams.
TEST_P(ScriptErrorTest, NamesTheLineAndEndsWithTwo) {
    const ErrorCase& c = GetParam();
    app::Session session;
    std::istringstream script(c.script);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunScript(session, script, out, err), 2);
    const std::string prefix = "error: line " + std::to_string(c.line) + ": ";
    const std::string message = err.str();
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    // Nothing after the failing line runs.
    EXPECT_EQ(out.str().find("activeView=1"), std::string::npos);
}

const ErrorCase kErrors[] = {
    {"UnknownCommand", "state\njump 1\npress 1000\nstate", 2},
    {"PressWithoutButton", "# no such button\n\npress 1013\npress 1000\nstate", 3},
    {"PressNotANumber", "press ten", 1},
    {"PressTrailingGarbage", "press 1000x", 1},
    {"MenuWithoutItem", "menu 613", 1},
    {"MenuGrey", "press 1000\nmenu 12", 2},
    {"MenuWhileDialogOpen", "menu 12\nmenu 109", 2},
    {"OkWithoutDialog", "ok", 1},
    {"DialogWithoutDialog", "dialog", 1},
    {"UnknownKey", "key Home", 1},
    {"ClickMissingArgument", "click 10", 1},
    {"ClickOffScreen", "click 5000 10", 1},
    {"StateWithArgument", "state now", 1},
    {"TraceBadArgument", "trace maybe", 1},
    {"ClockMalformed", "clock 25:00:00.00", 1},
    {"ClockShort", "clock 12:00", 1},
    {"ScreenshotWithoutFile", "screenshot", 1},
    {"ScreenshotUnwritable", "screenshot /nonexistent-folder/shot.png", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrorTest,
                         testing::ValuesIn(kErrors),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Running out of commands counts as a normal end: the main window is closed even though a view is
// still open, and the result is 0.
TEST(ScriptEndTest, EndOfScriptClosesTheMainWindowWithZero) {
    app::Session session;
    platform::Desktop& desktop = session.desktop();
    shell::Program& program = session.program();
    std::istringstream script("# open a view and leave it open\npress 1002\n\nstate\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunScript(session, script, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // "activeView=3 " is 13 characters long; the space at its end keeps a longer number such as 31
    // from matching.
    EXPECT_EQ(out.str().substr(0, 13), "activeView=3 ");
    EXPECT_TRUE(desktop.QuitRequested());
    EXPECT_EQ(program.mainWindow(), nullptr);
}

// The second line is not a command and would give 2 and a message if it ran, so 0 and an empty
// error stream show that quit stopped the reading.
TEST(ScriptEndTest, QuitEndsTheRunAndIgnoresTheRest) {
    app::Session session;
    platform::Desktop& desktop = session.desktop();
    std::istringstream script("quit\nnonsense that never runs\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunScript(session, script, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(desktop.QuitRequested());
}

}  // namespace
