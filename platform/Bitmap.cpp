#include "platform/Bitmap.h"

#include <algorithm>
#include <cassert>
#include <cwchar>

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "a pixel is one wchar_t for wmemset");

// wchar_t is a 32-bit pixel here, and the C library's wmemset stores as fast as memset does at any
// optimisation level, with the widest stores the machine has.
void FillLongRun(std::uint32_t* first, std::size_t count, std::uint32_t packed) {
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(packed), count);
}

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill.Packed()) {
    assert(width >= 0 && height >= 0);
}

void Bitmap::Fill(Rect rect, Color c) {
    const Rect r = rect.Intersect(Bounds());
    if (r.Empty()) return;
    const std::uint32_t packed = c.Packed();
    const auto width = static_cast<std::size_t>(r.Width());
    std::uint32_t* row = pixels_.data() + Index(r.left, r.top);
    if (width == static_cast<std::size_t>(width_)) {  // whole rows are one run
        FillRun(row, width * static_cast<std::size_t>(r.Height()), packed);
        return;
    }
    if (width >= kLongRun) {
        for (int y = r.top; y < r.bottom; ++y, row += width_) FillLongRun(row, width, packed);
        return;
    }
    // Columns and bars: a few stores a row, no call.
    for (int y = r.top; y < r.bottom; ++y, row += width_)
        for (std::size_t x = 0; x < width; ++x) row[x] = packed;
}

}  // namespace platform
