#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "platform/TraceLog.h"

namespace platform {
namespace {

using testing_support::DeliverAll;
using testing_support::Describe;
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
    void Send(InputEvent::Kind kind, Point screen = {}) {
        desktop.HandleEvent({kind, screen, {}});
        desktop.RunUntilIdle();
    }
    void Move(Point screen) { Send(InputEvent::Kind::MouseMove, screen); }
    bool Highlighted(Point screen) const { return desktop.Screen().Pixel(screen.x, screen.y) == kVgaDarkBlue; }
    // The menu bar shows an item highlighted (File at its left, Help at its right end).
    bool BarOpen() const { return Highlighted({10, 22}) || Highlighted({630, 22}); }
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

// The keys a person types to choose each item, worked out on the sample menu by hand.
TEST_F(MenuTest, TheKeysToChooseAnItemGoThroughTheBarAndEveryPopupToIt) {
    EXPECT_EQ(Describe(desktop.InputToChoose(*main, 1)), "F10 Down Return");
    EXPECT_EQ(Describe(desktop.InputToChoose(*main, 3)), "F10 Down Down Down Right Return");  // past Grey
    EXPECT_EQ(Describe(desktop.InputToChoose(*main, 9)), "F10 Right Down Return");
    EXPECT_TRUE(desktop.InputToChoose(*main, 2).empty());   // grey
    EXPECT_TRUE(desktop.InputToChoose(*main, 42).empty());  // none
    for (int command : {1, 3, 9}) DeliverAll(desktop, desktop.InputToChoose(*main, command));
    desktop.RunUntilIdle();
    EXPECT_EQ(main->commands, (std::vector<int>{1, 3, 9}));
    EXPECT_FALSE(BarOpen());

    // A popup opened from the keyboard starts on its first enabled item.
    main->GetMenu()->EnableCommand(1, false);
    EXPECT_EQ(Describe(desktop.InputToChoose(*main, 3)), "F10 Down Right Return");
    // No way leads through a grey popup.
    main->GetMenu()->Items()[0].enabled = false;
    EXPECT_TRUE(desktop.InputToChoose(*main, 3).empty());
}

TEST_F(MenuTest, KeysDeliveredBetweenTwoPaintsLeaveNothingToRepaint) {
    const int paints = main->paints;
    DeliverAll(desktop, desktop.InputToChoose(*main, 3));
    desktop.RunUntilIdle();
    EXPECT_EQ(main->commands, std::vector<int>{3});
    EXPECT_EQ(main->paints, paints);  // the popups were never drawn

    // One that was drawn is repainted over when the keys close it.
    Click({10, 28});
    ASSERT_EQ(desktop.Screen().Pixel(10, 45), kWhite);
    EXPECT_EQ(Describe(desktop.InputToChoose(*main, 9)), "F10 F10 Right Down Return");
    DeliverAll(desktop, desktop.InputToChoose(*main, 9));
    desktop.RunUntilIdle();
    EXPECT_EQ(main->commands, (std::vector<int>{3, 9}));
    EXPECT_EQ(main->paints, paints + 1);
    EXPECT_EQ(desktop.Screen().Pixel(10, 45), kLightGrey);
}

TEST_F(MenuTest, TheInputToPressAButtonClosesAnOpenMenuFirst) {
    Button& go = main->AddButton(5, "Go", 10, 200, 100, 30);
    Click({10, 28});
    const std::vector<InputEvent> press = desktop.InputToPress(go);
    ASSERT_FALSE(press.empty());
    EXPECT_EQ(Describe({press.front()}), "F10");
    DeliverAll(desktop, press);
    desktop.RunUntilIdle();
    EXPECT_EQ(main->commands, std::vector<int>{5});
    EXPECT_FALSE(BarOpen());
}

// Esc from a popup leaves only the bar's title highlighted: the next click then does what it
// would do with no menu open. With a popup open, a click outside it only closes the menu.
TEST_F(MenuTest, AClickWithOnlyTheBarHighlightedGoesThrough) {
    Button& go = main->AddButton(5, "Go", 10, 200, 100, 30);
    const Rect client = main->ClientScreenRect();
    const Point onGo{client.left + go.ClientRect().left + 10, client.top + go.ClientRect().top + 10};
    Click({10, 28});  // File's popup open
    Click(onGo);
    EXPECT_TRUE(main->commands.empty());
    EXPECT_FALSE(BarOpen());

    Click({10, 28});
    Key(Key::Escape);  // the popup closes, File stays highlighted
    ASSERT_TRUE(BarOpen());
    Click(onGo);
    EXPECT_EQ(main->commands, std::vector<int>{5});
    EXPECT_FALSE(BarOpen());

    Key(Key::F10);  // the bar entered from the keyboard: the same
    ASSERT_TRUE(BarOpen());
    Click({client.left + 300, client.top + 100});
    EXPECT_FALSE(BarOpen());
    EXPECT_EQ(main->clicks.size(), 1u);
}

TEST_F(MenuTest, NoKeysChooseFromAWindowWithoutTheFocusOrUnderADialog) {
    DialogTemplate box;
    box.caption = "Box";
    box.width = 100;
    box.height = 40;
    desktop.OpenDialog(box, *main);
    EXPECT_TRUE(desktop.InputToChoose(*main, 1).empty());
    desktop.EndDialog();
    EXPECT_FALSE(desktop.InputToChoose(*main, 1).empty());
    desktop.SetFocus(nullptr);
    EXPECT_TRUE(desktop.InputToChoose(*main, 1).empty());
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

TEST_F(MenuTest, UpFromTheFirstItemWrapsToTheLast) {
    Key(Key::F10);
    Key(Key::Down);    // opens File, on "Open"
    Key(Key::Up);      // wraps to "Recent", the last item
    Key(Key::Right);   // opens its sub-popup on "Last" (on any other item it would go to Help)
    Key(Key::Return);
    EXPECT_EQ(main->commands, std::vector<int>{3});

    Key(Key::F10);
    Key(Key::Down);    // "Open"
    Key(Key::Up);      // "Recent"
    Key(Key::Up);      // "Grey"
    Key(Key::Up);      // "Open" again
    Key(Key::Return);
    EXPECT_EQ(main->commands, (std::vector<int>{3, 1}));
}

TEST_F(MenuTest, PointerHighlightsItemsAndOpensTheSubPopup) {
    Click({10, 28});                   // File open, nothing highlighted
    EXPECT_FALSE(Highlighted({10, 47}));
    Move({10, 47});                    // over "Open"
    EXPECT_TRUE(Highlighted({10, 47}));
    Move({10, 47 + 18});               // over the greyed item: highlighted, but it stays grey
    EXPECT_FALSE(Highlighted({10, 47}));
    EXPECT_TRUE(Highlighted({10, 47 + 18}));
    EXPECT_TRUE(main->commands.empty());
    const Color beside = desktop.Screen().Pixel(120, 47 + 36);
    Move({10, 47 + 36});               // over "Recent": its sub-popup opens beside it, no click needed
    EXPECT_NE(desktop.Screen().Pixel(120, 47 + 36), beside);
    EXPECT_TRUE(main->commands.empty());

    // Clicking what the pointer reached chooses it.
    Point last{0, 0};
    for (int x = 60; x < 200 && last.x == 0; ++x) {
        if (desktop.Screen().Pixel(x, 47 + 36) == kWhite && !desktop.VisibleRegion(*main).Contains({x, 47 + 36})) {
            if (x > 60 && desktop.Screen().Pixel(x - 1, 47 + 36) == kBlack) last = {x + 5, 47 + 36};
        }
    }
    ASSERT_NE(last.x, 0) << "no sub-popup beside Recent";
    Move(last);
    EXPECT_TRUE(Highlighted(last));
    EXPECT_TRUE(Highlighted({10, 47 + 36}));  // its parent item stays highlighted
    Click(last);
    EXPECT_EQ(main->commands, std::vector<int>{3});
}

TEST_F(MenuTest, PointerOverTheBarCarriesTheOpenPopupAlong) {
    Click({10, 28});
    Move({630, 28});                   // to Help
    EXPECT_TRUE(Highlighted({630, 22}));
    EXPECT_FALSE(Highlighted({10, 22}));
    Move({630, 47});
    Click({630, 47});
    EXPECT_EQ(main->commands, std::vector<int>{9});
    // With no menu open the pointer opens nothing.
    Move({10, 28});
    EXPECT_FALSE(BarOpen());
}

TEST_F(MenuTest, AClickOutsideClosesTheMenuAndDoesNothingElse) {
    Click({10, 28});
    Move({10, 47});
    Click({400, 300});
    EXPECT_FALSE(BarOpen());
    EXPECT_EQ(desktop.Screen().Pixel(10, 47), kLightGrey);
    EXPECT_TRUE(main->commands.empty());
}

// Alt pressed and released alone enters the bar; anything between them keeps it closed.
struct AltCase {
    const char* name;
    std::vector<InputEvent> between;
    bool entersTheBar;
};

class AltTest : public MenuTest, public testing::WithParamInterface<AltCase> {};

TEST_P(AltTest, ReleaseEntersTheBarOnlyWhenAlone) {
    Send(InputEvent::Kind::AltDown);
    for (const InputEvent& event : GetParam().between) {
        desktop.HandleEvent(event);
        desktop.RunUntilIdle();
    }
    Send(InputEvent::Kind::AltUp);
    EXPECT_EQ(BarOpen(), GetParam().entersTheBar);
    EXPECT_TRUE(main->commands.empty());
}

InputEvent At(InputEvent::Kind kind, Point p) { return {kind, p, {}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, AltTest,
    testing::Values(AltCase{"Alone", {}, true},
                    AltCase{"PointerMovedWithoutAButton", {At(InputEvent::Kind::MouseMove, {300, 300})}, true},
                    AltCase{"AnotherKey", {InputEvent{InputEvent::Kind::Key, {}, {Key::Tab, 0, false, true, false}}}, false},
                    AltCase{"AClick",
                            {At(InputEvent::Kind::MouseDown, {300, 300}), At(InputEvent::Kind::MouseUp, {300, 300})},
                            false},
                    AltCase{"ADrag",
                            {At(InputEvent::Kind::MouseDown, {300, 300}), At(InputEvent::Kind::MouseMove, {350, 320}),
                             At(InputEvent::Kind::MouseUp, {350, 320})},
                            false},
                    AltCase{"TheWindowMoved", {At(InputEvent::Kind::WindowMoved, {})}, false}),
    [](const testing::TestParamInfo<AltCase>& param) { return std::string(param.param.name); });

TEST_F(MenuTest, AltAloneAgainLeavesTheBar) {
    Send(InputEvent::Kind::AltDown);
    Send(InputEvent::Kind::AltUp);
    ASSERT_TRUE(BarOpen());
    Send(InputEvent::Kind::AltDown);
    Send(InputEvent::Kind::AltUp);
    EXPECT_FALSE(BarOpen());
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
