#include "shell/NumberColumns.h"

#include <gtest/gtest.h>

namespace {

// The columns of 1..N over the 588 pixels right of the axis, worked by hand: pitch
// trunc(588 / N), bar n at 39 + pitch·n, its label 4 to the left, the column taking clicks from
// the bar - pitch / 2 for pitch pixels.
TEST(NumberColumnsTest, BarsLabelsAndColumnsForEachPool) {
    const struct {
        int pool, pitch, firstBar, lastBar, lastLabel, firstColumn, lastColumnEnd;
    } cases[] = {
        {49, 12, 51, 627, 623, 45, 632},  // the 6/49 game: 12n + 39, clicks 45..632
        {20, 29, 68, 619, 615, 54, 633},
        {53, 11, 50, 622, 618, 45, 627},
        {80, 7, 46, 599, 595, 43, 602},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pool);
        const shell::NumberColumns columns = shell::LayOutNumberColumns(c.pool);
        EXPECT_EQ(columns.pitch, c.pitch);
        EXPECT_EQ(columns.BarX(1), c.firstBar);
        EXPECT_EQ(columns.BarX(c.pool), c.lastBar);
        EXPECT_EQ(columns.LabelX(c.pool), c.lastLabel);
        EXPECT_EQ(columns.NumberAt(c.firstColumn - 1), 0);
        EXPECT_EQ(columns.NumberAt(c.firstColumn), 1);
        EXPECT_EQ(columns.NumberAt(c.firstColumn + c.pitch - 1), 1);
        EXPECT_EQ(columns.NumberAt(c.firstColumn + c.pitch), 2);
        EXPECT_EQ(columns.NumberAt(c.lastColumnEnd), c.pool);
        EXPECT_EQ(columns.NumberAt(c.lastColumnEnd + 1), 0);
        // A label character (8 pixels) stays inside the red frame, whose 3-pixel line ends at 637.
        EXPECT_LE(columns.LabelX(c.pool) + 8, 634);
    }
}

// For 49 every x of the click area gives the number the 6/49 chart has always given:
// trunc((x - 45) / 12) + 1.
TEST(NumberColumnsTest, The649ColumnsAreTheChartsOfOld) {
    const shell::NumberColumns columns = shell::LayOutNumberColumns(49);
    for (int x = 45; x <= 632; ++x) EXPECT_EQ(columns.NumberAt(x), (x - 45) / 12 + 1) << x;
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(columns.BarX(n), 12 * n + 39) << n;
}

// A digit is 8 pixels wide with 6 of ink: at 11 pixels (53) every column is labelled; at 7 (80)
// every other one, 14 pixels apart.
TEST(NumberColumnsTest, LabelsStandFarEnoughApartToRead) {
    for (const int pool : {20, 49, 53, 73}) {
        const shell::NumberColumns columns = shell::LayOutNumberColumns(pool);
        for (int n = 1; n <= pool; ++n) EXPECT_TRUE(columns.Labelled(n)) << pool << " " << n;
    }
    const shell::NumberColumns eighty = shell::LayOutNumberColumns(80);
    EXPECT_TRUE(eighty.Labelled(1));
    EXPECT_FALSE(eighty.Labelled(2));
    EXPECT_TRUE(eighty.Labelled(79));
    EXPECT_FALSE(eighty.Labelled(80));
    EXPECT_EQ(eighty.LabelX(3) - eighty.LabelX(1), 14);
}

}  // namespace
