/*
 * Renders text with the system font into bitmaps and checks glyph shapes, advances, dialog unit
 * conversion and the opaque and transparent ways of drawing. InkOf turns a text into rows of
 * characters trimmed at the sides; the shape tests compare those rows or look for the topmost one
 * with ink, and Picture prints them when a check fails. The advance tests pin exact pixel widths,
 * for single characters and for whole texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/Font.h"

namespace platform {
namespace {

// What a text looks like: its 16 rows of ink ('#') and background ('.'), with the blank columns
// on either side cut off, so that texts compare by shape and not by advance.
std::vector<std::string> InkOf(std::string_view text) {
    const Font& font = Font::System();
    const int width = font.TextWidth(text);
    Bitmap bitmap(width, font.CellHeight(), kWhite);
    font.Draw(bitmap, 0, 0, text, kBlack, kWhite, Region(bitmap.Bounds()));
    // These start reversed: with no ink, left stays at width and right at 0, so the rows come out
    // empty. Ink in columns 3 to 5 gives left 3 and right 6, one past the last.
    int left = width;
    int right = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < width; ++x)
            if (bitmap.Pixel(x, y) == kBlack) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    // Blank rows are kept, so the same shape at another height compares as different.
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = left; x < right; ++x) row += bitmap.Pixel(x, y) == kBlack ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string Picture(const std::vector<std::string>& rows) {
    std::string picture;
    for (const std::string& row : rows) picture += row + "\n";
    return picture;
}

bool RowHasInk(const std::string& row) { return row.find('#') != std::string::npos; }

// Returns -1 when there is no ink at all, which a caller must rule out before using the result as
// a row index.
int TopInkRow(const std::vector<std::string>& rows) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        if (RowHasInk(rows[y])) return y;
    return -1;
}

TEST(FontGlyphTest, EveryPrintableAsciiGlyphHasItsOwnShape) {
    // Entry i holds the ink of '!' + i. It is appended after the comparisons, so '#' is checked
    // against entries 0 and 1 and not against itself.
    std::vector<std::vector<std::string>> seen;
    for (int c = '!'; c <= '~'; ++c) {
        const std::string text(1, static_cast<char>(c));
        const std::vector<std::string> ink = InkOf(text);
        EXPECT_GE(TopInkRow(ink), 0) << "'" << text << "' draws nothing";
        for (int other = '!'; other < c; ++other)
            EXPECT_NE(ink, seen[other - '!']) << "'" << text << "' looks like '" << static_cast<char>(other)
                                              << "':\n" << Picture(ink);
        seen.push_back(ink);
    }
    EXPECT_EQ(TopInkRow(InkOf(" ")), -1);
}

struct LookAlike {
    const char* name;
    const char* a;
    const char* b;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookAlike; a failing case then names its two texts instead of dumping bytes.
void PrintTo(const LookAlike& pair, std::ostream* out) { *out << '"' << pair.a << "\" and \"" << pair.b << '"'; }

class FontLookAlikeTest : public testing::TestWithParam<LookAlike> {};

TEST_P(FontLookAlikeTest, TextsDiffer) {
    EXPECT_NE(InkOf(GetParam().a), InkOf(GetParam().b)) << Picture(InkOf(GetParam().a));
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, FontLookAlikeTest,
    testing::Values(LookAlike{"i_l", "i", "l"}, LookAlike{"i_I", "i", "I"}, LookAlike{"i_1", "i", "1"},
                    LookAlike{"i_bar", "i", "|"}, LookAlike{"l_I", "l", "I"}, LookAlike{"l_1", "l", "1"},
                    LookAlike{"l_bar", "l", "|"}, LookAlike{"I_1", "I", "1"}, LookAlike{"I_bar", "I", "|"},
                    LookAlike{"1_bar", "1", "|"}, LookAlike{"O_0", "O", "0"}, LookAlike{"rn_m", "rn", "m"},
                    LookAlike{"Sortilex_Sortllex", "Sortilex", "Sortllex"}),
    [](const testing::TestParamInfo<LookAlike>& param) { return std::string(param.param.name); });

// The dot of i and j sits above the x-height with at least one background row between it and
// the stem, which starts at the x-height as n does.
class FontDotTest : public testing::TestWithParam<char> {};

TEST_P(FontDotTest, DotStandsApartFromStem) {
    const std::vector<std::string> ink = InkOf(std::string(1, GetParam()));
    // The top row of n serves as the x-height. If that is row 6, the dot must start at row 4 or
    // higher, which leaves row 5 free to be the gap.
    const int xHeight = TopInkRow(InkOf("n"));
    const int top = TopInkRow(ink);
    // This check and the next stop the test before a -1 from TopInkRow could be used as an index
    // below.
    ASSERT_GE(top, 0);
    ASSERT_LT(top, xHeight - 1) << Picture(ink);
    EXPECT_TRUE(RowHasInk(ink[xHeight])) << Picture(ink);
    bool gap = false;
    for (int y = top + 1; y < xHeight; ++y) gap = gap || !RowHasInk(ink[y]);
    EXPECT_TRUE(gap) << "the dot touches the stem:\n" << Picture(ink);
}

INSTANTIATE_TEST_SUITE_P(Glyphs, FontDotTest, testing::Values('i', 'j'),
                         [](const testing::TestParamInfo<char>& param) { return std::string(1, param.param); });

// The views are laid out for these widths: a rendering that changed one would move or cut text.
TEST(FontTest, PrintableAsciiAdvancesAreTheMeasuredOnes) {
    // Indexed by c - ' ', so the 95 entries run from the blank to '~'; '0' is entry 16 and expects
    // 8.
    constexpr std::array<int, 95> kAdvances = {
        4, 5, 6, 9, 8, 11, 9, 3, 5, 5, 6, 9, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 9, 9, 9, 6,
        11, 8, 8, 8, 9, 7, 7, 9, 9, 4, 4, 8, 7, 11, 9, 9, 8, 9, 8, 8, 7, 9, 8, 12, 8, 8, 8, 5, 4, 5, 9, 5,
        5, 7, 8, 6, 8, 7, 5, 8, 8, 4, 4, 7, 4, 11, 8, 7, 8, 8, 5, 6, 5, 8, 7, 10, 7, 7, 6, 8, 4, 8, 9};
    for (int c = ' '; c <= '~'; ++c)
        EXPECT_EQ(Font::System().Advance(static_cast<unsigned char>(c)), kAdvances[c - ' ']) << static_cast<char>(c);
}

struct AdvanceCase {
    const char* name;
    const char* text;
    int width;
};

class FontAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

// A text is as wide as the sum of its advances, with no kerning: "Cor=" is 8 + 7 + 5 + 9 = 29.
TEST_P(FontAdvanceTest, TextWidthMatchesMeasuredFace) {
    EXPECT_EQ(Font::System().TextWidth(GetParam().text), GetParam().width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(MeasuredTexts, FontAdvanceTest,
                         testing::Values(AdvanceCase{"Zero", "0", 8}, AdvanceCase{"One", "1", 8},
                                         AdvanceCase{"Nine", "9", 8}, AdvanceCase{"Space", " ", 4},
                                         AdvanceCase{"RegFactor", "Reg.Factor=", 73}, AdvanceCase{"Cor", "Cor=", 29},
                                         AdvanceCase{"TestedNumber", "Tested Number:", 96},
                                         AdvanceCase{"IndicatedNumber", "Indicated Number:", 113},
                                         AdvanceCase{"ExpectedShare", "{12.24%}", 63}),
                         [](const testing::TestParamInfo<AdvanceCase>& param) { return std::string(param.param.name); });

TEST(FontTest, EveryDigitIsEightPixelsAndCellsSixteenHigh) {
    const Font& font = Font::System();
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(font.Advance(static_cast<unsigned char>(c)), 8) << c;
    EXPECT_EQ(font.CellHeight(), 16);
}

TEST(FontTest, DialogUnitsUseAverageWidthAndCellHeight) {
    const int average = Font::System().AverageCharWidth();
    EXPECT_EQ(average, 7);
    // A horizontal unit is a quarter of the average width and a vertical one an eighth of the cell
    // height: 40 * 7 / 4 = 70 and 18 * 16 / 8 = 36.
    EXPECT_EQ(DialogUnitsToPixelsX(40), 40 * average / 4);
    EXPECT_EQ(DialogUnitsToPixelsY(18), 36);
}

TEST(FontTest, DrawFillsCellsOpaqueAndGlyphsStayInside) {
    Bitmap bitmap(40, 20, kRed);
    // "A8" is 8 + 8 = 16 wide, so its cells take 2 to 17 in both x and y. The red start colour
    // shows up any pixel written outside them.
    Font::System().Draw(bitmap, 2, 2, "A8", kBlack, kWhite, Region(bitmap.Bounds()));
    const int width = Font::System().TextWidth("A8");
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inCell = x >= 2 && x < 2 + width && y >= 2 && y < 18;
            const Color c = bitmap.Pixel(x, y);
            if (!inCell) {
                EXPECT_EQ(c, kRed) << x << "," << y;
            } else {
                EXPECT_TRUE(c == kWhite || c == kBlack) << x << "," << y;
                black += c == kBlack;
            }
        }
    EXPECT_GT(black, 20);  // glyphs are really drawn, in one colour (monochrome)
}

TEST(FontTest, TransparentDrawLeavesBackground) {
    Bitmap bitmap(20, 20, kRed);
    Font::System().DrawTransparent(bitmap, 0, 0, "I", kBlack, Region(bitmap.Bounds()));
    int red = 0;
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            red += bitmap.Pixel(x, y) == kRed;
            black += bitmap.Pixel(x, y) == kBlack;
        }
    EXPECT_GT(black, 0);
    // The bitmap has 20 * 20 = 400 pixels; a smaller sum would mean a third colour, such as a
    // filled cell background.
    EXPECT_EQ(red + black, 400);
}

}  // namespace
}  // namespace platform
