/*
 * Checks the texts above the skip table, whose padding matters because a new text is drawn over
 * the old one.
 */
#include "analyses/SkipTableText.h"

#include <gtest/gtest.h>

namespace analyses {
namespace {

TEST(SkipTableTextTest, TestedNumberFieldIsFourCharacters) {
    EXPECT_EQ(SkipTestedNumberField(7), " 7  ");
    EXPECT_EQ(SkipTestedNumberField(17), "17  ");
}

TEST(SkipTableTextTest, HeadingsCoverEachOtherAtTheirFullLength) {
    for (int period = 1; period <= 5; ++period) EXPECT_EQ(SkipPeriodHeading(period).size(), 31u) << period;
    EXPECT_EQ(SkipPeriodHeading(3), "  Past 1 Year - 52 draws       ");
    // Period 6 has no padding and is 25 characters long; periods outside 1 to 6 give an empty
    // heading.
    EXPECT_EQ(SkipPeriodHeading(6), "  Draws since May 7, 1988");
    EXPECT_EQ(SkipPeriodHeading(0), "");
    EXPECT_EQ(SkipPeriodHeading(7), "");
}

}  // namespace
}  // namespace analyses
