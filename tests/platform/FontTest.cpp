#include <gtest/gtest.h>

#include "platform/Font.h"

namespace platform {
namespace {

struct AdvanceCase {
    const char* text;
    int width;
};

class FontAdvanceTest : public testing::TestWithParam<AdvanceCase> {};

TEST_P(FontAdvanceTest, TextWidthMatchesMeasuredFace) {
    EXPECT_EQ(Font::System().TextWidth(GetParam().text), GetParam().width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(MeasuredTexts, FontAdvanceTest,
                         testing::Values(AdvanceCase{"0", 8}, AdvanceCase{"1", 8}, AdvanceCase{"9", 8},
                                         AdvanceCase{" ", 4}, AdvanceCase{"Reg.Factor=", 73},
                                         AdvanceCase{"Cor=", 29}, AdvanceCase{"Tested Number:", 96},
                                         AdvanceCase{"Indicated Number:", 113}, AdvanceCase{"{12.24%}", 63}));

TEST(FontTest, EveryDigitIsEightPixelsAndCellsSixteenHigh) {
    const Font& font = Font::System();
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(font.Advance(static_cast<unsigned char>(c)), 8) << c;
    EXPECT_EQ(font.CellHeight(), 16);
}

TEST(FontTest, DialogUnitsUseAverageWidthAndCellHeight) {
    const int average = Font::System().AverageCharWidth();
    EXPECT_EQ(average, 7);
    EXPECT_EQ(DialogUnitsToPixelsX(40), 40 * average / 4);
    EXPECT_EQ(DialogUnitsToPixelsY(18), 36);
}

TEST(FontTest, DrawFillsCellsOpaqueAndGlyphsStayInside) {
    Bitmap bitmap(40, 20, kRed);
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
    EXPECT_EQ(red + black, 400);
}

}  // namespace
}  // namespace platform
