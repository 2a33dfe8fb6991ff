/*
 * Checks that a dialog's caption fits its caption bar. For a list of dialogs it draws the window
 * chrome on a black screen and counts the white pixels right of the system-menu box, then compares
 * them with the count for the same caption drawn alone in the system font. A second test looks at
 * the templates without drawing: a long caption widens a message box but leaves its height alone,
 * and the controls still fit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/Desktop.h"
#include "platform/DialogWindow.h"
#include "platform/Font.h"
#include "platform/WindowChrome.h"
#include "resources/Resources.h"

namespace {

using platform::Bitmap;
using platform::DialogTemplate;
using platform::Rect;
using platform::Region;

// make builds the template when the test runs, so the table of cases holds just names and
// functions.
struct DialogCase {
    std::string name;
    std::function<DialogTemplate()> make;
};

void PrintTo(const DialogCase& dialog, std::ostream* out) { *out << dialog.name; }

// The pointer is followed unchecked, so command must be one for which HelpDialog returns a dialog.
DialogCase Help(int command) {
    return {"Help" + std::to_string(command), [command] { return *resources::HelpDialog(command); }};
}

// caption is captured by value because the lambda runs after this function has returned.
DialogCase Message(std::string name, std::string caption) {
    return {std::move(name), [caption] { return resources::MessageBoxDialog(caption, "The draw was not saved."); }};
}

// The right and bottom edges of area are exclusive, and a match adds 1 as a bool.
int Count(const Bitmap& bitmap, Rect area, platform::Color colour) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += bitmap.Pixel(x, y) == colour;
    return count;
}

class DialogCaptionTest : public testing::TestWithParam<DialogCase> {};

// The caption bar of the open dialog shows every pixel of its caption's text: as many as the
// text has drawn alone, all of them to the right of the system-menu box.
TEST_P(DialogCaptionTest, CaptionShowsWholeBesideTheSystemMenuBox) {
    const DialogTemplate dialog = GetParam().make();
    platform::Desktop desktop;
    platform::Window owner(desktop, nullptr, "Owner");
    platform::DialogWindow window(desktop, owner, dialog);
    window.SetPosition(0, 0);
    // Starting from black leaves no earlier white to be counted as caption ink.
    desktop.Screen().Fill(desktop.Screen().Bounds(), platform::kBlack);
    platform::chrome::DrawWindowChrome(desktop.Screen(), window, true, -1, Region(desktop.Screen().Bounds()));

    const platform::Font& font = platform::Font::System();
    // The bitmap is as wide as the text measures and one cell high, so its white pixels stand for
    // the full ink of the caption.
    Bitmap alone(font.TextWidth(dialog.caption), font.CellHeight(), platform::kBlack);
    font.DrawTransparent(alone, 0, 0, dialog.caption, platform::kWhite, Region(alone.Bounds()));
    const int ink = Count(alone, alone.Bounds(), platform::kWhite);

    const Rect caption = platform::chrome::CaptionRect(window);
    const Rect box = platform::chrome::SystemBoxRect(window);
    // Without a box the area counted below would have no meaningful left edge.
    ASSERT_FALSE(box.Empty());
    // The box's own white bar and the line at its right are not the caption's.
    const Rect besideBox{box.right + 1, caption.top, caption.right, caption.bottom};
    EXPECT_EQ(Count(desktop.Screen(), besideBox, platform::kWhite), ink)
        << '"' << dialog.caption << "\" in a caption bar " << caption.Width() << " pixels wide";
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogCaptionTest,
    testing::Values(DialogCase{"About", [] { return resources::AboutDialog(); }}, Help(109), Help(110), Help(111),
                    Help(112), Help(113), Help(1131), Help(1132), Help(114), Help(115), Help(1151), Help(1152),
                    Help(116), Help(1161), Help(1162), Help(117), Help(118), Message("Sortilex", "Sortilex"),
                    Message("EnterNewData", "Enter New Data"),
                    Message("LongCaption", "A caption longer than a message box is wide, beside its system menu box"),
                    Message("OneLetter", "S")),
    [](const testing::TestParamInfo<DialogCase>& param) { return param.param.name; });

TEST(DialogWidthTest, GrowsForTheCaptionOnlyAndKeepsTheButtonCentred) {
    const DialogTemplate narrow = *resources::HelpDialog(115);
    EXPECT_GT(narrow.width, 132);  // wider than its template, for its caption
    const DialogTemplate wide = resources::MessageBoxDialog(std::string(80, 'W'), "Short.");
    const DialogTemplate usual = resources::MessageBoxDialog("Sortilex", "Short.");
    EXPECT_GT(wide.width, usual.width);
    // Both boxes hold the same text, so the longer caption must not add height.
    EXPECT_EQ(wide.height, usual.height);
    for (const DialogTemplate* dialog : {&narrow, &wide}) {
        for (const platform::DialogControl& c : dialog->controls) {
            if (c.kind == platform::DialogControl::Kind::Button) {
                // This is twice the distance between the two centres, and 1 is allowed for
                // rounding: a button 40 wide at x = 46 in a dialog 133 wide gives 92 + 40 - 133 =
                // -1.
                EXPECT_LE(std::abs(2 * c.x + c.width - dialog->width), 1) << dialog->caption;
            } else {
                EXPECT_LE(c.x + c.width, dialog->width) << dialog->caption;
            }
        }
    }
}

}  // namespace
