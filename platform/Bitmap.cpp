/*
 * Allocates a bitmap's pixels in one row-by-row block and fills clipped rectangles in it.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cassert>

namespace platform {

// Widening width before the multiplication makes the pixel count a size_t product, not an int one.
Bitmap::Bitmap(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill.Packed()) {
    assert(width >= 0 && height >= 0);
}

void Bitmap::Fill(Rect rect, Color c) {
    // Clipping first keeps every index below inside the pixel block; right and bottom are
    // exclusive.
    const Rect r = rect.Intersect(Bounds());
    if (r.Empty()) return;
    const std::uint32_t packed = c.Packed();
    if (r.Width() == 1) {  // columns (thin vertical edges) are common: no per-row call
        std::uint32_t* p = pixels_.data() + Index(r.left, r.top);
        for (int y = r.top; y < r.bottom; ++y, p += width_) *p = packed;
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(pixels_.data() + Index(r.left, y), r.Width(), packed);
}

}  // namespace platform
