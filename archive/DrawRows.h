#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "archive/Draw.h"

namespace archive {

// A read-only view of draws, oldest first, each picks numbers in ascending order, stride bytes
// apart: the same analyses read the 6/49 archive's rows (six bytes a draw) and any game's draws.
struct DrawRows {
    const std::uint8_t* data = nullptr;
    int count = 0;
    int stride = 0;
    int picks = 0;

    int size() const { return count; }
    bool empty() const { return count == 0; }
    std::span<const std::uint8_t> operator[](int i) const {
        return {data + static_cast<std::ptrdiff_t>(i) * stride, static_cast<std::size_t>(picks)};
    }
    // The newest n draws (all when fewer are held).
    DrawRows Newest(int n) const {
        const int taken = n < count ? (n < 0 ? 0 : n) : count;
        return Slice(count - taken, taken);
    }
    // n draws from first on.
    DrawRows Slice(int first, int n) const {
        return DrawRows{data + static_cast<std::ptrdiff_t>(first) * stride, n, stride, picks};
    }
};

// The 6/49 game's draws as rows.
inline DrawRows RowsOf(std::span<const Draw> draws) {
    return DrawRows{draws.empty() ? nullptr : draws.front().data(), static_cast<int>(draws.size()),
                    static_cast<int>(sizeof(Draw)), static_cast<int>(std::tuple_size_v<Draw>)};
}

}  // namespace archive
