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

// The counters of a glyph: the background regions (4-connected) that do not reach the edge of
// its cell, each as its bounding box, top to bottom.
struct Counter {
    int left;
    int top;
    int right;   // exclusive
    int bottom;  // exclusive
};

std::vector<Counter> CountersOf(std::vector<std::string> rows) {
    // A margin of background all round, so that every open region reaches the edge.
    for (std::string& row : rows) row = "." + row + ".";
    const std::size_t width = rows.empty() ? 0 : rows[0].size();
    rows.insert(rows.begin(), std::string(width, '.'));
    rows.push_back(std::string(width, '.'));
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows.size());
    std::vector<Counter> counters;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (rows[y0][x0] != '.') continue;
            Counter box{x0, y0, x0 + 1, y0 + 1};
            bool open = false;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            rows[y0][x0] = 'o';
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                open = open || x == 0 || y == 0 || x == w - 1 || y == h - 1;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || rows[ny][nx] != '.') continue;
                    rows[ny][nx] = 'o';
                    stack.emplace_back(nx, ny);
                }
            }
            if (!open) counters.push_back({box.left - 1, box.top - 1, box.right - 1, box.bottom - 1});
        }
    std::sort(counters.begin(), counters.end(), [](const Counter& a, const Counter& b) { return a.top < b.top; });
    return counters;
}

int InkBottom(const std::vector<std::string>& rows) {
    for (int y = static_cast<int>(rows.size()) - 1; y >= 0; --y)
        if (RowHasInk(rows[y])) return y + 1;
    return -1;
}

// Every digit has the counters its figure has: none in 1 2 3 5 7, one in 0 4 6 9 (low in 6, high
// in 9, through most of the height in 0), and in 8 two, one above the other, each open at least
// two pixels each way (a filled upper counter makes 8 read as 6).
TEST(FontDigitTest, EachDigitHasTheCountersOfItsFigure) {
    constexpr std::array<int, 10> kCounters = {1, 0, 0, 0, 1, 0, 1, 0, 2, 1};
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::vector<std::string> ink = InkOf(std::string(1, digit));
        const std::vector<Counter> counters = CountersOf(ink);
        ASSERT_EQ(static_cast<int>(counters.size()), kCounters[digit - '0']) << digit << ":\n" << Picture(ink);
        const int top = TopInkRow(ink);
        const int bottom = InkBottom(ink);
        const int middle = (top + bottom) / 2;
        switch (digit) {
            case '0':
                EXPECT_GT(2 * (counters[0].bottom - counters[0].top), bottom - top) << Picture(ink);
                break;
            case '6': EXPECT_GE(counters[0].top, middle) << Picture(ink); break;
            case '9': EXPECT_LE(counters[0].bottom, middle + 1) << Picture(ink); break;
            case '8':
                EXPECT_LE(counters[0].bottom, counters[1].top - 1) << "the counters touch:\n" << Picture(ink);
                for (const Counter& counter : counters) {
                    EXPECT_GE(counter.right - counter.left, 2) << Picture(ink);
                    EXPECT_GE(counter.bottom - counter.top, 2) << Picture(ink);
                }
                break;
            default: break;
        }
    }
}

int PixelsApart(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    int apart = 0;
    for (std::size_t y = 0; y < std::max(a.size(), b.size()); ++y) {
        const std::string rowA = y < a.size() ? a[y] : "";
        const std::string rowB = y < b.size() ? b[y] : "";
        for (std::size_t x = 0; x < std::max(rowA.size(), rowB.size()); ++x)
            apart += (x < rowA.size() && rowA[x] == '#') != (x < rowB.size() && rowB[x] == '#');
    }
    return apart;
}

// Digits drawn in their 8-pixel cells (not cut to their ink, so that a shift counts).
std::vector<std::string> CellsOf(std::string_view text) {
    const Font& font = Font::System();
    Bitmap bitmap(font.TextWidth(text), font.CellHeight(), kWhite);
    font.Draw(bitmap, 0, 0, text, kBlack, kWhite, Region(bitmap.Bounds()));
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, y) == kBlack ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// No two digits share more than all but 8 of their pixels: the 6 and the 8 that filled its upper
// counter stood 7 apart, and 3 and 5, the closest pair that reads well, stand 8 apart.
constexpr int kDigitsApart = 8;

TEST(FontDigitTest, EveryTwoDigitsStandApart) {
    for (char a = '0'; a <= '9'; ++a)
        for (char b = '0'; b < a; ++b)
            EXPECT_GE(PixelsApart(CellsOf(std::string(1, a)), CellsOf(std::string(1, b))), kDigitsApart)
                << a << " and " << b << ":\n" << Picture(CellsOf(std::string(1, a))) << "\n" << Picture(CellsOf(std::string(1, b)));
}

// The numbers this program's screens set side by side: the menus of numbers to test, the row and
// axis labels, the years of the Time Period menu.
class FontNumberTest : public testing::TestWithParam<LookAlike> {};

TEST_P(FontNumberTest, NumbersStandApart) {
    const std::vector<std::string> a = CellsOf(GetParam().a);
    const std::vector<std::string> b = CellsOf(GetParam().b);
    int differing = 0;
    for (std::size_t i = 0; i < std::string_view(GetParam().a).size(); ++i)
        differing += GetParam().a[i] != GetParam().b[i];
    EXPECT_GE(PixelsApart(a, b), kDigitsApart * differing) << Picture(a) << "\n" << Picture(b);
}

INSTANTIATE_TEST_SUITE_P(
    Digits, FontNumberTest,
    testing::Values(LookAlike{"n18_16", "18", "16"}, LookAlike{"n28_26", "28", "26"}, LookAlike{"n38_36", "38", "36"},
                    LookAlike{"n48_46", "48", "46"}, LookAlike{"n80_60", "80", "60"}, LookAlike{"n80_90", "80", "90"},
                    LookAlike{"n8_0", "8", "0"}, LookAlike{"n8_3", "8", "3"}, LookAlike{"n8_9", "8", "9"},
                    LookAlike{"n35_53", "35", "53"}, LookAlike{"n69_96", "69", "96"},
                    LookAlike{"y1988_1966", "1988", "1966"}, LookAlike{"y1988_1989", "1988", "1989"},
                    LookAlike{"y1993_1995", "1993", "1995"}),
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

// Opaque text the other way: its cells' background, then its glyphs alone.
Bitmap DrawnCellsThenGlyphs(int width, int height, int x, int y, const std::string& text, Color ink, Color paper) {
    Bitmap bitmap(width, height, kRed);
    bitmap.Fill(Rect::FromSize(x, y, Font::System().TextWidth(text), Font::System().CellHeight()), paper);
    Font::System().DrawTransparent(bitmap, x, y, text, ink, Region(bitmap.Bounds()));
    return bitmap;
}

// Text drawn whole is kept as its pixels from one draw to the next: the same text in other colours,
// another text, and each of them again after far more text than is kept, draw what they show.
TEST(FontTest, TextDrawnAgainDrawsItsOwnColoursAndCharacters) {
    struct Case {
        std::string text;
        Color ink;
        Color paper;
    };
    const std::vector<Case> cases = {
        {"Frequency and Regression Chart", kDarkRed, kLightGrey},
        {"Frequency and Regression Chart", kBlue, kLightGrey},   // another ink
        {"Frequency and Regression Chart", kDarkRed, kYellow},   // another background
        {"Frequency and Regression Chart.", kDarkRed, kLightGrey},  // one more character
        {"Frequency and Regression Chart", kDarkRed, kLightGrey},   // the first again
    };
    const Region whole(Rect{0, 0, 640, 40});
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            Bitmap drawn(640, 40, kRed);
            Font::System().Draw(drawn, 3, 5, c.text, c.ink, c.paper, whole);
            EXPECT_TRUE(drawn == DrawnCellsThenGlyphs(640, 40, 3, 5, c.text, c.ink, c.paper)) << c.text << " pass " << pass;
        }
        // Far more than a screen of other text between the passes.
        Bitmap other(640, 40, kRed);
        for (int i = 0; i < 200; ++i)
            Font::System().Draw(other, 0, 0, "Another line of text, number " + std::to_string(i) + std::string(30, 'W'),
                                kBlack, kLightGrey, whole);
    }
}

}  // namespace
}  // namespace platform
