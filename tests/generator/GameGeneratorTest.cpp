// The Random Generator for k of N: the boxes of three to eight numbers, and the sets drawn.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "archive/Game.h"
#include "generator/GeneratorBoxes.h"
#include "generator/RandomSet.h"

namespace generator {
namespace {

TEST(GameGeneratorTest, BoxesForThreeToEightNumbers) {
    struct Case {
        int picks;
        std::vector<int> lefts;
    };
    const Case cases[] = {
        {3, {158, 258, 358}},                          // 100 apart, centred on 8..630
        {5, {58, 158, 258, 358, 458}},
        {6, {8, 108, 208, 308, 408, 508}},             // 100k + 8
        {7, {9, 92, 175, 258, 341, 424, 507}},         // 500 / 6 = 83 apart
        {8, {9, 80, 151, 222, 293, 364, 435, 506}},    // 500 / 7 = 71 apart
    };
    for (const Case& c : cases) {
        for (int k = 0; k < c.picks; ++k) {
            EXPECT_EQ(BoxLeft(k, c.picks), c.lefts[static_cast<std::size_t>(k)]) << c.picks << " box " << k;
            const platform::Rect box = BoxRect(k, c.picks);
            EXPECT_EQ(box.right - box.left, 122);
            // Pen 5 reaches 2 pixels out: inside the magenta frame (pen 3 at x 1 and 636).
            EXPECT_GE(box.left - 2, 3);
            EXPECT_LE(box.right + 2, 634);
            // The next box of the same row starts past this one's pen.
            if (k + 2 < c.picks) {
                EXPECT_GT(BoxRect(k + 2, c.picks).left - 2, box.right + 2);
            }
        }
    }
    EXPECT_EQ(BoxRect(7, 8), (platform::Rect{506, 208, 628, 378}));  // lower row
}

TEST(GameGeneratorTest, DigitsStandInTheirBox) {
    // Number 80 in the last of eight boxes: the tens block from 506 + 29 - 3, the units from 506 + 72 - 3.
    const std::vector<Stroke> strokes = DigitStrokes(7, 80, 8);
    int left = 1000, right = 0;
    for (const Stroke& s : strokes) {
        left = std::min(left, s.from.x);
        right = std::max(right, s.from.x);
    }
    EXPECT_EQ(left, 532);
    EXPECT_EQ(right, 506 + 72 + 20 + 6);  // the units' third cell
    EXPECT_LT(right, 628);
}

TEST(GameGeneratorTest, SetsOfKOfNFromTheClockReading) {
    // Worked by an independent MT19937 (seeded by the reading in hundredths, as std::mt19937
    // is) with the same multiply-and-reject; it gives the 6/49 sets the existing tests pin.
    const std::vector<std::uint8_t> eightOf80 = generateRandomSet({12, 0, 0, 0}, 8, 80);
    EXPECT_EQ(eightOf80, (std::vector<std::uint8_t>{48, 74, 67, 71, 39, 66, 8, 52}));
    EXPECT_EQ(generateRandomSet({12, 34, 56, 78}, 6, 53), (std::vector<std::uint8_t>{8, 19, 23, 4, 48, 24}));
    EXPECT_EQ(generateRandomSet({12, 0, 0, 0}, 6, 20), (std::vector<std::uint8_t>{12, 19, 17, 18, 10, 2}));
    const std::array<std::uint8_t, 6> classic = generateRandomSet({12, 0, 0, 0});
    EXPECT_EQ(std::vector<std::uint8_t>(classic.begin(), classic.end()), generateRandomSet({12, 0, 0, 0}, 6, 49));
    // Three of ten, many readings: always distinct numbers of 1..10.
    for (int h = 0; h < 100; ++h) {
        std::vector<std::uint8_t> set = generateRandomSet({0, 0, 0, h}, 3, 10);
        ASSERT_EQ(set.size(), 3u);
        for (std::uint8_t v : set) EXPECT_TRUE(v >= 1 && v <= 10);
        std::sort(set.begin(), set.end());
        EXPECT_EQ(std::adjacent_find(set.begin(), set.end()), set.end());
    }
}

}  // namespace
}  // namespace generator
