#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "archive/GameRules.h"

namespace archiveviews {

// The six numbers chosen so far, ascending; 0 is an empty slot, so empty slots come first.
using EntryNumbers = std::array<std::uint8_t, archive::kNumbersPerDraw>;

// The number whose grid cell holds the point: columns of 41 pixels from x 38, rows of 39 from
// y 140, each column seven consecutive numbers top to bottom. A point left of the first column
// inside the mouse area still counts as column 0, since the divisions truncate toward zero.
std::optional<int> HitTestEntryGrid(int x, int y);

// The mouse area of the grid: 22 < x < 345 and 142 < y < 411.
bool InEntryMouseArea(int x, int y);

struct EntryToggle {
    EntryNumbers numbers{};
    bool deselected = false;  // k was chosen and is now removed
};
// A chosen k is removed; otherwise k takes the first empty slot, or nothing happens when all six
// are full. The slots are sorted afterwards.
EntryToggle ToggleEntryNumber(EntryNumbers numbers, int k);

bool EntryIncomplete(const EntryNumbers& numbers);

// The four characters of a slot: " 12 ", "  5 ", "  0 ".
std::string SlotText(int value);

// Corners of the frames of number n in the grid.
struct FrameCorners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const FrameCorners&) const = default;
};
FrameCorners EntryCellFrame(int n);
FrameCorners EntryMarkFrame(int n);

}  // namespace archiveviews
