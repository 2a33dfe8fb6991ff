/*
 * Drives a desktop with a dialog over one owner window and checks placement, input, repainting and
 * the drawn controls; further tests exercise text wrapping by itself. The fixture shows the owner,
 * and its helpers feed input events to the desktop and then run it until idle, so that pending
 * painting is done before pixels are read. A test opens a dialog from a template, acts through the
 * helpers or the desktop, and reads the screen bitmap, the desktop's state and what the owner
 * window has noted. The wrapping tests need only the system font's widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProbeWindow.h"
#include "platform/DialogWindow.h"
#include "platform/TextWrap.h"
#include "platform/TraceLog.h"

namespace platform {
namespace {

using testing_support::ProbeWindow;

// Sizes are in dialog units, and a control's values run kind, id, x, y, width, height, text and
// icon. The position is filled in even when positioned is false, so a centred dialog also shows
// that x and y are then ignored.
DialogTemplate HelpBox(bool positioned) {
    DialogTemplate dialog;
    dialog.caption = "Help";
    dialog.width = 180;
    dialog.height = 60;
    dialog.positioned = positioned;
    dialog.x = 20;
    dialog.y = 10;
    dialog.controls.push_back({DialogControl::Kind::Text, -1, 6, 4, 168, 30, "Some words that wrap onto lines.", nullptr});
    // DialogOkCentre repeats the rectangle 70, 40, 40, 18, so the two places must change together.
    dialog.controls.push_back({DialogControl::Kind::Button, 1, 70, 40, 40, 18, "OK", nullptr});
    return dialog;
}

class DialogTest : public testing::Test {
public:
    void ClickOk() { Click(DialogOkCentre()); }
    // The member function Key hides the type of the same name inside the class, so the parameter
    // type has to be qualified. Key::Return still works in the tests, because lookup before "::"
    // ignores functions.
    void PressKey(platform::Key key, bool alt = false) { Key(key, alt); }
    void EndIt() { desktop.EndDialog(); }
    void EndByInput() {
        for (const InputEvent& event : desktop.InputToEndDialog()) desktop.HandleEvent(event);
        desktop.RunUntilIdle();
    }

protected:
    Desktop desktop;
    std::vector<std::string> log;
    ProbeWindow* main = nullptr;

    void SetUp() override {
        auto window = std::make_unique<ProbeWindow>(desktop, nullptr, "Main", log);
        window->SetStyle({.caption = true, .systemMenu = true});
        window->AddButton(1000, "Main button", 10, 10, 100, 30);
        // The window is moved into the desktop, so main is a plain pointer that owns nothing. The
        // cast relies on Show returning the very window it was given.
        main = &static_cast<ProbeWindow&>(desktop.Show(std::move(window)));
        desktop.RunUntilIdle();
    }
    void Click(Point screen) {
        desktop.HandleEvent({InputEvent::Kind::MouseDown, screen, {}});
        desktop.HandleEvent({InputEvent::Kind::MouseUp, screen, {}});
        desktop.RunUntilIdle();
    }
    void Key(platform::Key key, bool alt = false) {
        desktop.HandleEvent({InputEvent::Kind::Key, {}, {key, 0, false, alt, false}});
        desktop.RunUntilIdle();
    }
    // Converts the OK button from dialog units and adds the client origin to get a screen point.
    // With no dialog open the button rectangle is empty, and the result is the client rectangle's
    // top left corner.
    Point DialogOkCentre() const {
        const Rect client = desktop.DialogClientScreenRect();
        const Rect ok = desktop.ActiveDialog() ? Rect::FromSize(DialogUnitsToPixelsX(70), DialogUnitsToPixelsY(40),
                                                                DialogUnitsToPixelsX(40), DialogUnitsToPixelsY(18))
                                               : Rect{};
        return {client.left + ok.left + ok.Width() / 2, client.top + ok.top + ok.Height() / 2};
    }
};

TEST_F(DialogTest, PositionedRelativeToOwnerClientOrCentred) {
    desktop.OpenDialog(HelpBox(true), *main);
    const Rect client = main->ClientScreenRect();
    // The offset runs from the owner's client area to the dialog's outer frame, while the
    // template's width and height give the dialog's client area.
    EXPECT_EQ(desktop.DialogScreenRect().left, client.left + DialogUnitsToPixelsX(20));
    EXPECT_EQ(desktop.DialogScreenRect().top, client.top + DialogUnitsToPixelsY(10));
    EXPECT_EQ(desktop.DialogClientScreenRect().Width(), DialogUnitsToPixelsX(180));
    EXPECT_EQ(desktop.DialogClientScreenRect().Height(), DialogUnitsToPixelsY(60));
    desktop.EndDialog();

    desktop.OpenDialog(HelpBox(false), *main);
    const Rect d = desktop.DialogScreenRect();
    // Left plus right is twice the centre, so this asks for the middle of a 640 by 480 screen. The
    // tolerance of 1 allows for an odd leftover pixel.
    EXPECT_LE(std::abs((d.left + d.right) - 640), 1);
    EXPECT_LE(std::abs((d.top + d.bottom) - 480), 1);
    EXPECT_EQ(desktop.ActiveDialog()->caption, "Help");
    EXPECT_EQ(desktop.Windows().size(), 1u);  // the dialog is not a top-level window
}

TEST_F(DialogTest, OwnerGetsNoInputWhileOpen) {
    desktop.OpenDialog(HelpBox(false), *main);
    desktop.RunUntilIdle();
    const Rect client = main->ClientScreenRect();
    Click({client.left + 20, client.top + 20});  // the owner's button
    Click({client.left + 5, client.top + 400});  // the owner's client area
    Key(Key::Tab);
    // A direct call must be refused as well, not just mouse and key events.
    desktop.PressButton(*main->FindButton(1000));
    EXPECT_TRUE(main->commands.empty());
    EXPECT_TRUE(main->clicks.empty());
    EXPECT_TRUE(desktop.HasDialog());
}

enum class EndBy { ClickOk, Return, Space, Escape, AltF4, EndDialog, InputToEndDialog };

class DialogEndTest : public DialogTest, public testing::WithParamInterface<EndBy> {
protected:
    void End() {
        switch (GetParam()) {
            case EndBy::ClickOk: ClickOk(); break;
            case EndBy::Return: PressKey(Key::Return); break;
            case EndBy::Space: PressKey(Key::Space); break;
            case EndBy::Escape: PressKey(Key::Escape); break;
            case EndBy::AltF4: PressKey(Key::F4, true); break;
            case EndBy::EndDialog: EndIt(); break;
            case EndBy::InputToEndDialog: EndByInput(); break;
        }
    }
};

TEST_P(DialogEndTest, EndsTheDialogAndRepaintsWhatItCovered) {
    desktop.OpenDialog(HelpBox(false), *main);
    // The opening paint must be finished before the counter is read, or it would mix with the one
    // repaint expected from closing.
    desktop.RunUntilIdle();
    const Rect covered = desktop.DialogScreenRect();
    // The probe point has to be white dialog area now, or finding it light grey later would prove
    // nothing.
    ASSERT_EQ(desktop.Screen().Pixel(covered.left + 30, covered.top + 30), kWhite);
    const int paints = main->paints;
    End();
    desktop.RunUntilIdle();
    EXPECT_FALSE(desktop.HasDialog());
    EXPECT_EQ(main->paints, paints + 1);
    EXPECT_EQ(main->lastClip.Bounds(), covered.Intersect(main->ClientScreenRect()));
    EXPECT_EQ(desktop.Screen().Pixel(covered.left + 30, covered.top + 30), kLightGrey);
    EXPECT_EQ(desktop.FocusWindow(), main);
    // The dialog's OK must not reach the owner as a command, and Alt+F4 must close the dialog
    // without asking the desktop to quit.
    EXPECT_TRUE(main->commands.empty());
    EXPECT_FALSE(desktop.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, DialogEndTest,
                         testing::Values(EndBy::ClickOk, EndBy::Return, EndBy::Space, EndBy::Escape, EndBy::AltF4,
                                         EndBy::EndDialog, EndBy::InputToEndDialog),
                         [](const testing::TestParamInfo<EndBy>& param) -> std::string {
                             // These strings become part of the test names, so they must be unique
                             // and free of blanks. A new way out needs an entry here, in the value
                             // list and in End.
                             switch (param.param) {
                                 case EndBy::ClickOk: return "ClickOk";
                                 case EndBy::Return: return "Return";
                                 case EndBy::Space: return "Space";
                                 case EndBy::Escape: return "Escape";
                                 case EndBy::AltF4: return "AltF4";
                                 case EndBy::EndDialog: return "EndDialog";
                                 case EndBy::InputToEndDialog: return "InputToEndDialog";
                             }
                             return "Unknown";
                         });

TEST_F(DialogTest, TheInputThatEndsADialogClosesItsSystemMenuFirst) {
    EXPECT_TRUE(desktop.InputToEndDialog().empty());
    desktop.OpenDialog(HelpBox(false), *main);
    desktop.RunUntilIdle();
    const Rect frame = desktop.DialogScreenRect();
    Click({frame.left + 5, frame.top + 8});  // its system-menu box
    // With the menu open, F10 comes first to close it, and Return then presses OK.
    EXPECT_EQ(testing_support::Describe(desktop.InputToEndDialog()), "F10 Return");
    EndByInput();
    EXPECT_FALSE(desktop.HasDialog());
    EXPECT_EQ(desktop.FocusWindow(), main);
    EXPECT_EQ(desktop.Screen().Pixel(frame.left + 30, frame.top + 30), kLightGrey);
    // The owner's buttons are out of reach while it is open, its own within.
    desktop.OpenDialog(HelpBox(false), *main);
    EXPECT_TRUE(desktop.InputToPress(*main->FindButton(1000)).empty());
    // The desktop has not run idle since the dialog opened, so OpenDialog itself must already have
    // put the focus on a button. Handling the events closes the dialog at once, without an idle
    // run.
    for (const InputEvent& event : desktop.InputToPress(*desktop.FocusButton())) desktop.HandleEvent(event);
    EXPECT_FALSE(desktop.HasDialog());
}

TEST_F(DialogTest, DialogIsNotTracedAndShowsItsText) {
    TraceLog trace;
    // The recorder is attached after SetUp has painted the owner, so any line in the trace would
    // come from opening the dialog.
    desktop.SetRecorder(&trace);
    desktop.OpenDialog(HelpBox(false), *main);
    desktop.RunUntilIdle();
    EXPECT_TRUE(trace.Lines().empty());
    const Rect client = desktop.DialogClientScreenRect();
    int black = 0;
    for (int y = client.top; y < client.top + 30; ++y)
        for (int x = client.left; x < client.right; ++x) black += desktop.Screen().Pixel(x, y) == kBlack;
    EXPECT_GT(black, 50);
}

TEST_F(DialogTest, ControlsSitAtTheirDialogUnitPositions) {
    Bitmap icon(32, 32, kRed);
    DialogTemplate about;
    about.caption = "About ";
    about.width = 141;
    about.height = 145;
    about.positioned = true;
    about.x = 89;
    about.y = 14;
    about.controls = {{DialogControl::Kind::CenteredText, 102, 16, 15, 108, 9, "Sortilex", nullptr},
                      {DialogControl::Kind::Icon, -1, 62, 40, 16, 16, "", &icon},
                      {DialogControl::Kind::BlackFrame, -1, 10, 8, 120, 106, "", nullptr},
                      {DialogControl::Kind::Button, 1, 50, 121, 40, 18, "OK", nullptr}};
    desktop.OpenDialog(about, *main);
    desktop.RunUntilIdle();
    const Rect client = desktop.DialogClientScreenRect();
    const Bitmap& s = desktop.Screen();
    auto at = [&](int x, int y) { return s.Pixel(client.left + x, client.top + y); };

    const Rect iconAt = DialogUnitsToPixels(62, 40, 16, 16);
    EXPECT_EQ(at(iconAt.left, iconAt.top), kRed);
    EXPECT_EQ(at(iconAt.left + 31, iconAt.top + 31), kRed);
    EXPECT_NE(at(iconAt.left - 1, iconAt.top), kRed);

    const Rect frame = DialogUnitsToPixels(10, 8, 120, 106);
    EXPECT_EQ(at(frame.left, frame.top + 50), kBlack);
    EXPECT_EQ(at(frame.right - 1, frame.top + 50), kBlack);
    EXPECT_EQ(at(frame.left + 50, frame.bottom - 1), kBlack);
    EXPECT_EQ(at(frame.left + 1, frame.top + 50), kWhite);

    // The centred text's ink is balanced about the middle of its control.
    const Rect text = DialogUnitsToPixels(16, 15, 108, 9);
    int first = -1;
    int last = -1;
    // Columns form the outer loop, so the first black pixel met is the leftmost and the last one
    // the rightmost. The control lies inside the black frame, so the frame's own lines are not
    // scanned.
    for (int x = text.left; x < text.right; ++x)
        for (int y = text.top; y < text.bottom; ++y)
            if (at(x, y) == kBlack) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    // Compares the left margin with the right one. Ink from 10 to 89 in a control from 0 to 100
    // would give 10 and 100 - 1 - 89 = 10; a difference of up to 3 pixels is accepted.
    EXPECT_LE(std::abs((first - text.left) - (text.right - 1 - last)), 3);

    EXPECT_EQ(desktop.FocusButton(), desktop.FocusWindow()->FindButton(1));
}

TEST(TextWrapTest, BreaksAtBlanksWithinTheWidth) {
    const Font& font = Font::System();
    const std::string text = "Analyze how many Times Numbers were drawn during Indicated Period of Time.";
    const int width = 150;
    const std::vector<std::string> lines = WrapText(text, width);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(font.TextWidth(line), width) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Joining with one blank restores the text, so each break takes the place of exactly one blank
    // and no word is lost.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(WrapText("a\nb", 200), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(WrapText("   indented", 200), std::vector<std::string>{"   indented"});
}

// A word no line can hold (a file's path) breaks inside: after the last '/' or '-' that fits,
// else after as many characters as fit. Widths by hand from the advances: m 11, n 8, a 7, b 8,
// c 6, / 4.
struct LongWordCase {
    const char* name;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class TextWrapLongWordTest : public testing::TestWithParam<LongWordCase> {};

TEST_P(TextWrapLongWordTest, BreaksInsideTheWord) {
    EXPECT_EQ(WrapText(GetParam().text, GetParam().width), GetParam().lines);
}

// In the last case the remaining "mmm" takes 33 of 35 pixels, so "nn" with its 16 needs a line of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Words, TextWrapLongWordTest,
    testing::Values(
        // "mm" is 22 pixels, "mmm" 33.
        LongWordCase{"NoBreakCharacter", "mmmmmm", 30, {"mm", "mm", "mm"}},
        // "an" stays on its line; the word below it breaks.
        LongWordCase{"AfterAWord", "an mmmmmm", 30, {"an", "mm", "mm", "mm"}},
        // "/aa/bb" is 45 of 50, "/aa/bbb" 53: the break goes back to after "/aa/"; "bbbb/cc" is 48.
        LongWordCase{"AfterASlash", "/aa/bbbb/cc", 50, {"/aa/", "bbbb/cc"}},
        // "bbbb-" is 36 of 40: the dash ends the line.
        LongWordCase{"AfterADash", "bbbb-cccc", 40, {"bbbb-", "cccc"}},
        // Words that fit are not broken, however long the next.
        LongWordCase{"FittingWordsStayWhole", "nn mmmmmm nn", 35, {"nn", "mmm", "mmm", "nn"}}),
    [](const testing::TestParamInfo<LongWordCase>& param) { return std::string(param.param.name); });

TEST(TextWrapTest, APathLongerThanTheLineIsKeptWholeOverItsLines) {
    const std::string path = "/home/someone/.local/share/sortilex/archive.bin.damaged-19970104-120000";
    const std::vector<std::string> lines = WrapText("Renamed aside to " + path + ".", 120);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Font::System().TextWidth(lines[i]), 120) << lines[i];
        if (i > 0) joined += lines[i];
    }
    EXPECT_EQ(lines[0], "Renamed aside to");
    EXPECT_EQ(joined, path + ".");
}

}  // namespace
}  // namespace platform
