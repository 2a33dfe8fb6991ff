/*
 * Drives the simulated desktop with input events and checks windows, buttons, focus, menus and
 * painting by the pixels on its screen, the trace and the log of the probe windows. Input and sent
 * commands act at once, while painting and the destruction of closed windows wait for
 * RunUntilIdle, so most tests act, run until idle and then look. Events and pixels use screen
 * coordinates; buttons, invalidation and drawing use client coordinates. A second fixture compares
 * an ordinary desktop with one set up as a page's display.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProbeWindow.h"
#include "platform/TraceLog.h"
#include "platform/WindowChrome.h"

namespace platform {
namespace {

using testing_support::DeliverAll;
using testing_support::Describe;
using testing_support::ProbeWindow;

// Adds up the rectangles of a region, which gives its true area only if they do not overlap.
// Bounds alone would not show a gap or a hole inside a region.
int Area(const Region& region) {
    int area = 0;
    for (const Rect& r : region.Rects()) area += r.Width() * r.Height();
    return area;
}

class DesktopTest : public testing::Test {
protected:
    Desktop desktop;
    std::vector<std::string> log;

    // Builds a probe window and hands its ownership to the desktop; the reference returned stays
    // usable only until the desktop destroys the window. Nothing is painted yet, so a test can
    // still set a fill or add buttons before the first paint.
    ProbeWindow& Open(const std::string& caption, Rect rect, Window* parent = nullptr, bool withMenu = false) {
        auto window = std::make_unique<ProbeWindow>(desktop, parent, caption, log);
        window->SetPosition(rect.left, rect.top);
        window->SetSize(rect.Width(), rect.Height());
        if (withMenu) window->SetMenu(std::make_unique<Menu>());
        return static_cast<ProbeWindow&>(desktop.Show(std::move(window)));
    }
    // A press and a release at one point, in screen coordinates.
    void Click(Point screen) {
        desktop.HandleEvent({InputEvent::Kind::MouseDown, screen, {}});
        desktop.HandleEvent({InputEvent::Kind::MouseUp, screen, {}});
    }
    // The order of the flags is shift, alt, ctrl, so Alt+F4 is Key(Key::F4, false, true). The
    // character matters for Key::Character alone here.
    void Key(Key key, bool shift = false, bool alt = false, bool ctrl = false, char character = 0) {
        desktop.HandleEvent({InputEvent::Kind::Key, {}, {key, character, shift, alt, ctrl}});
    }
};

TEST_F(DesktopTest, FullWindowWithMenuHasTheStandardClientArea) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480}, nullptr, true);
    // The frame takes one pixel on each side, the caption and its line reach down to y 19, and the
    // menu bar with its line takes 19 more rows: 20 + 19 = 39.
    EXPECT_EQ(main.ClientScreenRect(), (Rect{1, 39, 639, 479}));
    EXPECT_EQ(main.ClientRect(), (Rect{0, 0, 638, 440}));
    // Taking the menu away gives its 19 rows back to the client area.
    main.SetMenu(nullptr);
    EXPECT_EQ(main.ClientScreenRect(), (Rect{1, 20, 639, 479}));
}

TEST_F(DesktopTest, ShowPaintsErasedWithChromeAndTakesTheFocus) {
    TraceLog trace;
    // Set before the window opens, so that the first paint is in the trace.
    desktop.SetRecorder(&trace);
    ProbeWindow& main = Open("Main", {0, 0, 640, 480}, nullptr, true);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 1);
    EXPECT_EQ(desktop.FocusWindow(), &main);
    // One line only: drawing the border, the caption and the menu bar leaves nothing in the trace.
    EXPECT_EQ(trace.Lines(), std::vector<std::string>{"paint \"Main\""});
    const Bitmap& screen = desktop.Screen();
    EXPECT_EQ(screen.Pixel(0, 0), kBlack);       // border
    EXPECT_EQ(screen.Pixel(5, 5), kVgaDarkBlue);  // active caption
    EXPECT_EQ(screen.Pixel(5, 19), kBlack);      // line under the caption
    EXPECT_EQ(screen.Pixel(300, 25), kWhite);    // menu bar
    EXPECT_EQ(screen.Pixel(5, 38), kBlack);      // line under the menu bar
    EXPECT_EQ(screen.Pixel(300, 300), kLightGrey);
    EXPECT_EQ(screen.Pixel(639, 479), kBlack);

    // A second window on top takes the active caption.
    Open("View", {0, 0, 640, 480}, &main);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 1);  // entirely covered
    EXPECT_EQ(desktop.FocusWindow(), desktop.TopWindow());
}

TEST_F(DesktopTest, VisibleRegionExcludesWindowsAbove) {
    ProbeWindow& bottom = Open("Bottom", {0, 0, 640, 480});
    ProbeWindow& top = Open("Top", {100, 100, 300, 200});
    // The list runs from the bottom window to the top one.
    EXPECT_EQ(desktop.Windows(), (std::vector<Window*>{&bottom, &top}));
    EXPECT_EQ(desktop.TopWindow(), &top);
    const Region visible = desktop.VisibleRegion(bottom);
    // The upper window lies wholly within the lower one's client area of 638 by 459, so its full
    // 200 by 100, frame included, is cut out.
    EXPECT_EQ(Area(visible), 638 * 459 - 200 * 100);
    EXPECT_FALSE(visible.Contains({150, 150}));
    EXPECT_TRUE(visible.Contains({50, 150}));
    EXPECT_EQ(Area(desktop.VisibleRegion(top)), top.ClientRect().Width() * top.ClientRect().Height());
}

TEST_F(DesktopTest, InvalidateWithoutEraseKeepsOldPixels) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    // The mark is a red pixel at the client origin. The grey found there at the end shows that
    // later paints do not draw it again, so the red seen after the second paint is an old pixel
    // that was kept.
    main.paintMark = true;
    desktop.RunUntilIdle();
    const Point origin{main.ClientScreenRect().left, main.ClientScreenRect().top};
    ASSERT_EQ(desktop.Screen().Pixel(origin.x, origin.y), kRed);

    main.Invalidate({0, 0, 10, 10}, false);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 2);
    // The invalid area is given in client coordinates, the clip in screen coordinates: with the
    // client area starting at (1, 20), it becomes 10 by 10 from there.
    EXPECT_EQ(main.lastClip.Bounds(), Rect::FromSize(origin.x, origin.y, 10, 10));  // clipped to the invalid area
    EXPECT_EQ(desktop.Screen().Pixel(origin.x, origin.y), kRed);

    main.Invalidate({0, 0, 10, 10}, true);
    desktop.RunUntilIdle();
    EXPECT_EQ(desktop.Screen().Pixel(origin.x, origin.y), kLightGrey);
}

TEST_F(DesktopTest, TheScreenShowsTheDesktopColourBeforeAnythingIsDrawn) {
    const Bitmap& screen = desktop.Screen();
    EXPECT_EQ(screen.Pixel(0, 0), kVgaDarkCyan);
    EXPECT_EQ(screen.Pixel(639, 479), kVgaDarkCyan);
}

TEST_F(DesktopTest, DeferredPaintWaitsAndThenPaintsWhatWaitedAsOnePaint) {
    // Set before the window opens, so that even its first paint waits.
    desktop.SetPaintDeferred(true);
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    main.fill = kRed;
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 0);
    EXPECT_FALSE(main.InvalidRegion().Empty());
    // This small area joins the waiting invalid region, which already covers the whole client
    // area; the single paint at the end must cover both.
    main.Invalidate({0, 0, 10, 10}, true);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 0);

    desktop.SetPaintDeferred(false);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, 1);
    EXPECT_TRUE(main.InvalidRegion().Empty());
    const Rect client = main.ClientScreenRect();
    EXPECT_EQ(desktop.Screen().Pixel(client.left, client.top), kRed);
    // Right and bottom lie just outside a rectangle, so the last pixel is one less in each
    // direction.
    EXPECT_EQ(desktop.Screen().Pixel(client.right - 1, client.bottom - 1), kRed);
}

TEST_F(DesktopTest, CoveredWindowDoesNotPaint) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Open("View", {0, 0, 640, 480}, &main);
    desktop.RunUntilIdle();
    const int before = main.paints;
    main.InvalidateClient(true);
    desktop.RunUntilIdle();
    EXPECT_EQ(main.paints, before);
    // The invalid region is dropped although nothing was painted; otherwise the covered window
    // would keep a paint pending.
    EXPECT_TRUE(main.InvalidRegion().Empty());
}

TEST_F(DesktopTest, ClosingAWindowRepaintsWhatItCoveredWithErase) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    ProbeWindow& view = Open("View", {100, 100, 300, 200}, &main);
    desktop.RunUntilIdle();
    // Colours the screen directly, behind the windows' backs, so that the grey found later can
    // only come from an erase by the window below.
    desktop.Screen().Fill({150, 150, 160, 160}, kRed);  // what the view showed there
    const int before = main.paints;
    view.Close();
    desktop.RunUntilIdle();
    EXPECT_FALSE(desktop.IsAlive(&view));
    EXPECT_EQ(main.paints, before + 1);
    // The clip is the whole rectangle of the closed view, its frame included, and not the full
    // client area of the main window.
    EXPECT_EQ(main.lastClip.Bounds(), (Rect{100, 100, 300, 200}));
    EXPECT_EQ(desktop.Screen().Pixel(155, 155), kLightGrey);
    EXPECT_EQ(desktop.FocusWindow(), &main);
    // The main window still stands; quitting is requested when the last window is gone.
    EXPECT_FALSE(desktop.QuitRequested());
}

TEST_F(DesktopTest, CloseDestroysOwnedWindowsFirstAndTheLastSetsQuit) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    ProbeWindow& view = Open("View", {0, 0, 640, 480}, &main);
    Open("Inner", {10, 10, 100, 100}, &view);
    // Drops earlier entries, so that the log can be compared as a whole.
    log.clear();
    main.Close();
    EXPECT_TRUE(desktop.IsAlive(&main));  // not before the current message is done
    desktop.RunUntilIdle();
    // Ownership runs from Main to View to Inner, and the innermost goes first, so no window
    // outlives its owner.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy Inner", "destroy View", "destroy Main"}));
    EXPECT_TRUE(desktop.Windows().empty());
    EXPECT_TRUE(desktop.QuitRequested());
}

TEST_F(DesktopTest, SentCommandsRunAtOnceAndTheirPaintWaitsForIdle) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    desktop.RunUntilIdle();
    log.clear();
    // The handler runs inside SendCommand. The repaint asked for between the two commands
    // therefore comes after both in the log.
    desktop.SendCommand(main, 7);
    main.InvalidateClient(false);
    desktop.SendCommand(main, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"command Main 7", "command Main 8"}));
    desktop.RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"command Main 7", "command Main 8", "paint Main"}));
}

TEST_F(DesktopTest, LeftButtonGoesToTheTopmostWindowInClientCoordinates) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    ProbeWindow& small = Open("Small", {100, 100, 300, 200});
    Click({150, 150});
    ASSERT_EQ(small.clicks.size(), 1u);
    // The client area of the small window starts one pixel in and 20 down from its corner, at
    // (101, 120).
    EXPECT_EQ(small.clicks[0], (Point{150 - 101, 150 - 120}));
    Click({50, 150});
    ASSERT_EQ(main.clicks.size(), 1u);
    // Outside the small window the click reaches the one below, whose client area starts at (1,
    // 20): 50 − 1 = 49 and 150 − 20 = 130.
    EXPECT_EQ(main.clicks[0], (Point{49, 130}));
}

TEST_F(DesktopTest, ButtonPressGivesFocusAndExactlyOneCommand) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Button& ok = main.AddButton(1000, "Go", 10, 10, 100, 30);
    desktop.RunUntilIdle();
    const Rect client = main.ClientScreenRect();
    Click({client.left + 20, client.top + 20});
    EXPECT_EQ(main.commands, std::vector<int>{1000});
    EXPECT_EQ(main.lastButton, &ok);
    EXPECT_EQ(desktop.FocusButton(), &ok);
    // A click on a button goes to the window as a command and not as a click as well.
    EXPECT_TRUE(main.clicks.empty());
    EXPECT_FALSE(ok.IsDown());

    // Released away from the button: no command.
    desktop.HandleEvent({InputEvent::Kind::MouseDown, {client.left + 20, client.top + 20}, {}});
    // The button goes down with the press, but its command comes only with a release over it.
    EXPECT_TRUE(ok.IsDown());
    desktop.HandleEvent({InputEvent::Kind::MouseMove, {client.left + 300, client.top + 300}, {}});
    desktop.HandleEvent({InputEvent::Kind::MouseUp, {client.left + 300, client.top + 300}, {}});
    EXPECT_EQ(main.commands.size(), 1u);
}

TEST_F(DesktopTest, TheInputToPressAButtonIsAClickAtItsCentre) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});  // client area from (1, 20)
    main.AddButton(1, "A", 10, 10, 100, 30);
    // Its corner is at (201, 30) on the screen; the odd size of 51 by 31 is halved downwards, so
    // the centre is 201 + 25 = 226 and 30 + 15 = 45.
    Button& b = main.AddButton(2, "B", 200, 10, 51, 31);
    desktop.RunUntilIdle();
    EXPECT_EQ(Describe(desktop.InputToPress(b)), "down 226 45 up 226 45");
    // The function only describes the input; nothing happens until the events are delivered.
    DeliverAll(desktop, desktop.InputToPress(b));
    EXPECT_EQ(main.commands, std::vector<int>{2});
    EXPECT_EQ(main.lastButton, &b);
    EXPECT_EQ(desktop.FocusButton(), &b);
}

TEST_F(DesktopTest, TheInputToPressLetsGoOfAButtonHeldDownWithoutItsCommand) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Button& a = main.AddButton(1, "A", 10, 10, 100, 30);
    Button& b = main.AddButton(2, "B", 200, 10, 50, 30);
    // The centre of A: 1 + 10 + 50 = 61 and 20 + 10 + 15 = 45.
    desktop.HandleEvent({InputEvent::Kind::MouseDown, {61, 45}, {}});
    ASSERT_TRUE(a.IsDown());
    // A's corner is at (11, 30), so a release at (10, 29) is just outside and lets go of A without
    // its command.
    EXPECT_EQ(Describe(desktop.InputToPress(b)), "up 10 29 down 226 45 up 226 45");  // beside A's corner
    DeliverAll(desktop, desktop.InputToPress(b));
    EXPECT_EQ(main.commands, std::vector<int>{2});
    EXPECT_FALSE(a.IsDown());

    // Held down on the very button: let go beside it, then pressed once.
    desktop.HandleEvent({InputEvent::Kind::MouseDown, {226, 45}, {}});
    DeliverAll(desktop, desktop.InputToPress(b));
    // One more command, not two: the first release falls beside the button.
    EXPECT_EQ(main.commands, (std::vector<int>{2, 2}));
}

TEST_F(DesktopTest, NoInputPressesAButtonWhoseCentreAnotherCovers) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    main.AddButton(1, "Wide", 10, 10, 100, 30);
    // Where the two overlap, a click would reach Wide, so an empty list is the honest answer
    // rather than input that presses the wrong button.
    Button& small = main.AddButton(2, "Small", 50, 20, 20, 10);  // centre (60, 25), inside Wide
    EXPECT_TRUE(desktop.InputToPress(small).empty());
    // Its centre is at 630 + 20 = 650, beyond the client width of 638, although its left edge can
    // be seen.
    Button& outside = main.AddButton(3, "Outside", 630, 10, 40, 20);  // centre right of the client area
    EXPECT_TRUE(desktop.InputToPress(outside).empty());
}

TEST_F(DesktopTest, TabCyclesButtonsAndSpaceOrReturnPressTheFocusedOne) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Button& a = main.AddButton(1, "A", 10, 10, 50, 30);
    Button& b = main.AddButton(2, "B", 70, 10, 50, 30);
    Button& c = main.AddButton(3, "C", 130, 10, 50, 30);
    // No button has the focus yet, so the first Tab goes to the first button added.
    Key(Key::Tab);
    EXPECT_EQ(desktop.FocusButton(), &a);
    Key(Key::Tab);
    EXPECT_EQ(desktop.FocusButton(), &b);
    Key(Key::Tab, true);
    EXPECT_EQ(desktop.FocusButton(), &a);
    // Going back from the first button wraps round to the last.
    Key(Key::Tab, true);
    EXPECT_EQ(desktop.FocusButton(), &c);
    Key(Key::Space);
    // Space has just pressed C, and Tab wraps from there to A, which Return then presses: commands
    // 3 and 1.
    Key(Key::Tab);
    Key(Key::Return);
    EXPECT_EQ(main.commands, (std::vector<int>{3, 1}));
}

TEST_F(DesktopTest, ButtonsAreDrawnOverPaintWithARaisedFace) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    main.fill = kRed;
    main.AddButton(1, "OK", 10, 10, 60, 30);
    desktop.RunUntilIdle();
    const Rect client = main.ClientScreenRect();
    const Bitmap& s = desktop.Screen();
    EXPECT_EQ(s.Pixel(client.left + 5, client.top + 5), kRed);
    // The window's red shows here, so the button must be drawn after the paint and must leave its
    // corner pixels untouched.
    EXPECT_EQ(s.Pixel(client.left + 10, client.top + 10), kRed);         // rounded corner left alone
    EXPECT_EQ(s.Pixel(client.left + 15, client.top + 15), kLightGrey);  // the face
    EXPECT_EQ(s.Pixel(client.left + 30, client.top + 10), kBlack);      // outline
    EXPECT_EQ(s.Pixel(client.left + 30, client.top + 11), kWhite);      // light
    // The button covers rows 10 to 39, so the shadow at 38 lies just inside the bottom outline.
    EXPECT_EQ(s.Pixel(client.left + 30, client.top + 38), kVgaDarkGrey);   // shadow
}

TEST_F(DesktopTest, GetDcIsTracedAndClippedToTheVisibleClientArea) {
    TraceLog trace;
    desktop.SetRecorder(&trace);
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Open("Top", {0, 0, 320, 480});
    desktop.RunUntilIdle();
    // Removes the lines of the first paints, so that only the drawing below is compared.
    trace.Clear();
    auto dc = main.GetDC();
    dc->SelectBrush({kRed});
    dc->SelectPen({PenStyle::Solid, 1, kRed});
    dc->Rectangle(0, 0, 638, 100);
    // The trace records the rectangle as asked for, while clipping affects only the pixels: at x
    // 100 the window on top stays as it was, at x 400 the red arrives.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"dc \"Main\"", "rect 0 0 638 100 1 ff0000 ff0000"}));
    EXPECT_NE(desktop.Screen().Pixel(100, 50), kRed);  // under the top window
    EXPECT_EQ(desktop.Screen().Pixel(400, 50), kRed);
}

// What a display that puts only the painted region on its surface would show after each step
// must be the screen: every pixel that changed lies in the region the desktop hands over.
TEST_F(DesktopTest, ThePaintedRegionHoldsEveryPixelThatChanged) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    auto file = std::make_unique<Menu>();
    file->AddItem("Open", 1).AddItem("Save", 2);
    auto bar = std::make_unique<Menu>();
    bar->AddPopup("File", std::move(file));
    main.SetMenu(std::move(bar));
    main.fill = kWhite;
    main.AddButton(1, "A", 10, 10, 50, 30);
    main.AddButton(2, "B", 70, 10, 50, 30);
    main.AddButton(3, "C", 130, 10, 50, 30);
    // Filled in by a later step; the steps capture it by reference, so the closing step sees the
    // window opened before it.
    ProbeWindow* view = nullptr;
    // The steps run in this order on the same desktop, and each starts from the state the last one
    // left. The first does nothing itself, because the paint still pending from the setup happens
    // when the loop runs until idle. The presses are given as client origin (1, 39) plus (140,
    // 20), a point inside button C.
    const struct {
        const char* step;
        std::function<void()> run;
    } kSteps[] = {
        {"the first paint", [] {}},
        {"a moved button focus", [&] { Key(Key::Tab); }},
        {"the focus moved again", [&] { Key(Key::Tab); }},
        {"a button held down", [&] { desktop.HandleEvent({InputEvent::Kind::MouseDown, {1 + 140, 39 + 20}, {}}); }},
        {"and let go", [&] { desktop.HandleEvent({InputEvent::Kind::MouseUp, {1 + 140, 39 + 20}, {}}); }},
        {"a repaint in another colour", [&] { main.fill = kRed; main.InvalidateClient(false); }},
        {"a menu opened", [&] { Key(Key::F10); Key(Key::Down); }},
        {"the next item", [&] { Key(Key::Down); }},
        {"the menu closed", [&] { Key(Key::Escape); Key(Key::Escape); }},
        {"a view shown over part", [&] { view = &Open("View", {200, 150, 500, 400}, &main); view->fill = kBlue; }},
        {"a drawing outside paint", [&] {
             auto dc = main.GetDC();
             dc->SelectBrush({kGreen});
             dc->SelectPen({PenStyle::Solid, 1, kGreen});
             dc->Rectangle(0, 200, 638, 300);
         }},
        {"the view closed", [&] { view->Close(); }},
    };
    for (const auto& step : kSteps) {
        // A copy, because the screen itself changes during the step.
        const Bitmap before = desktop.Screen();
        // Throws away what was painted earlier, so that the region taken below belongs to this
        // step alone.
        desktop.TakePaintedRegion();
        step.run();
        desktop.RunUntilIdle();
        const Region painted = desktop.TakePaintedRegion();
        const Bitmap& after = desktop.Screen();
        // Counts only changed pixels outside the region. The region may be larger than the change,
        // since repainting a pixel in the same colour does no harm.
        int missed = 0;
        for (int y = 0; y < after.Height(); ++y)
            for (int x = 0; x < after.Width(); ++x) missed += after.Pixel(x, y) != before.Pixel(x, y) && !painted.Contains({x, y});
        EXPECT_EQ(missed, 0) << step.step;
    }
}

TEST_F(DesktopTest, ThePaintedRegionIsTheWholeScreenFirstAndThenOnlyTheFacesThatChanged) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    main.AddButton(1, "A", 10, 10, 50, 30);
    main.AddButton(2, "B", 70, 10, 50, 30);
    main.AddButton(3, "C", 130, 10, 50, 30);
    desktop.RunUntilIdle();
    EXPECT_EQ(Area(desktop.TakePaintedRegion()), 640 * 480);
    // Taking the region also empties it.
    EXPECT_TRUE(desktop.TakePaintedRegion().Empty());
    const Rect client = main.ClientScreenRect();
    // Buttons are placed in client coordinates, the painted region is in screen coordinates.
    const Rect a = Rect{10, 10, 60, 40}.Offset(client.left, client.top);
    const Rect b = Rect{70, 10, 120, 40}.Offset(client.left, client.top);
    // The focus comes to A: its face alone.
    Key(Key::Tab);
    desktop.RunUntilIdle();
    Region painted = desktop.TakePaintedRegion();
    EXPECT_EQ(painted.Bounds(), a);
    // The area equals that of the bounds, so the region is the whole face and nothing else.
    EXPECT_EQ(Area(painted), 50 * 30);
    // It moves on to B: A's face and B's, not C's.
    Key(Key::Tab);
    desktop.RunUntilIdle();
    painted = desktop.TakePaintedRegion();
    EXPECT_EQ(painted.Bounds(), (Rect{a.left, a.top, b.right, b.bottom}));
    // The bounds are 110 wide, 3300 pixels, but the area is 3000: the gap of ten columns between A
    // and B is not part of the region.
    EXPECT_EQ(Area(painted), 2 * 50 * 30);
    // A repaint of the client area draws every face again.
    main.InvalidateClient(false);
    desktop.RunUntilIdle();
    // The buttons lie inside the client area, so the bounds are the client area itself and the
    // frame is left out.
    EXPECT_EQ(desktop.TakePaintedRegion().Bounds(), client);
}

TEST_F(DesktopTest, CtrlPAndPrintScreenCallThePrintHandler) {
    Open("Main", {0, 0, 640, 480});
    int prints = 0;
    desktop.SetPrintScreenHandler([&] { ++prints; });
    Key(Key::Character, false, false, true, 'p');
    Key(Key::PrintScreen);
    // The letter alone does not print, which leaves two calls from the three keys.
    Key(Key::Character, false, false, false, 'p');
    EXPECT_EQ(prints, 2);
}

TEST_F(DesktopTest, SystemMenuCloseAndAltF4AskTheWindowToClose) {
    // Built by hand because Open sets no style, and this test needs the system menu and the
    // minimise box.
    auto window = std::make_unique<ProbeWindow>(desktop, nullptr, "Main", log);
    window->SetStyle({.caption = true, .systemMenu = true, .minimizeBox = true});
    ProbeWindow& main = static_cast<ProbeWindow&>(desktop.Show(std::move(window)));
    int minimised = 0;
    desktop.SetMinimizeHandler([&] { ++minimised; });
    desktop.RunUntilIdle();
    Click({630, 8});  // the minimise box
    EXPECT_EQ(minimised, 1);

    Click({8, 8});  // the system-menu box opens its popup
    desktop.RunUntilIdle();
    // Its last item is "Close".
    Key(Key::Up);
    Key(Key::Return);
    // The request is logged at once; the window is destroyed, and quitting requested, only in the
    // idle run below.
    EXPECT_EQ(log.back(), "close-request Main");
    desktop.RunUntilIdle();
    EXPECT_TRUE(desktop.QuitRequested());
    (void)main;
}

TEST_F(DesktopTest, AltF4ClosesOnlyAWindowWithASystemMenu) {
    ProbeWindow& main = Open("Main", {0, 0, 640, 480});
    Key(Key::F4, false, true);
    // Nothing has run until idle, so there is no paint entry either and an empty log means that no
    // request was made.
    EXPECT_TRUE(log.empty());
    main.SetStyle({.caption = true, .systemMenu = true});
    Key(Key::F4, false, true);
    EXPECT_EQ(log, std::vector<std::string>{"close-request Main"});
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A page's display: the system menu without Alt+F4, and taps that land on the small things of a
// frame a finger nearly hits.
class PageFrameTest : public testing::Test {
protected:
    // Gives both desktops the same window, style and menu, so that a difference between their
    // screens comes from the one setting changed on the page.
    PageFrameTest() {
        for (Desktop* d : {&desktop, &page}) {
            auto window = std::make_unique<testing_support::ProbeWindow>(*d, nullptr, "Main", log);
            window->SetStyle({.caption = true, .systemMenu = true, .minimizeBox = true});
            auto menu = std::make_unique<Menu>();
            menu->AddItem("File", 1);
            menu->AddItem("Help", 2);
            window->SetMenu(std::move(menu));
            d->Show(std::move(window));
            d->RunUntilIdle();
        }
        page.SetCloseKeyShown(false);
    }
    Desktop desktop;
    Desktop page;
    // Shared by both windows, which also have the same caption; an entry does not tell which
    // desktop it came from.
    std::vector<std::string> log;
};

// The white pixels under the menu bar, left of x 300: the open system menu's (the client area
// is light grey).
int WhiteUnderTheMenuBar(const Bitmap& screen) {
    int white = 0;
    // Rows 40 to 55 lie below the menu bar and its line, within the client area, where the open
    // popup is the only white.
    for (int y = 40; y < 56; ++y)
        for (int x = 0; x < 300; ++x) white += screen.Pixel(x, y) == kWhite ? 1 : 0;
    return white;
}

TEST_F(PageFrameTest, SystemMenuOfAPageNamesNoKeyBesideClose) {
    for (Desktop* d : {&desktop, &page}) {
        d->HandleEvent({InputEvent::Kind::MouseDown, {8, 8}, {}});
        d->HandleEvent({InputEvent::Kind::MouseUp, {8, 8}, {}});
        d->RunUntilIdle();
    }
    // "Close  Alt+F4" needs a wider popup than "Close".
    EXPECT_GT(WhiteUnderTheMenuBar(desktop.Screen()), WhiteUnderTheMenuBar(page.Screen()));
    // 16 rows of 19 pixels make 304, so more than that means a popup wider than the box it hangs
    // from. Without this check two closed popups would go unnoticed on the page's side.
    EXPECT_GT(WhiteUnderTheMenuBar(page.Screen()), 16 * 19);  // the popup is open, wider than the system box
    // Close is still the last item, and still closes.
    page.HandleEvent({InputEvent::Kind::Key, {}, {Key::Up}});
    // Only the page receives these keys, so the last entry in the shared log is its own.
    page.HandleEvent({InputEvent::Kind::Key, {}, {Key::Return}});
    EXPECT_EQ(log.back(), "close-request Main");
}

TEST_F(PageFrameTest, FingerTargetMovesANearMissOntoTheFrameOnly) {
    // The full-screen window: caption y 1..18, system box x 1..18, minimise box x 621..638, the
    // menu bar under the caption's line, then the client area.
    const Rect file = chrome::MenuBarItemRects(*page.TopWindow())[0];
    // Taken from the laid-out item instead of fixed numbers, as its width depends on the text.
    const Point fileCentre{file.left + file.Width() / 2, file.top + file.Height() / 2};
    const struct {
        Point tap;
        Point lands;
        const char* why;
    } cases[] = {
        {{10, 10}, {10, 10}, "on the system box: where it touched"},
        {{23, 10}, {10, 10}, "5 right of the system box"},
        {{615, 4}, {630, 10}, "6 left of the minimise box"},
        {{300, 10}, {300, 10}, "mid-caption: nothing within reach"},
        {{fileCentre.x, 19}, fileCentre, "on the line over the menu bar's first item"},
        {{5, 42}, {5, 42}, "in the client area, 4 under the menu bar: the view's own"},
        {{10, 36}, {10, 36}, "on the menu bar's first item"},
    };
    for (const auto& c : cases) {
        // The reach is 8 pixels. A tap at x 23 is 5 past the system box, which ends at 18, and
        // moves to its centre (10, 10). The tap at (5, 42) is just as near the menu bar but stays,
        // because the client area belongs to the view.
        const Point lands = page.FingerTarget(c.tap, 8);
        EXPECT_EQ(lands.x, c.lands.x) << c.why;
        EXPECT_EQ(lands.y, c.lands.y) << c.why;
    }
}

}  // namespace
}  // namespace platform
