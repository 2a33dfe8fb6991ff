/*
 * Checks the entry grid's plain functions, without a window: finding the number under a mouse
 * point, toggling numbers in the six slots, and computing slot texts and frames. The grid runs
 * down columns of seven, and an empty slot is held as 0.
 */
#include "archiveviews/EntryGrid.h"

#include <gtest/gtest.h>

namespace archiveviews {
namespace {

// The number is 7 * column + row + 1, so column 1, row 4 gives 12. Columns are 41 wide and the
// second starts at x = 79, the first thus at 38. Points 23 and 30 lie left of that, yet their
// small negative offsets truncate to column 0; rounding down would give -1. At x = 325 an eighth
// column would begin, so no number is hit.
TEST(EntryGridTest, HitTestTruncatesTowardZero) {
    struct Case {
        int x, y;
        std::optional<int> number;
    };
    const Case cases[] = {
        {30, 150, 1},              // left of the first cell, still column 0
        {330, 150, std::nullopt},  // right of the last column inside the mouse area
        {100, 300, 12},            // column 1, row 4
        {23, 143, 1},
        {324, 410, 49},
        {325, 150, std::nullopt},
        {1000, 1000, std::nullopt},  // what Paint uses to toggle nothing
        {78, 141, 1},
        {79, 141, 8},
        {100, 179, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(HitTestEntryGrid(c.x, c.y), c.number) << c.x << "," << c.y;
}

// The bounds themselves are outside: x runs from 23 to 344 and y from 143 to 410. This area
// reaches past the last column, so a point inside it may still hit no number.
TEST(EntryGridTest, MouseAreaIsOpenOnAllSides) {
    EXPECT_TRUE(InEntryMouseArea(23, 143));
    EXPECT_TRUE(InEntryMouseArea(344, 410));
    EXPECT_FALSE(InEntryMouseArea(22, 200));
    EXPECT_FALSE(InEntryMouseArea(345, 200));
    EXPECT_FALSE(InEntryMouseArea(100, 142));
    EXPECT_FALSE(InEntryMouseArea(100, 411));
}

// Numbers stay sorted with the zeros in front, so the entry is incomplete as long as a zero
// remains. Toggling a number already held removes it and sets deselected.
TEST(EntryGridTest, NumbersGatherAtTheRightAndToggleOff) {
    EntryNumbers numbers{};
    numbers = ToggleEntryNumber(numbers, 12).numbers;
    const EntryToggle five = ToggleEntryNumber(numbers, 5);
    EXPECT_EQ(five.numbers, (EntryNumbers{0, 0, 0, 0, 5, 12}));
    EXPECT_FALSE(five.deselected);
    EXPECT_TRUE(EntryIncomplete(five.numbers));

    const EntryToggle again = ToggleEntryNumber(five.numbers, 5);
    EXPECT_EQ(again.numbers, (EntryNumbers{0, 0, 0, 0, 0, 12}));
    EXPECT_TRUE(again.deselected);
}

// A seventh number is refused without a signal: deselected stays false and only the unchanged
// slots show it. Removing 23 moves a zero to the front, and 7 then sorts in between 1 and 16.
TEST(EntryGridTest, SeventhNumberChangesNothingUntilOneIsRemoved) {
    const EntryNumbers full{1, 16, 21, 23, 39, 45};
    EXPECT_FALSE(EntryIncomplete(full));
    const EntryToggle seventh = ToggleEntryNumber(full, 7);
    EXPECT_EQ(seventh.numbers, full);
    EXPECT_FALSE(seventh.deselected);

    const EntryNumbers five = ToggleEntryNumber(full, 23).numbers;
    EXPECT_EQ(five, (EntryNumbers{0, 1, 16, 21, 39, 45}));
    EXPECT_EQ(ToggleEntryNumber(five, 7).numbers, (EntryNumbers{1, 7, 16, 21, 39, 45}));
}

TEST(EntryGridTest, SlotTextsAreFourCharacters) {
    EXPECT_EQ(SlotText(0), "  0 ");
    EXPECT_EQ(SlotText(5), "  5 ");
    EXPECT_EQ(SlotText(12), " 12 ");
}

// Number 12 is column 1, row 4: left 41 + 41 = 82, top 141 + 4 * 39 = 297. The mark lies inside
// its cell, so for 49, whose cell starts at (287, 375), it starts at (293, 380).
TEST(EntryGridTest, FramesFollowColumnsOfSevenNumbers) {
    EXPECT_EQ(EntryCellFrame(1), (FrameCorners{41, 141, 78, 176}));
    EXPECT_EQ(EntryCellFrame(12), (FrameCorners{82, 297, 119, 332}));
    EXPECT_EQ(EntryMarkFrame(49), (FrameCorners{293, 380, 319, 406}));
}

}  // namespace
}  // namespace archiveviews
