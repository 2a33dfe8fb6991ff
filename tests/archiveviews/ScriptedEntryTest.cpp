/*
 * Feeds command lines to an app::Automation that works on the session of a RunningProgram, enters
 * one further draw and saves it. Automation and the test's accessors share that session, so what a
 * command changes can be read back from the state, the archive and the trace. The steps must keep
 * their order: the selector is opened, moved one draw ahead and followed into its entry view, and
 * only then are six numbers given and saved. The first test reads mainly the printed output, the
 * second the objects themselves.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "RunningProgram.h"
#include "script/Automation.h"
#include "resources/CommandIds.h"
#include "shell/ViewState.h"

namespace archiveviews {
namespace {

// A person's road through the headless script: mouse presses arrive as real input events.
TEST(ScriptedEntryTest, NextDrawEnteredByMouseReachesTheArchive) {
    testing::RunningProgram run;
    // Tracing covers just the first two clicks, so the text lines looked for below come from them;
    // both `state` lines print, one before the save and one after.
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
    // The space after 7 keeps a longer number such as 70 from matching.
    EXPECT_NE(printed.find("activeView=7 "), std::string::npos) << printed;
    EXPECT_NE(printed.find("drawTotal=454 archiveDrawCount=454"), std::string::npos) << printed;
    // 1 (x 30), 12, 5, 23 (column 3, row 1), 42 (column 5, row 6), 44 (column 6, row 1)
    EXPECT_EQ(run.archive().ArchiveRow(453), (archive::Draw{1, 5, 12, 23, 42, 44}));
}

// Keyboard only, from the main window: the next draw's entry opened with Tab and Space, six
// numbers typed, each with Enter, then Tab to "Save New Data and Exit" and Space.
TEST(ScriptedEntryTest, NextDrawEnteredByKeyboardReachesTheArchive) {
    testing::RunningProgram run;
    std::ostringstream out;
    app::Automation automation(run.session(), out);
    auto key = [&](const std::string& name) {
        const base::Status done = automation.Execute("key " + name);
        ASSERT_TRUE(done.Ok()) << name << ": " << done.Error();
    };
    auto tabToThenSpace = [&](int id) {
        // Focus is looked at before each Tab, so a button already focused gets none. A failed
        // ASSERT leaves only this lambda, not the test.
        for (int tabs = 0; tabs < 20; ++tabs) {
            const platform::Button* focus = run.desktop().FocusButton();
            if (focus != nullptr && focus->Id() == id) break;
            key("Tab");
        }
        ASSERT_NE(run.desktop().FocusButton(), nullptr);
        ASSERT_EQ(run.desktop().FocusButton()->Id(), id) << "Tab never reached button " << id;
        key("space");
    };
    tabToThenSpace(resources::cmEnterOrChangeData);
    tabToThenSpace(resources::cmOneDrawAhead);
    tabToThenSpace(resources::cmOpenSecondLevel);
    ASSERT_EQ(run.state().activeView, shell::kDataEntry);
    for (const char* number : {"5", "12", "19", "27", "33", "48"}) {
        // One key command goes out per character: "12" becomes 1, 2, then Return.
        for (const char* digit = number; *digit != '\0'; ++digit) key(std::string(1, *digit));
        key("Return");
    }
    run.trace().Clear();
    tabToThenSpace(resources::cmSaveNewData);

    EXPECT_EQ(run.state().activeView, shell::kDataEntrySelector);
    EXPECT_EQ(run.archive().archiveDrawCount(), 454);
    EXPECT_EQ(run.archive().ArchiveRow(453), (archive::Draw{5, 12, 19, 27, 33, 48}));
    // The selector shows the draw just saved.
    const auto drawing = run.trace().Commands();
    // Columns are 48 apart: the first number stands at x 342, the sixth at 582.
    EXPECT_EQ(testing::TextAt(drawing, 48 * 1 + 294, 168), "  5 ");
    EXPECT_EQ(testing::TextAt(drawing, 48 * 6 + 294, 168), " 48 ");
}

}  // namespace
}  // namespace archiveviews
