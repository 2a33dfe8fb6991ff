// The four charts driven through the whole program, headless, as a user drives them.
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/analyses/ChartViewFixture.h"
#include "tests/support/ScriptedProgram.h"
#include "tests/support/TraceOrder.h"

namespace analyses {
namespace {

using testing::IndexOf;
using testing::LinesContaining;

// Keeps one program for the whole test, so each Run goes on from where the last one stopped: the
// open view, the tracing switch and the shared state all carry over.
class ChartViewsScriptTest : public ::testing::Test {
protected:
    // Runs the lines, which must all succeed, and returns what they printed, one entry a line.
    std::vector<std::string> Run(std::initializer_list<const char*> lines) {
        std::string script;
        for (const char* line : lines) script += std::string(line) + "\n";
        const sortilex_test::ScriptedProgram::Outcome outcome = program_.Run(script);
        // A failed script is reported with its full text, but does not stop the test; the lines
        // printed so far are still returned.
        EXPECT_EQ(outcome.error, "") << script;
        std::vector<std::string> printed;
        std::istringstream in(outcome.out);
        for (std::string line; std::getline(in, line);) printed.push_back(line);
        return printed;
    }

    shell::ViewState& state() { return program_.state(); }

private:
    sortilex_test::ScriptedProgram program_;
};

TEST_F(ChartViewsScriptTest, FrequencyPeriodButtonRepaintsTheChart) {
    // The chart is opened and a first period chosen before tracing starts, so their paints can't
    // be mistaken for the one checked below.
    Run({"press 1000", "press 720"});
    const std::vector<std::string> trace = Run({"trace on", "press 721"});
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "paint \"Frequency Analyzer\"");
    EXPECT_TRUE(sortilex_test::InRow(trace, {"paint \"Frequency Analyzer\"", "rect 1 1 637 439 3 ff0000 c0c0c0"}));
    EXPECT_TRUE(sortilex_test::InOrder(trace, {"rect 1 1 637 439 3 ff0000 c0c0c0",
                                               "text 450 5 7f0000 c0c0c0 \"Past 3 Months - 13 Draws\""}));
    // A single paint line shows that the button repaints this view once and no other window.
    EXPECT_EQ(LinesContaining(trace, "paint ").size(), 1u);
    EXPECT_EQ(state().selectedPeriod, 5);
}

TEST_F(ChartViewsScriptTest, RegressionNumberButtonsAndMenuRepaintTheTestedNumber) {
    Run({"press 1001", "trace on"});
    // Moves up from 1, the number tested when the view opens.
    std::vector<std::string> trace = Run({"press 1016"});
    EXPECT_GE(IndexOf(trace, "text 610 3 ffff00 c0c0c0 \" 2\""), 0);
    // The menu command picks a number directly, here 17, wherever the buttons had got to.
    trace = Run({"menu 617"});
    EXPECT_GE(IndexOf(trace, "text 610 3 ffff00 c0c0c0 \"17\""), 0);
    // Two steps down from the 17 chosen by the menu: 16, then 15.
    trace = Run({"press 1015", "press 1015"});
    EXPECT_GE(IndexOf(trace, "text 610 3 ffff00 c0c0c0 \"15\""), 0);
}

TEST_F(ChartViewsScriptTest, ConjunctionClicksSelectAColumnAndPeriodsKeepIt) {
    Run({"press 1002", "trace on"});
    // Columns are 12 pixels wide and start at x 45, so 57 is the first pixel of number 2.
    std::vector<std::string> trace = Run({"click 57 200"});
    EXPECT_GE(IndexOf(trace, "text 480 5 ffff00 c0c0c0 \" 2\""), 0);
    EXPECT_EQ(state().testedNumber, 2);

    // Each click lies one pixel outside the area 45..632 by 31..392. With tracing still on, empty
    // output means that none of them caused a paint.
    EXPECT_TRUE(Run({"click 44 200", "click 633 200", "click 300 30", "click 300 393"}).empty());
    EXPECT_EQ(state().testedNumber, 2);

    // Button 719 gives period 3 here, as 721 gives period 5 on the frequency chart.
    trace = Run({"press 719"});
    EXPECT_GE(IndexOf(trace, "text 230 5 7f0000 c0c0c0 \"Past 1 Year - 52 Draws\""), 0);
    EXPECT_GE(IndexOf(trace, "text 480 5 ffff00 c0c0c0 \" 2\""), 0);
    // The last pixel inside on both axes: (632 - 45) / 12 is 48 in whole numbers, plus 1 gives 49.
    trace = Run({"click 632 392"});
    EXPECT_GE(IndexOf(trace, "text 480 5 ffff00 c0c0c0 \"49\""), 0);
    Run({"trace off", "press 1013"});
    EXPECT_EQ(state().testedNumber, 49);  // stays for the next view
}

}  // namespace
}  // namespace analyses
