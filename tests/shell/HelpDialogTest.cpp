/*
 * Drives the program with script lines and checks that the help dialogs and the About box show
 * their texts and leave the window below as it was. One table opens the help items from the main
 * window, the views and their second levels, and compares the state before and after. A second
 * table compares the screen and the trace of painting once the dialog has uncovered a view. A
 * script line that succeeds without output returns an empty string, which is how the steps are
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Desktop.h"
#include "resources/Resources.h"
#include "tests/support/CommandLine.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using sortilex_test::FirstLine;
using sortilex_test::ScriptedProgram;

// One help item and the way to the window whose menu holds it. The caption must match in full;
// firstText may be any whole line below it.
struct HelpCase {
    int viewButton;  // 0: the main window's own menu
    int secondLevel;  // also press 1020 in the selector
    int command;
    const char* caption;
    const char* firstText;
};

class HelpCommandTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpCommandTest, OpensItsDialogOverTheWindowThatReceivedItAndOkKeepsTheView) {
    const HelpCase& c = GetParam();
    ScriptedProgram p;
    if (c.viewButton != 0) {
        ASSERT_EQ(p.Do("press " + std::to_string(c.viewButton)), "");
    }
    if (c.secondLevel) {
        ASSERT_EQ(p.Do("press 1020"), "");
    }
    // Views without item 613 go on in the state they opened with.
    if (p.desktop().TopWindow()->GetMenu()->HasCommand(613)) {
        ASSERT_EQ(p.Do("menu 613"), "");  // a state of its own, to see that help keeps it
    }
    // Taken before the dialog opens, so that the same window can be looked for once it has closed.
    platform::Window* owner = p.desktop().TopWindow();
    const std::string before = p.Do("state");

    ASSERT_EQ(p.Do("menu " + std::to_string(c.command)), "");
    ASSERT_TRUE(p.desktop().HasDialog());
    const std::string shown = p.Do("dialog");
    EXPECT_EQ(FirstLine(shown), std::string("\"") + c.caption + "\"");
    // The line breaks and quotes around the text make it match a whole line, and the leading break
    // keeps the caption on the first line from matching.
    EXPECT_NE(shown.find(std::string("\n\"") + c.firstText + "\"\n"), std::string::npos) << shown;
    // Compared with the resource itself, so a control lost on the way to the desktop shows even
    // when the text looked for is there.
    EXPECT_EQ(p.desktop().ActiveDialog()->controls.size(), resources::HelpDialog(c.command)->controls.size());
    // Centred over the window that received the command.
    const platform::Rect dialog = p.desktop().DialogScreenRect();
    const platform::Rect under = owner->ScreenRect();
    // The sums are twice the centres, which avoids halves: a dialog from 100 to 301 over a window
    // from 0 to 400 gives 401 - 400 = 1. A difference of 2 is one pixel off centre.
    EXPECT_LE(std::abs((dialog.left + dialog.right) - (under.left + under.right)), 2);

    // While it is open the view gets no input.
    EXPECT_NE(p.Do("press 1013"), "");
    ASSERT_EQ(p.Do("ok"), "");
    EXPECT_FALSE(p.desktop().HasDialog());
    EXPECT_EQ(p.desktop().TopWindow(), owner);
    EXPECT_EQ(p.Do("state"), before);
}

// The views that open on a date selector have one help item for each level: 1004 answers to 1131
// at first and to 1132 after 1020 is pressed. The other views use the same command as the main
// window's menu.
const HelpCase kHelp[] = {
    {0, 0, 109, "Frequency Analyses Help", "Analyze how many Times Numbers were drawn during Indicated Period of Time."},
    {0, 0, 110, "Regression Analyses Help",
     "Analyze Frequency and Regression of Drawings during Indicated Period of Time."},
    {0, 0, 111, "Conjunction Analyses Help",
     "Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of Time."},
    {0, 0, 112, "'OVERDUE' Chart Analyses Help",
     "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there is a Tendency for "
     "the Frequencies to become 'Equal'."},
    {0, 0, 113, "Frequency Chart Help",
     "Analyze Number of Times Numbers were drawn from Saturday May 7, 1988 to Selected Date."},
    {0, 0, 114, "'PATTERNS' Analyses Help", "Analyze 'Patterns' composed from Past Four Year Draws."},
    {0, 0, 115, "Enter New or Change Old Data Help", "Entering Numbers of New Draw or Changing Number(s) of Old Data."},
    {0, 0, 116, "Archives and Trend Graph Help", "Analyze Frequency Trend Graph of Number Drawing from Selected Date."},
    {0, 0, 117, "Skipping Habit Table Help",
     "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time."},
    {0, 0, 118, "Random Number Generator Help", "Generate a Set of 6 Random Numbers."},
    {1000, 0, 109, "Frequency Analyses Help",
     "Analyze how many Times Numbers were drawn during Indicated Period of Time."},
    {1001, 0, 110, "Regression Analyses Help", "Each Color is attributed to a Particular Time-Period."},
    {1002, 0, 111, "Conjunction Analyses Help",
     "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on Graph for that "
     "Number."},
    {1003, 0, 112, "'OVERDUE' Chart Analyses Help",
     "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and 10 meaning very "
     "'COLD' Number, 'OVERDUE' for Drawing(?)."},
    {1004, 0, 1131, "Frequency Chart - Select Date Help", "To select Date:"},
    {1004, 1, 1132, "Frequency Chart Help",
     "Analyze Number of Times Numbers were drawn from Saturday May 7, 1988 to Selected Date."},
    {1005, 0, 114, "'PATTERNS' Analyses Help",
     "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest."},
    {1006, 0, 1151, "Enter New or Change Old Data - Select Date Help",
     "Enter New or Change Old Number(s) (up to 208 Draws Back)."},
    {1006, 1, 1152, "Enter New or Change Old Data Help", "Selected Number will be Inside a Red Rectangle."},
    {1007, 0, 1161, "Archives and Trend Graph - Select Date Help", "First select Start-Date for the Graph."},
    {1007, 1, 1162, "Trend Graph Help",
     "Graph shows Frequency Trend of Number Drawing between two Indicated Dates."},
    {1008, 0, 117, "Skipping Habit Table Help", "6. Since Saturday May 7, 1988"},
    {1009, 0, 118, "Random Number Generator Help",
     "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button."},
};
// The name needs the button, the level and the command to be unique, since 109 occurs both in the
// main menu and in view 1000. The row {1004, 1, 1132} becomes View1004SecondHelp1132.
INSTANTIATE_TEST_SUITE_P(EveryHelpItem, HelpCommandTest, testing::ValuesIn(kHelp), [](const auto& paramInfo) {
    return "View" + std::to_string(paramInfo.param.viewButton) + (paramInfo.param.secondLevel ? "Second" : "") + "Help" +
           std::to_string(paramInfo.param.command);
});

// A view, what gives it a state of its own once open, and its help item.
struct CoverCase {
    // Becomes part of the test's name, so it keeps to letters and digits.
    const char* name;
    const char* open;
    // Script lines run after opening; empty leaves the view as it opened and adds the comparison
    // with the opening trace.
    const char* setUp;
    int help;
};

class CoveringWithHelpTest : public testing::TestWithParam<CoverCase> {};

TEST_P(CoveringWithHelpTest, RepaintsTheSamePictureAndKeepsTheState) {
    const CoverCase& c = GetParam();
    ScriptedProgram p;
    // The trace is turned off before the set-up, so it holds just what opening the view painted.
    const std::string opening = p.Do(std::string("trace on\n") + c.open + "\ntrace off");
    ASSERT_EQ(p.Do(c.setUp), "");
    const platform::Bitmap before = p.desktop().Screen();
    const std::string state = p.Do("state");

    const std::string uncovered = p.Do("trace on\nmenu " + std::to_string(c.help) + "\nok\ntrace off");
    const std::string paint = FirstLine(uncovered);
    // The first line traced is already a paint, so neither opening the dialog nor closing it
    // returned an error text first, and the view was really painted again.
    EXPECT_EQ(paint.rfind("paint ", 0), 0u) << uncovered;
    EXPECT_TRUE(p.desktop().Screen() == before) << "the picture differs once the help dialog is closed";
    EXPECT_EQ(p.Do("state"), state);
    // Left as it opened, the view paints what it painted on opening.
    if (*c.setUp == '\0') {
        // Opening may trace other lines before this paint. From the paint on, both traces must
        // agree to their last line, so extra or missing drawing is found as well.
        const std::size_t painted = opening.find(paint + "\n");
        ASSERT_NE(painted, std::string::npos) << opening;
        EXPECT_EQ(uncovered, opening.substr(painted));
    }
}

// The Patterns and Skipping Habit rows change the view first, so for them the picture and the
// state are compared but not the opening trace.
const CoverCase kCovered[] = {
    {"FrequencyAnalyzer", "press 1000", "", 109},
    {"RegressionAnalyzer", "press 1001", "", 110},
    {"ConjunctionAnalyzer", "press 1002", "", 111},
    {"OverdueChart", "press 1003", "", 112},
    {"PatternsWithAClickedRowAndDraw", "press 1005", "click 300 100\nclick 300 367", 114},
    {"SkippingHabitOf15SinceTheFirstDraw", "press 1008", "menu 615\nmenu 106", 117},
    {"RandomGenerator", "press 1009", "", 118},
};
INSTANTIATE_TEST_SUITE_P(EveryCoveredView, CoveringWithHelpTest, testing::ValuesIn(kCovered),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(AboutBoxTest, ShowsTheNameTheIconAndThePlatformLine) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("menu 12"), "");
    // The version comes last, after the lines the box has always had.
    const std::string version = testing_support::Sortilex({"--version"}).out;  // "sortilex 1.0.0\n"
    ASSERT_EQ(version.substr(0, 9), "sortilex ");
    // Nine characters of name and space go from the front and the line break from the end:
    // "sortilex 1.0.0\n" has 15 characters, so 15 - 10 = 5 are kept, "1.0.0".
    EXPECT_EQ(p.Do("dialog"), "\"About \"\n\"Sortilex\"\n\"for MS-Windows 3.0 and Up\"\n\"Version " +
                                  version.substr(9, version.size() - 10) + "\"\n");
    const platform::DialogTemplate& about = *p.desktop().ActiveDialog();
    // Looked up by kind, so the icon's place among the controls does not matter.
    const auto icon = std::find_if(about.controls.begin(), about.controls.end(),
                                   [](const auto& c) { return c.kind == platform::DialogControl::Kind::Icon; });
    ASSERT_NE(icon, about.controls.end());
    ASSERT_NE(icon->icon, nullptr);
    EXPECT_EQ(*icon->icon, resources::Icon());
    // The listing equals its own first line, so the box has exactly one button; the next check
    // wants that line to start with 1.
    EXPECT_EQ(p.Do("buttons"), FirstLine(p.Do("buttons")) + "\n");
    EXPECT_EQ(FirstLine(p.Do("buttons")).substr(0, 2), "1 ");
    ASSERT_EQ(p.Do("key Return"), "");
    EXPECT_FALSE(p.desktop().HasDialog());
}

TEST(AboutBoxTest, GreyWhileAViewIsOpen) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1005"), "");
    // The command goes to the open view's menu, which lacks the item. The main window's menu still
    // has it, but disabled.
    EXPECT_EQ(p.Run("menu 12").error, "the menu of \"Patterns\" has no item 12");
    EXPECT_FALSE(p.mainWindow().GetMenu()->IsEnabled(12));
}

}  // namespace
