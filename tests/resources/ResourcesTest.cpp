/*
 * Tests the menus, help dialogs, message boxes and pictures that the program builds in code. Menus
 * and help dialogs are fetched by id and checked for content and layout; message boxes are laid
 * out around texts of awkward length. Text is measured with the system font, after dialog units
 * are converted to pixels, because room in a control can only be compared with text in the same
 * unit. The picture and icons are read pixel by pixel, and the icon tests run once for each size
 * listed at the end.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Font.h"
#include "platform/TextWrap.h"
#include "resources/DialogLayout.h"
#include "resources/Resources.h"
#include "tests/support/DialogExtent.h"

namespace {

using resources::MenuId;

// Every menu, with its resource name for the messages.
const struct {
    MenuId id;
    const char* name;
} kMenus[] = {
    {MenuId::Main, "menum"},
    {MenuId::FrequencyAnalyzer, "menu1"},
    {MenuId::RegressionAnalyzer, "menu2"},
    {MenuId::ConjunctionAnalyzer, "menu3"},
    {MenuId::OverdueChart, "menu4"},
    {MenuId::FrequencyChartSelector, "menu5"},
    {MenuId::Patterns, "menu6"},
    {MenuId::DataEntrySelector, "menu7"},
    {MenuId::TrendGraphSelector, "menu8"},
    {MenuId::SkippingHabit, "menu9"},
    {MenuId::RandomGenerator, "menu0"},
    {MenuId::FrequencyChart, "menu_1"},
    {MenuId::TrendGraph, "menu_2"},
    {MenuId::DataEntry, "menu_3"},
};

TEST(MenuTest, EveryMenuEndsWithHelpAtTheRightHoldingOnlyHelpCommands) {
    // The same ids that HelpDialogTest asks dialogs for, so a new help command has to be entered
    // in both lists.
    const std::set<int> help = {109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 1131, 1132, 1151, 1152, 1161, 1162, 1403};
    for (const auto& [id, name] : kMenus) {
        const auto menu = resources::LoadMenu(id);
        ASSERT_NE(menu, nullptr) << name;
        const auto& last = menu->Items().back();
        EXPECT_EQ(last.text, "Help") << name;
        EXPECT_TRUE(last.rightAligned) << name;
        ASSERT_NE(last.popup, nullptr);
        for (const auto& item : last.popup->Items()) EXPECT_TRUE(help.count(item.command)) << name << item.command;
        // Stops before the last item, which is Help. Writing i + 1 < size keeps the unsigned size
        // from wrapping round, as size - 1 would on an empty menu.
        for (std::size_t i = 0; i + 1 < menu->Items().size(); ++i) EXPECT_FALSE(menu->Items()[i].rightAligned);
    }
}

TEST(MenuTest, ViewMenusHoldTheirCommands) {
    struct Case {
        MenuId id;
        const char* name;
        // Samples of what a view offers and of what belongs to other views, not the full list of
        // its commands.
        std::vector<int> has;
        std::vector<int> hasNot;
    };
    const Case cases[] = {
        {MenuId::FrequencyAnalyzer, "menu1", {109}, {601, 101, 301}},
        {MenuId::RegressionAnalyzer, "menu2", {601, 608, 649, 110}, {101, 301}},
        {MenuId::FrequencyChartSelector, "menu5", {301, 304, 401, 404, 1131}, {601}},
        {MenuId::DataEntrySelector, "menu7", {1151}, {301, 401}},
        {MenuId::TrendGraphSelector, "menu8", {301, 404, 1161}, {601}},
        {MenuId::SkippingHabit, "menu9", {601, 649, 101, 106, 117}, {301}},
        {MenuId::TrendGraph, "menu_2", {601, 649, 1162}, {101}},
    };
    for (const Case& c : cases) {
        const auto menu = resources::LoadMenu(c.id);
        for (int command : c.has) EXPECT_TRUE(menu->HasCommand(command)) << c.name << ' ' << command;
        for (int command : c.hasNot) EXPECT_FALSE(menu->HasCommand(command)) << c.name << ' ' << command;
    }
}

TEST(HelpDialogTest, EveryTextFitsAboveTheCentredOkButton) {
    for (int command : {109, 110, 111, 112, 113, 1131, 1132, 114, 115, 1151, 1152, 116, 1161, 1162, 117, 118, 1403}) {
        const platform::DialogTemplate* dialog = resources::HelpDialog(command);
        ASSERT_NE(dialog, nullptr) << command;
        EXPECT_LE(resources::TextBottom(*dialog), resources::ButtonTop(*dialog)) << command;
        int buttons = 0;
        for (const auto& c : dialog->controls) {
            if (c.kind == platform::DialogControl::Kind::Button) {
                ++buttons;
                // 1 is the id that the command names give to Ok.
                EXPECT_EQ(c.id, 1);
                EXPECT_EQ(c.text, "OK");
                EXPECT_EQ(c.width, 40);
                EXPECT_EQ(c.height, 18);
                // Centred to within half a unit, doubled to stay in whole numbers. In a dialog 191
                // wide the 40-wide button can stand at 75 or 76, giving -1 or 1; in one 202 wide,
                // 81 gives exactly 0.
                EXPECT_LE(std::abs(2 * c.x + c.width - dialog->width), 1) << command;
                EXPECT_LE(c.y + c.height, dialog->height);
                continue;
            }
            // A dialog holds nothing but texts and its button; the checks below are meant for
            // texts only.
            ASSERT_EQ(c.kind, platform::DialogControl::Kind::Text);
            EXPECT_GE(c.x, 0);
            EXPECT_LE(c.x + c.width, dialog->width) << command << ' ' << c.text;
            // The wrapped text needs no more lines than its control has room for.
            const int lines = resources::WrappedLineCount(c.text, platform::DialogUnitsToPixelsX(c.width));
            EXPECT_LE(lines * platform::Font::System().CellHeight(), platform::DialogUnitsToPixelsY(c.height))
                << command << ' ' << c.text;
            // Side by side texts stay on one line.
            if (c.height == 8) {
                // A control 8 units high has room for a single line. Its text must therefore fit
                // unwrapped, or it would run into the text beside it.
                EXPECT_LE(platform::Font::System().TextWidth(c.text), platform::DialogUnitsToPixelsX(c.width));
            }
        }
        EXPECT_EQ(buttons, 1);
        EXPECT_FALSE(dialog->positioned);
    }
    // 12 is the About command and 119 is not among the help ids; for both the answer is a null
    // pointer, not an empty dialog.
    EXPECT_EQ(resources::HelpDialog(12), nullptr);
    EXPECT_EQ(resources::HelpDialog(119), nullptr);
}

TEST(HelpDialogTest, KeepsTheGivenSizeWhereTheTextsFit) {
    EXPECT_EQ(resources::HelpDialog(1131)->width, 191);
    EXPECT_EQ(resources::HelpDialog(1131)->height, 153);
    EXPECT_EQ(resources::HelpDialog(118)->height, 61);
    EXPECT_EQ(resources::HelpDialog(117)->width, 202);
    EXPECT_EQ(resources::HelpDialog(117)->height, 116);
}

TEST(HelpDialogTest, IndentedTextsStandFurtherRight) {
    const auto& c = resources::HelpDialog(1131)->controls;
    // The reads below go up to index 5, so a shorter list has to end the test here.
    ASSERT_GE(c.size(), 6u);
    // The position of a text gives its level: the second, third and fourth step further in, the
    // fifth stays level with the fourth, and the sixth returns to the margin of the first.
    EXPECT_GT(c[2].x, c[1].x);
    EXPECT_GT(c[3].x, c[2].x);
    EXPECT_EQ(c[4].x, c[3].x);
    EXPECT_EQ(c[5].x, c[0].x);
    const auto& skipping = resources::HelpDialog(117)->controls;
    EXPECT_EQ(skipping[2].text, "Possible Selections:");
    // Texts 2, 3 and 4 share one row, side by side; text 5 starts the list below them, indented
    // under the heading.
    EXPECT_EQ(skipping[3].y, skipping[2].y);
    EXPECT_EQ(skipping[4].y, skipping[2].y);
    EXPECT_GT(skipping[5].y, skipping[2].y);
    EXPECT_GT(skipping[5].x, skipping[2].x);
    EXPECT_EQ(skipping[8].text, "6. Since Saturday May 7, 1988");
}

TEST(MessageBoxTest, HoldsTheWholeTextAndOk) {
    const std::string text(400, 'x');
    // The run of 60 letters has no blank to break at, and the short words after it still have to
    // find room above the button.
    const auto box = resources::MessageBoxDialog("Sortilex", "The file is damaged: " + std::string(60, 'a') + " b c d e f g");
    EXPECT_LE(resources::TextBottom(box), resources::ButtonTop(box));
    EXPECT_EQ(box.caption, "Sortilex");
}

// A path is what the person must read: the box grows wider for it, within the screen, and what
// is still too long breaks over lines inside the path, every character of it shown.
struct LongPathCase {
    // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    // Must occur in the text exactly as written here, since the test looks for it in the lines
    // shown.
    std::string path;
};

class MessageBoxPathTest : public testing::TestWithParam<LongPathCase> {};

TEST_P(MessageBoxPathTest, ShowsTheWholePathWithinTheScreen) {
    const auto box = resources::MessageBoxDialog("Sortilex", GetParam().text);
    // A short path keeps the usual width of 220 units, the measure that the long ones must exceed.
    const auto usual = resources::MessageBoxDialog("Sortilex", "The screen was saved as\n/home/someone/a.png");
    EXPECT_EQ(usual.width, 220);
    EXPECT_GT(box.width, usual.width);
    // The box, frame included, on the 640-pixel screen.
    EXPECT_LE(platform::DialogUnitsToPixelsX(box.width) + 2, 640);
    EXPECT_LE(resources::TextBottom(box), resources::ButtonTop(box));
    // The text has to be the first control of the box, ahead of the button.
    const platform::DialogControl& text = box.controls.front();
    // Wraps the text again at the width of its control, to get the lines as they would be drawn;
    // at 16 pixels a line they must fit its height.
    const std::vector<std::string> lines =
        platform::WrapText(text.text, platform::DialogUnitsToPixelsX(text.width));
    EXPECT_LE(static_cast<int>(lines.size()) * 16, platform::DialogUnitsToPixelsY(text.height));
    std::string shown;
    // Joined with nothing between them, so that a path broken over two lines is whole again. A
    // character lost or added at the break would keep the path from being found. The paths hold no
    // blanks, so a blank dropped at a line's end does not matter.
    for (const std::string& line : lines) shown += line;
    EXPECT_NE(shown.find(GetParam().path), std::string::npos) << shown;
}

const std::string kDamaged = "/home/someone/.local/share/sortilex/archive.bin.damaged-19970104-120000";
// 163 characters without a blank: on one line of a 640-pixel screen each would have less than 4
// pixels, so this path has to break inside.
const std::string kDeep = "/home/someone/" + std::string(120, 'p') + "/sortilex-19970104-120000.png";

INSTANTIATE_TEST_SUITE_P(
    Paths, MessageBoxPathTest,
    testing::Values(LongPathCase{"FitsOnOneLineOfAWiderBox", "The archive was damaged; it was renamed aside to " + kDamaged +
                                                                  " and the built-in history is used.", kDamaged},
                    LongPathCase{"LongerThanTheScreenBreaksInside", "The screen was saved as\n" + kDeep, kDeep}),
    [](const testing::TestParamInfo<LongPathCase>& param) { return std::string(param.param.name); });

// The set stays the same if red and blue change places, so tests against it check the palette but
// not the order of the colour bytes.
const std::set<std::uint32_t> kVgaColours = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                             0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                             0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

std::set<std::uint32_t> Colours(const platform::Bitmap& b) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) colours.insert(b.Pixel(x, y).Packed());
    }
    return colours;
}

TEST(PictureTest, PictureAndIconUseOnlyTheSixteenVgaColours) {
    const std::set<std::uint32_t>& vga = kVgaColours;
    const platform::Bitmap& picture = resources::Picture();
    EXPECT_EQ(picture.Width(), 273);
    EXPECT_EQ(picture.Height(), 174);
    const auto used = Colours(picture);
    for (std::uint32_t c : used) EXPECT_TRUE(vga.count(c)) << std::hex << c;
    EXPECT_GE(used.size(), 8u);  // a picture, not a fill
    const platform::Bitmap& icon = resources::Icon();
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    for (std::uint32_t c : Colours(icon)) EXPECT_TRUE(vga.count(c)) << std::hex << c;
}

// The icon of every size of the desktop's icon theme, drawn by the same code as the 32-pixel one.
class IconSizeTest : public testing::TestWithParam<int> {};

TEST_P(IconSizeTest, ScalesTheBallAndTheInitialsOfTheThirtyTwoPixelIcon) {
    const int size = GetParam();
    const double scale = size / 32.0;
    const platform::Bitmap icon = resources::DrawIcon(size);
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    for (std::uint32_t c : Colours(icon)) EXPECT_TRUE(kVgaColours.count(c)) << std::hex << c;

    // Through the ball's centre, in each of the four directions: a black rim at the ball's
    // scaled radius, white beyond it.
    const platform::Color white{255, 255, 255};
    const platform::Color black{0, 0, 0};
    // Rounded down: 15 at 32 pixels, 7 at 16 and 124 at 256. The true centre can lie up to a pixel
    // further right and down, so the rim is reached after slightly different counts in opposite
    // directions; the tolerance of 1.5 below allows for that.
    const int centre = static_cast<int>(15.5 * scale);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        int x = centre;
        int y = centre;
        int outermost = -1;
        for (int n = 0; x >= 0 && y >= 0 && x < size && y < size; ++n, x += step[0], y += step[1]) {
            // Keeps the last pixel that is not white instead of stopping at the first white one,
            // because the walk may cross the white initials before it comes to the rim. At 256
            // pixels the rim is expected about 122.4 steps out.
            if (icon.Pixel(x, y) != white) outermost = n;
        }
        ASSERT_GE(outermost, 0);
        EXPECT_NEAR(outermost, 15.3 * scale, 1.5) << step[0] << "," << step[1];
        EXPECT_EQ(icon.Pixel(centre + outermost * step[0], centre + outermost * step[1]), black);
    }

    // The initials cover the same share of the icon at every size where they are drawn (inside
    // the ball, away from the lit rim, white is theirs).
    const auto initialsShare = [](const platform::Bitmap& b) {
        // Only the middle half of each side is searched, 8 to 23 at 32 pixels, but the count is
        // divided by the whole icon's area. That makes it a share that can be compared between
        // sizes.
        const int side = b.Width();
        int lit = 0;
        for (int y = side / 4; y < side * 3 / 4; ++y) {
            for (int x = side / 4; x < side * 3 / 4; ++x) lit += b.Pixel(x, y) == platform::Color{255, 255, 255};
        }
        return double(lit) / (side * side);
    };
    const double share = initialsShare(icon);
    if (size >= 24) {
        // A fifth either way is allowed, since the strokes of the letters must fall on whole
        // pixels. Of the sizes tested, only 16 takes the other branch.
        EXPECT_NEAR(share, initialsShare(resources::Icon()), 0.2 * initialsShare(resources::Icon()));
    } else {
        EXPECT_EQ(share, 0.0);  // too small for the initials: the ball alone
    }
}

// The theme's icon is clear around the ball: its opaque area is the ball's disc (radius 15.3 of
// 32, the reach of its rim), the corners are clear, the inside shows the drawn icon unchanged.
TEST_P(IconSizeTest, IsClearAroundTheBallForTheDesktopsPanels) {
    const int size = GetParam();
    const double radius = 15.3 * size / 32.0;
    const std::vector<std::uint8_t> rgba = resources::DrawIconWithAlpha(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    const platform::Bitmap drawn = resources::DrawIcon(size);
    // Four bytes a pixel, row after row, with the alpha last: at size 32 the alpha of x 1, y 2 is
    // byte (2 * 32 + 1) * 4 + 3 = 263.
    const auto alpha = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3]; };
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    double covered = 0;
    int partial = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t a = alpha(x, y);
            // A half-clear pixel counts as half, so the sum is the area covered, in pixels. At
            // size 32 it should be near 735, give or take 15.
            covered += a / 255.0;
            partial += a > 0 && a < 255;
            // Only fully opaque pixels are held to the drawn icon's colour; those on the smoothed
            // edge are counted but not compared.
            if (a == 255) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                EXPECT_EQ((platform::Color{p[0], p[1], p[2]}), drawn.Pixel(x, y)) << x << "," << y;
            }
        }
    }
    // The area of the disc, pi r squared, within what the edge's sampling may miss.
    constexpr double kPi = 3.14159265358979;
    EXPECT_NEAR(covered, kPi * radius * radius, 0.5 + 0.02 * kPi * radius * radius);
    EXPECT_GT(partial, 0);  // a smoothed edge, not a cut-out
}

TEST(IconTest, ThirtyTwoPixelsIsTheProgramsIcon) { EXPECT_EQ(resources::DrawIcon(32), resources::Icon()); }

// Each size runs both tests of IconSizeTest, under names such as Pixels16. A size added here must
// suit the limit of 24 pixels at which the initials appear.
INSTANTIATE_TEST_SUITE_P(ThemeSizes, IconSizeTest, testing::Values(16, 24, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& param) { return "Pixels" + std::to_string(param.param); });

}  // namespace
