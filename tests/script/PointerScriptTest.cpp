#include <gtest/gtest.h>

#include <string>

#include "platform/Color.h"
#include "shell/ViewWindow.h"
#include "tests/support/ScriptedProgram.h"

// The pointer and the Alt key through the headless script, as a window manager's desktop
// delivers them to the real window.
namespace {

using sortilex_test::ScriptedProgram;

TEST(PointerScriptTest, MovingOverAMenuOpensTheSubPopupUnderThePointer) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1001"), "");  // the Regression Analyzer and its "Number to Test" menu
    const platform::Rect client = p.session().Top().ClientScreenRect();
    auto highlighted = [&](int x, int y) {
        return p.desktop().Screen().Pixel(client.left + x, client.top + y) == platform::kVgaDarkBlue;
    };
    // The bar lies just above the client area: its first item opens on a click, and its popup
    // starts at the top of the client area.
    ASSERT_EQ(p.Do("click 10 -10"), "");
    EXPECT_FALSE(highlighted(10, 10));
    // Over the first row, "1 … 7": highlighted, and its popup opens beside it.
    ASSERT_EQ(p.Do("move 10 10"), "");
    EXPECT_TRUE(highlighted(10, 10));
    int beside = 0;  // inside the popup beside, right of its black border across the highlighted row
    for (int x = 11; x < 600 && beside == 0; ++x) {
        if (p.desktop().Screen().Pixel(client.left + x, client.top + 10) == platform::kBlack) beside = x + 1;
    }
    ASSERT_NE(beside, 0) << "no popup opened beside the first row";
    // Down that popup to its fifth item, "5", and click it.
    const std::string five = std::to_string(beside + 10) + " " + std::to_string(10 + 4 * 18);
    ASSERT_EQ(p.Do("move " + five), "");
    EXPECT_TRUE(highlighted(beside + 10, 10 + 4 * 18));
    EXPECT_TRUE(highlighted(10, 10));  // the row it belongs to stays highlighted
    ASSERT_EQ(p.Do("click " + five), "");
    EXPECT_NE(p.Do("state").find("testedNumber=5 "), std::string::npos);
}

TEST(PointerScriptTest, AClickOutsideAnOpenMenuClosesItAndDoesNothingElse) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do("press 1001\nclick 10 -10\nmove 10 10\n"), "");
    const std::string before = p.Do("state");
    ASSERT_EQ(p.Do("click 400 300"), "");
    EXPECT_EQ(p.Do("state"), before);
    // Closed: Down no longer walks a popup, and Return chooses nothing.
    ASSERT_EQ(p.Do("key Down\nkey Return"), "");
    EXPECT_EQ(p.Do("state"), before);
}

// Alt alone enters the main window's bar (Down opens "About", Return opens the About box); an
// Alt+drag of the window by the window manager, or a drag in the window, does not.
struct AltScript {
    const char* name;
    const char* between;
    bool entersTheBar;
};

class AltScriptTest : public testing::TestWithParam<AltScript> {};

TEST_P(AltScriptTest, TheReleaseEntersTheBarOnlyWhenAlone) {
    ScriptedProgram p;
    ASSERT_EQ(p.Do(std::string("key-down Alt\n") + GetParam().between + "key-up Alt\nkey Down\nkey Return\n"), "");
    EXPECT_EQ(p.desktop().HasDialog(), GetParam().entersTheBar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AltScriptTest,
    testing::Values(AltScript{"Alone", "", true},
                    AltScript{"WindowManagerMovedTheWindow", "window-moved\n", false},
                    AltScript{"DragOnTheCaption", "mouse-down 300 -30\nmove 320 -25\nmouse-up 320 -25\n", false},
                    AltScript{"AnotherKey", "key-down Tab\nkey-up Tab\n", false},
                    // press, menu and ok are a click and keys, as a person's would be.
                    AltScript{"AButtonPressed", "press 1000\npress 1013\n", false},
                    AltScript{"AMenuItemChosenAndOk", "menu 12\nok\n", false}),
    [](const testing::TestParamInfo<AltScript>& param) { return std::string(param.param.name); });

TEST(PointerScriptTest, PointerCommandsCheckTheirPoints) {
    ScriptedProgram p;
    for (const char* line : {"move 1 x", "mouse-down 700 10", "mouse-up 10 -100", "move 2147483647 2147483647",
                             "key-up Nonsense"}) {
        EXPECT_NE(p.Run(line).error, "") << line;
    }
}

}  // namespace
