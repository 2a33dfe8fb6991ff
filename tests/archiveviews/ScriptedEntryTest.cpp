#include <gtest/gtest.h>

#include <sstream>

#include "RunningProgram.h"
#include "app/Automation.h"

namespace archiveviews {
namespace {

// A person's road through the headless script: mouse presses arrive as real input events.
TEST(ScriptedEntryTest, NextDrawEnteredByMouseReachesTheArchive) {
    testing::RunningProgram run;
    std::istringstream script(
        "press 1006\n"
        "press 1022\n"
        "press 1020\n"
        "trace on\n"
        "click 100 300\n"
        "click 60 300\n"
        "trace off\n"
        "click 30 150\n"
        "click 330 150\n"
        "click 180 180\n"
        "click 250 390\n"
        "click 300 200\n"
        "state\n"
        "press 1000\n"
        "state\n");
    std::ostringstream out;
    app::Automation automation(run.session(), out);
    std::string line;
    while (std::getline(script, line)) {
        const base::Status problem = automation.Execute(line);
        ASSERT_TRUE(problem.Ok()) << line << ": " << problem.Error();
    }
    const std::string printed = out.str();
    EXPECT_NE(printed.find("text 243 77 0000ff c0c0c0 \"  5 \""), std::string::npos) << printed;
    EXPECT_NE(printed.find("text 291 77 0000ff c0c0c0 \" 12 \""), std::string::npos) << printed;
    EXPECT_NE(printed.find("activeView=13"), std::string::npos) << printed;
    EXPECT_NE(printed.find("activeView=7 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("drawTotal=454 archiveDrawCount=454"), std::string::npos) << printed;
    // 1 (x 30), 12, 5, 23 (column 3, row 1), 42 (column 5, row 6), 44 (column 6, row 1)
    EXPECT_EQ(run.archive().ArchiveRow(453), (archive::Draw{1, 5, 12, 23, 42, 44}));
}

}  // namespace
}  // namespace archiveviews
