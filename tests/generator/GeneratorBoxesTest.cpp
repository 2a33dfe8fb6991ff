/*
 * Pins down the layout of the six number boxes: sorting of the set, box positions and colours, and
 * the vertical strokes that form the digits. Most stroke tests reduce what DigitStrokes returns to
 * an Extent and compare it with expected pixel positions. A digit is 3 cells by 7; cells are 10
 * pixels wide and 20 high, and rows start 19 apart, so neighbouring rows share one pixel line.
 */
#include "generator/GeneratorBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace generator {
namespace {

using Set = std::array<std::uint8_t, 6>;

TEST(GeneratorBoxesTest, SortPutsTheSetInAscendingOrder) {
    const struct {
        Set before;
        Set after;
    } cases[] = {
        {{49, 48, 47, 3, 2, 1}, {1, 2, 3, 47, 48, 49}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {{17, 4, 33, 9, 41, 28}, {4, 9, 17, 28, 33, 41}},
        {{12, 1, 49, 25, 7, 30}, {1, 7, 12, 25, 30, 49}},
    };
    for (const auto& c : cases) {
        Set set = c.before;
        SortInPlace(set);
        EXPECT_EQ(set, c.after);
    }
}

TEST(GeneratorBoxesTest, BoxesAlternateBetweenTheUpperAndTheLowerRow) {
    // Each box starts 100 to the right of the one before: box k spans x 100k + 8 to 100k + 130,
    // with top 10 for even k and 208 for odd k.
    const platform::Rect expected[6] = {
        {8, 10, 130, 180},   {108, 208, 230, 378}, {208, 10, 330, 180},
        {308, 208, 430, 378}, {408, 10, 530, 180}, {508, 208, 630, 378},
    };
    for (int k = 0; k < 6; ++k) EXPECT_EQ(BoxRect(k), expected[k]) << "box " << k;
}

TEST(GeneratorBoxesTest, EachBoxHasItsOutlineAndDigitColours) {
    const BoxColors expected[6] = {
        {platform::kYellow, platform::kBlue},   {platform::kGreen, platform::kOrange},
        {platform::kCyan, platform::kMagenta},  {platform::kMagenta, platform::kYellow},
        {platform::kRed, platform::kGreen},     {platform::kBlue, platform::kRed},
    };
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(ColorsOfBox(k).outline, expected[k].outline) << "box " << k;
        EXPECT_EQ(ColorsOfBox(k).digits, expected[k].digits) << "box " << k;
    }
}

struct Extent {
    int left = 10000, right = -1, top = 10000, bottom = -1;  // pixels covered, inclusive
};

Extent ExtentOf(const std::vector<Stroke>& strokes) {
    Extent e;
    for (const Stroke& s : strokes) {
        EXPECT_EQ(s.from.x, s.to.x);      // vertical
        EXPECT_EQ(s.to.y - s.from.y, 20);  // the end point is not drawn: 20 pixels
        e.left = std::min(e.left, s.from.x);
        e.right = std::max(e.right, s.from.x);
        e.top = std::min(e.top, s.from.y);
        e.bottom = std::max(e.bottom, s.to.y - 1);
    }
    return e;
}

TEST(GeneratorBoxesTest, AOneDigitNumberIsASingleDigitInTheRightHalf) {
    for (int k = 0; k < 6; ++k) {
        const platform::Rect box = BoxRect(k);
        const Extent e = ExtentOf(DigitStrokes(k, 8));
        // Three cells of 10 pixels give x 77 to 106 in box 0, right of its middle at 69. Seven
        // rows cover 6 * 19 + 20 = 134 pixels, hence 18 to 151 below the box top.
        EXPECT_EQ(e.left, 100 * k + 77);
        EXPECT_EQ(e.right, 100 * k + 106);
        EXPECT_GT(e.left, (box.left + box.right) / 2);
        EXPECT_EQ(e.top, box.top + 18);
        EXPECT_EQ(e.bottom, box.top + 151);
    }
}

TEST(GeneratorBoxesTest, ATwoDigitNumberFillsBothHalves) {
    const std::vector<Stroke> strokes = DigitStrokes(3, 48);
    const Extent e = ExtentOf(strokes);
    EXPECT_EQ(e.left, 334);
    EXPECT_EQ(e.right, 406);
    std::vector<Stroke> tens;
    // In box 3 the tens cover x 334 to 363 and the units 377 to 406, so 370 falls in the gap
    // between them.
    std::copy_if(strokes.begin(), strokes.end(), std::back_inserter(tens), [](const Stroke& s) { return s.from.x < 370; });
    const Extent t = ExtentOf(tens);
    EXPECT_EQ(t.right, 363);
    EXPECT_EQ(t.top, 198 + 28);
    EXPECT_EQ(t.bottom, 198 + 161);
}

TEST(GeneratorBoxesTest, DigitOneIsABarInTheMiddleColumn) {
    const std::vector<Stroke> strokes = DigitStrokes(0, 1);
    ASSERT_EQ(strokes.size(), 7u * 10);
    std::set<int> xs;
    for (const Stroke& s : strokes) xs.insert(s.from.x);
    EXPECT_EQ(xs, (std::set<int>{87, 88, 89, 90, 91, 92, 93, 94, 95, 96}));
    const Extent e = ExtentOf(strokes);
    EXPECT_EQ(e.top, 28);
    EXPECT_EQ(e.bottom, 161);
}

TEST(GeneratorBoxesTest, StrokesComeRowByRowTensBeforeUnitsInEachCell) {
    const std::vector<Stroke> strokes = DigitStrokes(0, 11);
    ASSERT_EQ(strokes.size(), 2u * 7 * 10);
    // Each row of a 1 has one lit cell per digit, ten strokes each: 0 to 9 are the tens, 10 to 19
    // the units, and 20 starts the next row.
    EXPECT_EQ(strokes[0].from, (platform::Point{44, 28}));   // tens, middle cell, top row
    EXPECT_EQ(strokes[10].from, (platform::Point{87, 28}));  // units
    EXPECT_EQ(strokes[20].from, (platform::Point{44, 47}));  // next row, 19 lower
}

}  // namespace
}  // namespace generator
