#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "session/ViewTable.h"
#include "shell/ViewRow.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using sortilex_test::ScriptedProgram;

// One row of the table below: open a view, put the number at before, run script, expect after.
struct NumberCase {
    const char* name;
    int viewButton;  // the main button that opens the view
    std::int16_t before;
    const char* script;
    std::int16_t after;
};

class TestedNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(TestedNumberTest, StepsWrapsAndChooses) {
    const NumberCase& c = GetParam();
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press " + std::to_string(c.viewButton)), "");
    // Written after the view is open and straight into the state, so each case starts from its own
    // number whatever opening did.
    p.state().testedNumber = c.before;
    ASSERT_EQ(p.Do(c.script), "");
    EXPECT_EQ(p.state().testedNumber, c.after);
}

// Button 1016 steps up and 1015 steps down within 1..49, wrapping at both ends; menu command 600 +
// n chooses n, so 617 gives 17. The cases use both view 1001 and view 1008, because the latter
// handles number commands by another drawing path.
const NumberCase kNumberCases[] = {
    {"UpAt49GivesOne", 1001, 49, "press 1016", 1},
    {"UpAdds", 1001, 17, "press 1016", 18},
    {"DownAtOneGives49", 1001, 1, "press 1015", 49},
    {"DownSubtracts", 1008, 30, "press 1015", 29},
    {"DownAtOneGives49InSkippingHabit", 1008, 1, "press 1015", 49},
    {"NumberToTestOne", 1001, 20, "menu 601", 1},
    {"NumberToTest17", 1008, 1, "menu 617", 17},
    {"NumberToTest49", 1001, 1, "menu 649", 49},
    {"NumberToTestEight", 1008, 1, "menu 608", 8},
};
INSTANTIATE_TEST_SUITE_P(Cases, TestedNumberTest, testing::ValuesIn(kNumberCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(TestedNumberTest, SurvivesViewChangesAndReachesTheTrendGraph) {
    ScriptedProgram p;
    EXPECT_EQ(p.state().testedNumber, 1);
    // Menu 623 sets 23, 1013 leaves the view and 1008 opens another, which must still hold 23.
    ASSERT_EQ(p.Do("press 1001\nmenu 623\npress 1013\npress 1008"), "");
    EXPECT_EQ(p.state().testedNumber, 23);
    // Up gives 24 in this view; after leaving it and opening the next through 1007 and 1020,
    // another up gives 25.
    ASSERT_EQ(p.Do("press 1016\npress 1013\npress 1007\npress 1020\npress 1016"), "");
    EXPECT_EQ(p.state().testedNumber, 25);
    ASSERT_EQ(p.Do("menu 649\npress 1016"), "");
    EXPECT_EQ(p.state().testedNumber, 1);
}

TEST(SelectedPeriodTest, PeriodButtonsAndTimePeriodSetIt) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1000"), "");
    // Button 716 + n selects period n, so 717 gives 1 and 721 gives 5.
    for (int button = 717; button <= 721; ++button) {
        ASSERT_EQ(p.Do("press " + std::to_string(button)), "");
        EXPECT_EQ(p.state().selectedPeriod, button - 716);
    }
    ASSERT_EQ(p.Do("press 1013\npress 1008"), "");
    // Menu command 100 + n selects period n. It reaches 6, one more than the buttons do.
    for (int command = 101; command <= 106; ++command) {
        ASSERT_EQ(p.Do("menu " + std::to_string(command)), "");
        EXPECT_EQ(p.state().selectedPeriod, command - 100);
    }
}

TEST(SelectedPeriodTest, ViewsThatUseItStartAtFourYears) {
    // Period 5 is set beforehand so that a reset to 1 can be seen. A fresh program for each button
    // keeps one view's reset from hiding another's failure.
    for (int button : {1000, 1001, 1002, 1003, 1005, 1008}) {
        ScriptedProgram p;
        p.state().selectedPeriod = 5;
        ASSERT_EQ(p.Do("press " + std::to_string(button)), "");
        EXPECT_EQ(p.state().selectedPeriod, 1) << button;
    }
    // These views must leave the period alone: the 5 set before opening is still there.
    for (int button : {1004, 1006, 1007, 1009}) {
        ScriptedProgram p;
        p.state().selectedPeriod = 5;
        ASSERT_EQ(p.Do("press " + std::to_string(button)), "");
        EXPECT_EQ(p.state().selectedPeriod, 5) << button;
    }
}

TEST(SelectedPeriodTest, ThreeMonthsInOneViewIsFourYearsInTheNext) {
    ScriptedProgram p;
    // Button 721 selects period 5; leaving that view and opening 1002 brings it back to 1.
    ASSERT_EQ(p.Do("press 1000\npress 721\npress 1013\npress 1002"), "");
    EXPECT_EQ(p.state().selectedPeriod, 1);
}

TEST(GenerateTest, DrawsANewSetFromTheClockReading) {
    // The reading in hundredths seeds mt19937; each number is uniform 0..48 plus 1 (by
    // multiply-and-reject), drawn again while it repeats an earlier one.
    using Set = std::vector<std::uint8_t>;
    ScriptedProgram p;  // 12:34:56.78, 4529678 hundredths
    EXPECT_EQ(p.state().randomSet, (Set{7, 17, 21, 4, 44, 22}));
    // The clock is changed after the view opens and before 1019 is pressed, so the new set can
    // only come from the later reading: 1 x 360000 + 2 x 6000 + 3 x 100 + 4 = 372304.
    ASSERT_EQ(p.Do("press 1009\nclock 01:02:03.04\npress 1019"), "");
    // 372304 hundredths draw 24 17 39 3 16 34; the view shows them sorted.
    EXPECT_EQ(p.state().randomSet, (Set{3, 16, 17, 24, 34, 39}));
}

// A view that shows which panels it was asked to draw.
class PanelRecordingView : public shell::ViewWindow {
public:
    PanelRecordingView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
        : ViewWindow(program, &parent, row) {
        // The scripts press buttons by number, so this replacement view needs its own 1013 and
        // 1015.
        AddButton(1013, "Exit", 7, 395, 300, 40);
        AddButton(1015, "Number DN", 307, 395, 300, 40);
        SetViewAttributes();
    }
    // Records the command instead of painting, in order of arrival, so tests can check both which
    // panels were drawn and how often.
    void DrawPanel(int privateCommand) override { panels.push_back(privateCommand); }

    std::vector<int> panels;
};

// The program's views, the one of code made as a PanelRecordingView.
std::vector<shell::ViewRow> RecordingInPlaceOf(shell::ViewCode code) {
    const shell::ViewTable program = app::ProgramViews();
    std::vector<shell::ViewRow> views(program.begin(), program.end());
    for (shell::ViewRow& view : views) {
        // Replaces just the maker; the row keeps its code and other settings, so the program opens
        // the view by its usual route.
        if (view.code == code) view.make = shell::MakeViewOf<PanelRecordingView>;
    }
    return views;
}

// Starts at the same 12:34:56.78 that the generator test counts on, with the given views in place
// of the standard ones. The callers declare their vector before the program, so the rows outlive
// it.
app::Session::Start WithViews(shell::ViewTable views) {
    app::Session::Start start = app::Session::Start::WithClock(generator::TimeOfDay{12, 34, 56, 78});
    start.views = views;
    return start;
}

TEST(PrivateCommandTest, ReachesTheOpenViewWhileTheFocusIsOnOneOfItsButtons) {
    const std::vector<shell::ViewRow> views = RecordingInPlaceOf(shell::kFrequencyAnalyzer);
    ScriptedProgram p(WithViews(views));
    ASSERT_EQ(p.Do("press 1000"), "");
    // The cast gives null if the replacement was not used, and the assertion then stops the test
    // before the pointer is followed.
    auto* view = dynamic_cast<PanelRecordingView*>(p.desktop().TopWindow());
    ASSERT_NE(view, nullptr);
    // Number DN gives its button the focus and, outside the Skipping Habit Table, invalidates.
    ASSERT_EQ(p.Do("press 1015"), "");
    ASSERT_NE(p.desktop().FocusButton(), nullptr);
    EXPECT_EQ(&p.desktop().FocusButton()->Owner(), view);

    // One command goes to the view and the other to the main window; both must end in the same
    // view, in the order sent.
    view->SendPrivateCommand(resources::cmDrawSkippingTable);
    p.mainWindow().SendPrivateCommand(resources::cmDrawEntryStatus);
    EXPECT_EQ(view->panels, (std::vector<int>{resources::cmDrawSkippingTable, resources::cmDrawEntryStatus}));
}

TEST(PrivateCommandTest, NumberCommandsInTheSkippingHabitTableDrawOnlyItsTable) {
    const std::vector<shell::ViewRow> views = RecordingInPlaceOf(shell::kSkippingHabit);
    ScriptedProgram p(WithViews(views));
    ASSERT_EQ(p.Do("press 1008"), "");
    auto* view = dynamic_cast<PanelRecordingView*>(p.desktop().TopWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(p.state().activeView, shell::kSkippingHabit);
    // Drops anything recorded while the view opened, so the count below belongs to the three
    // commands alone.
    view->panels.clear();
    view->HandleCommand(623);
    view->HandleCommand(resources::cmSinceFirstDraw);
    view->HandleCommand(resources::cmNumberUp);
    // Choosing 23, the since-first-draw command and number up each draw one panel, which makes
    // three equal entries. The empty invalid region then shows that no full repaint was asked for
    // as well.
    EXPECT_EQ(view->panels, std::vector<int>(3, resources::cmDrawSkippingTable));
    EXPECT_TRUE(view->InvalidRegion().Empty());
}

TEST(InvalidateViewTest, MarksTheDrawingAreaWithoutErasing) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1001"), "");
    auto* view = static_cast<shell::ViewWindow*>(p.desktop().TopWindow());
    // Must be empty first, or the bounds below could include an area left over from opening the
    // view.
    ASSERT_TRUE(view->InvalidRegion().Empty());
    view->HandleCommand(617);
    EXPECT_EQ(view->InvalidRegion().Bounds(), (platform::Rect{3, 3, 637, 394}));
    EXPECT_FALSE(view->ErasePending());
}

TEST(UnknownCommandTest, DoesNothing) {
    ScriptedProgram p;
    const std::string before = p.Do("state");
    // Tries both routes, a direct call and a command sent through the desktop. Running until idle
    // afterwards gives any queued effect the chance to show before the state texts are compared.
    p.mainWindow().HandleCommand(4242);
    p.desktop().SendCommand(p.mainWindow(), 999);
    p.desktop().RunUntilIdle();
    EXPECT_EQ(p.Do("state"), before);
    EXPECT_EQ(p.desktop().Windows().size(), 1u);
}

}  // namespace
