/*
 * Computes the geometry of the number grid and of the slots above it, and toggles numbers in an
 * entry. A layout made from the pool size is passed to the hit test and to the cell, label and
 * mark functions, so clicks and drawing agree. Nothing is drawn or remembered here; the overloads
 * without a layout use the one for 49 numbers.
 */
#include "archiveviews/EntryGrid.h"

#include <algorithm>
#include <cassert>

namespace archiveviews {

namespace {

constexpr int kGridX = 38;
constexpr int kGridY = 140;
constexpr int kGridWidth = 287;   // seven columns of 41
constexpr int kGridHeight = 273;  // seven rows of 39
constexpr int kLabelCell = 16;    // two digits, 8 pixels each, and the font's 16-pixel cell

}  // namespace

// The column count rounds up so the last column may be partly filled: 45 numbers need 7 columns,
// 35 need 5.
EntryGridLayout EntryGridLayoutFor(int pool) {
    assert(pool >= 1);
    EntryGridLayout grid;
    grid.pool = pool;
    if (pool <= 49) {
        grid.rows = 7;
        grid.columns = (pool + 6) / 7;
        return grid;  // the 6/49 pitches
    }
    // Takes the smallest row count whose square holds the pool. For 80 numbers that is 9 rows and
    // 9 columns, with cells of 31 by 30 pixels.
    int rows = 1;
    while (rows * rows < pool) ++rows;
    grid.rows = rows;
    grid.columns = (pool + rows - 1) / rows;
    grid.columnPitch = kGridWidth / grid.columns;
    grid.rowPitch = kGridHeight / grid.rows;
    return grid;
}

std::optional<int> HitTestEntryGrid(const EntryGridLayout& grid, int x, int y) {
    const int c = static_cast<int>(static_cast<double>(x - kGridX) / grid.columnPitch);
    const int r = static_cast<int>(static_cast<double>(y - kGridY) / grid.rowPitch);
    if (c < 0 || c >= grid.columns || r < 0 || r >= grid.rows) return std::nullopt;
    // Numbers run down the columns: point (130, 230) is column 2, row 2, so 7 * 2 + 2 + 1 = 17.
    const int n = grid.rows * c + r + 1;
    if (n > grid.pool) return std::nullopt;
    return n;
}

// Inverts the hit test's numbering: 17 gives column 2, row 2 again.
FrameCorners EntryCellFrame(const EntryGridLayout& grid, int n) {
    assert(n >= 1 && n <= grid.pool);
    const int c = (n - 1) / grid.rows;
    const int r = (n - 1) % grid.rows;
    const int left = kGridX + grid.columnPitch * c;
    const int top = kGridY + grid.rowPitch * r;
    return {left + 3, top + 1, left + grid.columnPitch - 1, top + grid.rowPitch - 3};
}

LabelOrigin EntryLabelOrigin(const EntryGridLayout& grid, int n) {
    const FrameCorners cell = EntryCellFrame(grid, n);
    return {(cell.x1 + cell.x2 + 1) / 2 - kLabelCell / 2, (cell.y1 + cell.y2 + 1) / 2 - kLabelCell / 2};
}

EntryMark EntryMarkOf(const EntryGridLayout& grid, int n) {
    const FrameCorners cell = EntryCellFrame(grid, n);
    const LabelOrigin label = EntryLabelOrigin(grid, n);
    // A pen of 4 on a line m pixels out from the label's cell covers m+2 .. m-1 pixels out; the
    // cell frame's pen of 3 reaches 1 pixel inside its corners; one blank pixel between the two.
    const int across = std::min(label.x - cell.x1 - 5, cell.x2 - (label.x + kLabelCell) - 4);
    const int down = std::min(label.y - cell.y1 - 5, cell.y2 - (label.y + kLabelCell) - 4);
    // In the 49 grid 6 pixels fit across and 5 down, so both become 5. With 80 numbers only 1 and
    // 0 fit, and the cell's own frame is used.
    const int mx = std::min(5, across);
    const int my = std::min(5, down);
    if (mx < 2 || my < 2) return {cell, 3, true};
    return {{label.x - mx, label.y - my, label.x + kLabelCell + mx, label.y + kLabelCell + my}, 4, false};
}

std::optional<int> HitTestEntryGrid(int x, int y) { return HitTestEntryGrid(EntryGridLayoutFor(49), x, y); }

FrameCorners EntryCellFrame(int n) { return EntryCellFrame(EntryGridLayoutFor(49), n); }

FrameCorners EntryMarkFrame(int n) { return EntryMarkOf(EntryGridLayoutFor(49), n).frame; }

bool InEntryMouseArea(int x, int y) { return 22 < x && x < 345 && 142 < y && y < 411; }

// Toggling 9 in 0 0 0 0 5 12 gives 0 0 0 5 9 12. False also comes back when the slots are full, so
// it does not prove that n was added. n must not be 0, which would match an empty slot.
bool ToggleEntrySlot(std::span<std::uint8_t> slots, int n) {
    assert(n >= 1 && n <= 255);
    bool deselected = false;
    auto chosen = std::find(slots.begin(), slots.end(), n);
    if (chosen != slots.end()) {
        *chosen = 0;
        deselected = true;
    } else {
        auto empty = std::find(slots.begin(), slots.end(), 0);
        if (empty != slots.end()) *empty = static_cast<std::uint8_t>(n);
    }
    std::sort(slots.begin(), slots.end());
    return deselected;
}

// Works on a copy; the caller has to store the returned numbers.
EntryToggle ToggleEntryNumber(EntryNumbers numbers, int k) {
    assert(k >= archive::kLowestNumber && k <= archive::kHighestNumber);
    EntryToggle result{numbers, false};
    result.deselected = ToggleEntrySlot(result.numbers, k);
    return result;
}

bool EntryIncomplete(std::span<const std::uint8_t> slots) {
    return std::find(slots.begin(), slots.end(), 0) != slots.end();
}

namespace {

// Eight slots get 268 / 7 = 38 pixels each and are 34 wide, so the last spans 310 to 344.
int SlotPitch(int picks) { return picks <= 6 ? 48 : (346 - 44 - 34) / (picks - 1); }

}  // namespace

int EntrySlotLeft(int i, int picks) {
    assert(i >= 1 && i <= picks);
    return 44 + SlotPitch(picks) * (i - 1);
}

// Leaves at least 4 pixels between neighbouring slots.
int EntrySlotWidth(int picks) { return std::min(38, SlotPitch(picks) - 4); }

std::string SlotText(int value) {
    const std::string digits = std::to_string(value);
    return (digits.size() == 1 ? "  " : " ") + digits + " ";
}

}  // namespace archiveviews
