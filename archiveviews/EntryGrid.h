#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "archive/GameRules.h"

namespace archiveviews {

// The six numbers chosen so far, ascending; 0 is an empty slot, so empty slots come first.
using EntryNumbers = std::array<std::uint8_t, archive::kNumbersPerDraw>;

// Corners of a frame drawn by DrawFrame.
struct FrameCorners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const FrameCorners&) const = default;
};

// The grid of the numbers 1..N, columns of `rows` consecutive numbers top to bottom, from
// (38, 140) in cells columnPitch by rowPitch pixels. Up to 49 numbers it is the 6/49 game's grid
// of seven rows, 41 by 39 pixels, as many columns as the pool needs; a larger pool takes about
// as many rows as columns in the same 287 by 273 pixels.
struct EntryGridLayout {
    int pool = archive::kHighestNumber;
    int rows = 7;
    int columns = 7;
    int columnPitch = 41;
    int rowPitch = 39;
    bool operator==(const EntryGridLayout&) const = default;
};
EntryGridLayout EntryGridLayoutFor(int pool);

// The number whose grid cell holds the point: column (x - 38) / columnPitch, row
// (y - 140) / rowPitch. A point left of the first column inside the mouse area still counts as
// column 0, since the divisions truncate toward zero. Nothing past the last column or row, or
// past N in the last column.
std::optional<int> HitTestEntryGrid(const EntryGridLayout& grid, int x, int y);

// Number n's cell: its frame (pen 3, dark blue) and where its label (two characters) is written,
// centred in the frame.
FrameCorners EntryCellFrame(const EntryGridLayout& grid, int n);
struct LabelOrigin {
    int x = 0, y = 0;
    bool operator==(const LabelOrigin&) const = default;
};
LabelOrigin EntryLabelOrigin(const EntryGridLayout& grid, int n);

// How a chosen number is marked: a red frame of pen 4 between the cell's frame and its label,
// 5 pixels out from the label's cell (16 by 16 pixels), less where the cell is small, always with
// a blank pixel between it and the cell's frame; where even 2 pixels do not fit, the cell's own
// frame is drawn red (pen 3). Wiping a mark draws the same frame again in the colour beneath.
struct EntryMark {
    FrameCorners frame;
    int width = 4;
    bool onCellFrame = false;  // wiped in the cell frame's dark blue, not the background's grey
    bool operator==(const EntryMark&) const = default;
};
EntryMark EntryMarkOf(const EntryGridLayout& grid, int n);

// The 6/49 grid: seven columns of seven numbers.
std::optional<int> HitTestEntryGrid(int x, int y);
FrameCorners EntryCellFrame(int n);
FrameCorners EntryMarkFrame(int n);

// The mouse area of the grid: 22 < x < 345 and 142 < y < 411.
bool InEntryMouseArea(int x, int y);

// A chosen n is removed (true is returned); otherwise n takes the first empty slot, or nothing
// happens when every slot is full. The slots are sorted afterwards.
bool ToggleEntrySlot(std::span<std::uint8_t> slots, int n);

struct EntryToggle {
    EntryNumbers numbers{};
    bool deselected = false;  // k was chosen and is now removed
};
// ToggleEntrySlot on the six slots of a 6/49 draw.
EntryToggle ToggleEntryNumber(EntryNumbers numbers, int k);

// Some slot is still empty.
bool EntryIncomplete(std::span<const std::uint8_t> slots);

// The left edge and width of slot i = 1..k above the grid (DrawBox, pen 3): 48 pixels apart and
// 38 wide from 44 for up to six; seven or eight share x 44..346, left of the typed digits from 350.
int EntrySlotLeft(int i, int picks);
int EntrySlotWidth(int picks);

// The four characters of a slot: " 12 ", "  5 ", "  0 ".
std::string SlotText(int value);

}  // namespace archiveviews
