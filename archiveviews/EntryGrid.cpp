#include "archiveviews/EntryGrid.h"

#include <algorithm>
#include <cassert>

namespace archiveviews {

std::optional<int> HitTestEntryGrid(int x, int y) {
    const int c = static_cast<int>((x - 38) / 41.0);
    const int r = static_cast<int>((y - 140) / 39.0);
    if (c < 0 || c > 6 || r < 0 || r > 6) return std::nullopt;
    return 7 * c + r + 1;
}

bool InEntryMouseArea(int x, int y) { return 22 < x && x < 345 && 142 < y && y < 411; }

EntryToggle ToggleEntryNumber(EntryNumbers numbers, int k) {
    assert(k >= archive::kLowestNumber && k <= archive::kHighestNumber);
    EntryToggle result{numbers, false};
    auto chosen = std::find(result.numbers.begin(), result.numbers.end(), k);
    if (chosen != result.numbers.end()) {
        *chosen = 0;
        result.deselected = true;
    } else {
        auto empty = std::find(result.numbers.begin(), result.numbers.end(), 0);
        if (empty != result.numbers.end()) *empty = static_cast<std::uint8_t>(k);
    }
    std::sort(result.numbers.begin(), result.numbers.end());
    return result;
}

bool EntryIncomplete(const EntryNumbers& numbers) {
    return std::find(numbers.begin(), numbers.end(), 0) != numbers.end();
}

std::string SlotText(int value) {
    const std::string digits = std::to_string(value);
    return (digits.size() == 1 ? "  " : " ") + digits + " ";
}

FrameCorners EntryCellFrame(int n) {
    const int c = (n - 1) / 7;
    const int r = (n - 1) % 7;
    return {41 + 41 * c, 141 + 39 * r, 78 + 41 * c, 176 + 39 * r};
}

FrameCorners EntryMarkFrame(int n) {
    const int c = (n - 1) / 7;
    const int r = (n - 1) % 7;
    return {47 + 41 * c, 146 + 39 * r, 73 + 41 * c, 172 + 39 * r};
}

}  // namespace archiveviews
