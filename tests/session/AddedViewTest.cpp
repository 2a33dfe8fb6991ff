// A view added as a program would add one: one row and one class, here in this file alone. It
// opens by its name, answers the shared commands and its own, and closes by Exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Menu.h"
#include "resources/CommandIds.h"
#include "session/Session.h"
#include "session/ViewTable.h"
#include "shell/Primitives.h"
#include "shell/ViewRow.h"
#include "shell/ViewWindow.h"
#include "tests/support/ScriptedProgram.h"

namespace {

using sortilex_test::ScriptedProgram;

constexpr shell::ViewCode kTally = static_cast<shell::ViewCode>(99);  // a code no program view has
constexpr int cmOpenTally = 5000;  // no button: the script's open sends it to the main window
constexpr int cmCount = 5001;

// Counts the presses of its Count button and shows the tested number beside the count.
class TallyView : public shell::ViewWindow {
public:
    TallyView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
        : ViewWindow(program, &parent, row) {
        AddButton(cmCount, "Count", 7, 395, 300, 40);
        AddButton(resources::cmExit, "Exit", 332, 395, 300, 40);
        SetViewAttributes();
        AddOwnCommand(cmCount, [this](shell::ViewWindow&, int) {
            ++count;
            InvalidateView();
        });
    }

    void Paint(platform::DeviceContext& dc) override {
        dc.SetTextColor(shell::kBlue);
        dc.TextOut(20, 20, std::to_string(state().testedNumber) + " counted " + std::to_string(count));
    }

    int count = 0;
};

// Its one row: a first-level view with the Regression Analyzer's menu (Number to Test and a help
// item), and no item in the main window's help.
constexpr shell::ViewRow kTallyRow{kTally,
                                   "Tally",
                                   "Tally",
                                   resources::MenuId::RegressionAnalyzer,
                                   shell::ViewLevel::First,
                                   cmOpenTally,
                                   shell::kMainWindowOnly,
                                   resources::cmRegressionAnalysesHelp,
                                   0,
                                   shell::MakeViewOf<TallyView>};

std::vector<shell::ViewRow> ProgramViewsAndTally() {
    const shell::ViewTable program = app::ProgramViews();
    std::vector<shell::ViewRow> views(program.begin(), program.end());
    views.push_back(kTallyRow);
    return views;
}

app::Session::Start WithViews(shell::ViewTable views) {
    app::Session::Start start = app::Session::Start::WithClock(generator::TimeOfDay{12, 34, 56, 78});
    start.views = views;
    return start;
}

TEST(AddedViewTest, OpensRoutesItsCommandsAndCloses) {
    const std::vector<shell::ViewRow> views = ProgramViewsAndTally();
    ScriptedProgram p(WithViews(views));

    ASSERT_EQ(p.Do("open Tally"), "");
    EXPECT_EQ(p.state().activeView, kTally);
    EXPECT_EQ(p.Do("windows"), "\"Sortilex\" 0 0 640 480\n\"Tally\" 0 0 640 480\n");
    auto* tally = dynamic_cast<TallyView*>(p.desktop().TopWindow());
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->Parent(), &p.mainWindow());
    EXPECT_FALSE(p.mainWindow().GetMenu()->IsEnabled(resources::cmAbout));

    // A shared menu command, its own button, and its row's help item.
    ASSERT_EQ(p.Do("menu 617\npress 5001\npress 5001"), "");
    EXPECT_EQ(p.state().testedNumber, 17);
    EXPECT_EQ(tally->count, 2);
    EXPECT_EQ(p.Do("menu RegressionAnalysesHelp\ndialog\nok").substr(0, 27), "\"Regression Analyses Help\"\n");

    // The main window's buttons mean nothing while it is open.
    ASSERT_EQ(p.Do("press 1001"), "ERROR: \"Tally\" has no button 1001");
    p.desktop().SendCommand(p.mainWindow(), resources::cmRegressionAnalyses);
    p.desktop().RunUntilIdle();
    EXPECT_EQ(p.state().activeView, kTally);

    ASSERT_EQ(p.Do("press Exit"), "");
    EXPECT_EQ(p.state().activeView, shell::kMainWindowOnly);
    EXPECT_EQ(p.Do("windows"), "\"Sortilex\" 0 0 640 480\n");
    EXPECT_TRUE(p.mainWindow().GetMenu()->IsEnabled(resources::cmAbout));
    for (int help = resources::cmFirstMainHelp; help <= resources::cmLastMainHelp; ++help) {
        EXPECT_TRUE(p.mainWindow().GetMenu()->IsEnabled(help)) << help;
    }

    // And it opens again, with the rest of the program as it was.
    ASSERT_EQ(p.Do("open Tally\npress Exit\nopen TrendGraph"), "");
    EXPECT_EQ(p.state().activeView, shell::kTrendGraph);
}

TEST(AddedViewTest, PaintsWhatItsClassDraws) {
    const std::vector<shell::ViewRow> views = ProgramViewsAndTally();
    ScriptedProgram p(WithViews(views));
    const std::string trace = p.Do("trace on\nopen Tally\nmenu 649\npress 5001");
    EXPECT_NE(trace.find("\"1 counted 0\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"49 counted 1\""), std::string::npos) << trace;
}

}  // namespace
