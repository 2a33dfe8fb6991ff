/*
 * Checks the geometry of the patterns picture without a window: which number a click height
 * belongs to, where the mark of each drawn number lies, and how the indicated number is written.
 * Draw k has its column at x = 3k + 5 and number n its band of seven pixels from y = 7n + 17, and
 * both clicks and marks must agree on these bands.
 */
#include "analyses/PatternsLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace analyses {
namespace {

TEST(PatternsLayoutTest, ClickOnABandSelectsItsNumber) {
    // The cases sit on the band edges: number 1 covers y 24 to 30 and number 49 covers 360 to 366.
    // For example (31 - 17) / 7 = 2.
    const struct {
        int y;
        bool onRow;
        int number;
    } cases[] = {
        {23, false, 0}, {24, true, 1}, {30, true, 1}, {31, true, 2}, {37, true, 2},
        {38, true, 3}, {360, true, 49}, {366, true, 49}, {367, false, 0}, {-5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(IsOnPatternsRow(c.y), c.onRow);
        // The number is asked for only when y lies on a row; its value elsewhere is not fixed
        // here.
        if (c.onRow) {
            EXPECT_EQ(PatternsNumberAt(c.y), c.number);
        }
    }
}

// Row k holds k, k + 1, ... wrapped into 1..49 (six distinct numbers).
archive::FourYearTable RotatingTable() {
    archive::FourYearTable table;
    for (int k = 1; k <= 208; ++k) {
        for (int j = 0; j < 6; ++j) {
            // The offsets 0, 8, ... 40 stay below 49, so the six numbers of a row differ. Row 1
            // holds 2, 10, 18, 26, 34, 42.
            table.Row(k)[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((k + 8 * j) % 49 + 1);
        }
    }
    return table;
}

TEST(PatternsLayoutTest, EachColumnHoldsSixMarksInSixRows) {
    const std::vector<PatternMark> marks = PatternMarks(RotatingTable(), 7);
    ASSERT_EQ(marks.size(), 208u * 6);
    for (int k = 1; k <= 208; ++k) {
        // A set drops equal tops, so a size of six proves that no two marks of a column cover each
        // other.
        std::set<int> tops;
        for (const PatternMark& mark : marks) {
            if (mark.box.left == 3 * k + 5) tops.insert(mark.box.top);
        }
        EXPECT_EQ(tops.size(), 6u) << "column " << k;
    }
}

TEST(PatternsLayoutTest, MarksSitOnTheirDrawsTickAndTheirNumbersBand) {
    const archive::FourYearTable table = RotatingTable();
    const std::vector<PatternMark> marks = PatternMarks(table, 7);
    int indicated = 0;
    for (std::size_t m = 0; m < marks.size(); ++m) {
        // Marks must come row by row, in the order of the numbers within the row: mark 13 is in
        // row 13 / 6 + 1 = 3, at index 1.
        const int k = static_cast<int>(m / 6) + 1;
        const int n = table.Row(k)[m % 6];
        const platform::Rect& box = marks[m].box;
        EXPECT_EQ(box, (platform::Rect{3 * k + 5, 7 * n + 18, 3 * k + 6, 7 * n + 23}));
        EXPECT_EQ(box.Width(), 1);
        EXPECT_EQ(box.Height(), 5);
        EXPECT_GE(box.top, 7 * n + 17);       // inside the band, a pixel clear of each neighbour
        EXPECT_LE(box.bottom, 7 * n + 23);
        EXPECT_EQ(marks[m].indicated, n == 7);
        indicated += marks[m].indicated;
    }
    int drawsOf7 = 0;
    for (int k = 1; k <= 208; ++k) {
        for (const std::uint8_t n : table.Row(k)) drawsOf7 += n == 7;
    }
    // The table repeats after 49 rows: four full turns draw 7 in 24 rows and the last 12 rows add
    // one, which makes 25.
    EXPECT_EQ(indicated, drawsOf7);
    EXPECT_GT(indicated, 0);
}

// The fixed width lets a short number cover the digits of a longer one painted before it.
TEST(PatternsLayoutTest, IndicatedNumberIsAlwaysThreeCharacters) {
    EXPECT_EQ(IndicatedNumberField(7), " 7 ");
    EXPECT_EQ(IndicatedNumberField(1), " 1 ");
    EXPECT_EQ(IndicatedNumberField(17), "17 ");
    EXPECT_EQ(IndicatedNumberField(49), "49 ");
}

}  // namespace
}  // namespace analyses
