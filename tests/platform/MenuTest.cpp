#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "platform/TraceLog.h"

namespace platform {
namespace {

using testing_support::ProbeWindow;

// File: Open 1, Grey 2 (greyed), Recent > (Last 3); Help (right end): About 9.
std::unique_ptr<Menu> SampleMenu() {
    auto recent = std::make_unique<Menu>();
    recent->AddItem("Last", 3);
    auto file = std::make_unique<Menu>();
    file->AddItem("Open", 1).AddItem("Grey", 2).AddPopup("Recent", std::move(recent));
    auto help = std::make_unique<Menu>();
    help->AddItem("About", 9);
    auto bar = std::make_unique<Menu>();
    bar->AddPopup("File", std::move(file)).AddPopup("Help", std::move(help), true);
    bar->EnableCommand(2, false);
    return bar;
}

class MenuTest : public testing::Test {
protected:
    Desktop desktop;
    std::vector<std::string> log;
    ProbeWindow* main = nullptr;

    void SetUp() override {
        auto window = std::make_unique<ProbeWindow>(desktop, nullptr, "Main", log);
        window->SetMenu(SampleMenu());
        main = &static_cast<ProbeWindow&>(desktop.Show(std::move(window)));
        desktop.RunUntilIdle();
    }
    void Click(Point screen) {
        desktop.HandleEvent({InputEvent::Kind::MouseDown, screen, {}});
        desktop.HandleEvent({InputEvent::Kind::MouseUp, screen, {}});
        desktop.RunUntilIdle();
    }
    void Key(platform::Key key) {
        desktop.HandleEvent({InputEvent::Kind::Key, {}, {key, 0, false, false, false}});
        desktop.RunUntilIdle();
    }
};

TEST(MenuModelTest, EnableCommandReachesSubPopupsAndReportsAbsence) {
    auto menu = SampleMenu();
    EXPECT_TRUE(menu->HasCommand(3));
    EXPECT_TRUE(menu->IsEnabled(3));
    EXPECT_TRUE(menu->EnableCommand(3, false));
    EXPECT_FALSE(menu->IsEnabled(3));
    EXPECT_FALSE(menu->IsEnabled(2));
    EXPECT_FALSE(menu->HasCommand(42));
    EXPECT_FALSE(menu->EnableCommand(42, true));
}

TEST_F(MenuTest, ChoosingByCommandSkipsGreyedAndMissingItems) {
    EXPECT_TRUE(desktop.ChooseMenuCommand(*main, 3));
    EXPECT_FALSE(desktop.ChooseMenuCommand(*main, 2));
    EXPECT_FALSE(desktop.ChooseMenuCommand(*main, 42));
    EXPECT_EQ(main->commands, std::vector<int>{3});
}

TEST_F(MenuTest, MouseOpensAPopupThatCoversTheWindowAndChoosesAnItem) {
    // "File" is the first item on the bar, at its left end; the popup opens under it.
    Click({10, 28});
    const Region visible = desktop.VisibleRegion(*main);
    EXPECT_FALSE(visible.Contains({10, 45}));
    EXPECT_EQ(desktop.Screen().Pixel(10, 45), kWhite);  // popup background

    Click({10, 47});  // the greyed item's row is the second; the first is "Open"
    EXPECT_EQ(main->commands, std::vector<int>{1});
    EXPECT_TRUE(desktop.VisibleRegion(*main).Contains({10, 45}));
    EXPECT_EQ(desktop.Screen().Pixel(10, 45), kLightGrey);  // what the popup covered is repainted
}

TEST_F(MenuTest, GreyedItemDoesNothingWhenClicked) {
    Click({10, 28});
    Click({10, 47 + 18});
    EXPECT_TRUE(main->commands.empty());
}

TEST_F(MenuTest, KeyboardWalksTheBarPopupsAndSubPopups) {
    Key(Key::F10);
    Key(Key::Down);    // opens File, on "Open"
    Key(Key::Down);    // "Grey"
    Key(Key::Return);  // greyed: nothing
    EXPECT_TRUE(main->commands.empty());
    Key(Key::Down);    // "Recent"
    Key(Key::Right);   // opens the sub-popup on "Last"
    Key(Key::Return);
    EXPECT_EQ(main->commands, std::vector<int>{3});

    Key(Key::Alt);
    Key(Key::Right);   // to Help
    Key(Key::Return);  // opens it
    Key(Key::Return);  // About
    EXPECT_EQ(main->commands, (std::vector<int>{3, 9}));

    Key(Key::F10);
    Key(Key::Down);
    Key(Key::Escape);  // closes the popup, the bar stays
    Key(Key::Escape);  // leaves the bar
    Key(Key::Return);
    EXPECT_EQ(main->commands.size(), 2u);
    EXPECT_EQ(desktop.Screen().Pixel(10, 45), kLightGrey);
}

TEST_F(MenuTest, RightAlignedPopupSitsAtTheRightEndOfTheBar) {
    // Help's text ends near the right border: its bar item is highlighted when opened.
    Click({630, 28});
    EXPECT_EQ(desktop.Screen().Pixel(630, 22), kVgaDarkBlue);
    Click({630, 47});
    EXPECT_EQ(main->commands, std::vector<int>{9});
}

TEST_F(MenuTest, PopupsAndChromeAreNotTraced) {
    TraceLog trace;
    desktop.SetRecorder(&trace);
    Click({10, 28});
    Click({10, 47});
    for (const std::string& line : trace.Lines()) EXPECT_EQ(line, "paint \"Main\"");
}

}  // namespace
}  // namespace platform
