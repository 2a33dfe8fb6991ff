// Every number of a script and of the command line is read with its range checked: a number too
// large for its place is refused with a message, never wrapped around or overflowed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/Automation.h"
#include "session/Session.h"
#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"

namespace {

// A script of one or more lines and the message that must stop it.
struct RangeCase {
    const char* name;
    const char* line;
    const char* error;  // empty: carried out
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

// A number too large for an int gets the same message as one that fits but misses the screen. Text
// that is no whole number at all, such as 1e3 or a lone minus, gets a different one.
const RangeCase kScriptNumbers[] = {
    {"click at the largest int", "click 2147483647 2147483647", "the point lies outside the screen"},
    {"click at the smallest int", "click -2147483648 -2147483648", "the point lies outside the screen"},
    {"click beyond any int", "click 99999999999999999999999 0", "the point lies outside the screen"},
    {"click one past the screen", "click 640 0", "the point lies outside the screen"},
    {"click a screen's width left", "click -640 0", "the point lies outside the screen"},
    {"click in the client area", "click 0 0\nclick 600 400", ""},
    {"click not a number", "click 1e3 0", "click needs two whole numbers"},
    {"click a lone minus", "click - 0", "click needs two whole numbers"},
    {"press beyond any int", "press 99999999999", "press needs a button id"},
    {"menu beyond any int", "menu -99999999999", "menu needs a command number"},
};

class ScriptNumberTest : public testing::TestWithParam<RangeCase> {};

TEST_P(ScriptNumberTest, IsCheckedAgainstItsRange) {
    const RangeCase& c = GetParam();
    app::Session session;
    std::istringstream script(std::string(c.line) + "\n");
    std::ostringstream out;
    std::ostringstream err;
    const int code = app::RunScript(session, script, out, err);
    if (std::string(c.error).empty()) {
        EXPECT_EQ(code, 0) << err.str();
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_EQ(code, 2);
        EXPECT_EQ(err.str(), "error: line 1: " + std::string(c.error) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptNumberTest, testing::ValuesIn(kScriptNumbers), archive::testing::CaseName<RangeCase>);

TEST(CommandLineNumberTest, AScaleBeyondAnyIntIsRefusedWithTheUsage) {
    // The first two do not fit a 32-bit int; 17 and 0 do, and lie one step outside 1 to 16. All
    // four get the same message, which quotes the text as it was typed.
    for (const char* scale : {"99999999999", "-99999999999", "17", "0"}) {
        const auto run = testing_support::Sortilex({"--scale", scale});
        EXPECT_EQ(run.exitCode, 2) << scale;
        // Only the start is compared, because the line that points to the help follows it.
        EXPECT_TRUE(run.err.starts_with("sortilex: --scale needs a whole number from 1 to 16, not '" + std::string(scale) +
                                        "'\n"))
            << run.err;
    }
}

}  // namespace
