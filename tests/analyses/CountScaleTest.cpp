/*
 * Checks how a set of counts is turned into whole pixels per count and a distance between axis
 * labels. The height is divided by the spread, rounded down and kept at 1 or more; the label step
 * is then the smallest number of counts that covers more than 16 pixels.
 */
#include "analyses/CountScale.h"

#include <gtest/gtest.h>

namespace analyses {
namespace {

TEST(CountScale, LargeSpreadKeepsTheScaleAtLeastOne) {
    NumberCounts counts{};
    counts[7] = 400;
    // 331 / 400 rounds down to 0, which would flatten every bar. At 1 pixel a count, labels need
    // 17 counts between them.
    const CountScale scale = ScaleCounts(counts, 0, 331);
    EXPECT_EQ(scale.barScale, 1);
    EXPECT_EQ(scale.labelStep, 17);
}

TEST(CountScale, LabelStepKeepsLabelsMoreThanSixteenPixelsApart) {
    struct Case {
        int spread;
        int barScale;
        int labelStep;
    };
    // A spread of 20 gives 16 pixels, just too few, so every second value is labelled; 19 gives
    // 17, which is enough. With 3 pixels it takes 6 counts, 18 pixels.
    for (const Case c : {Case{20, 16, 2}, Case{19, 17, 1}, Case{23, 14, 2}, Case{83, 3, 6}}) {
        NumberCounts counts{};
        counts.fill(3);
        counts[9] = static_cast<std::int16_t>(3 + c.spread);
        const CountScale scale = ScaleCounts(counts, 0, 331);
        EXPECT_EQ(scale.barScale, c.barScale) << c.spread;
        EXPECT_EQ(scale.labelStep, c.labelStep) << c.spread;
    }
}

TEST(CountScale, SkippedNumberTakesNoPartInTheExtremes) {
    NumberCounts counts{};
    counts.fill(4);
    counts[12] = 90;
    counts[30] = 2;
    // Leaving out number 12 removes the 90: the spread is 4 - 2, and 317 / 2 gives 158.
    const CountScale scale = ScaleCounts(counts, 12, 317);
    EXPECT_EQ(scale.maxCount, 4);
    EXPECT_EQ(scale.minCount, 2);
    EXPECT_EQ(scale.barScale, 158);
}

TEST(CountScale, EqualExtremesTakeTheScaleOfADifferenceOfOne) {
    NumberCounts counts{};
    counts.fill(5);
    EXPECT_EQ(ScaleCounts(counts, 0, 331), (CountScale{5, 5, 331, 1}));
    counts.fill(1);
    EXPECT_EQ(ScaleCounts(counts, 0, 317), (CountScale{1, 1, 317, 1}));
}

}  // namespace
}  // namespace analyses
