#include "platform/Bitmap.h"

#include <algorithm>
#include <cassert>
#include <cwchar>
#ifdef __wasm__
#include <wasm_simd128.h>
#endif

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "a pixel is one wchar_t for wmemset");

// wchar_t is a 32-bit pixel here, and the C library's wmemset stores as fast as memset does at any
// optimisation level, with the widest stores the machine has.
void FillLongRun(std::uint32_t* first, std::size_t count, std::uint32_t packed) {
#ifdef __wasm__
    // The page's C library fills a wchar_t at a time, and the page is built for size, where the
    // compiler leaves a loop a pixel a store (also where this is inlined): whole vectors by hand.
    const v128_t four = wasm_i32x4_splat(static_cast<int>(packed));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        wasm_v128_store(first + i, four);
        wasm_v128_store(first + i + 4, four);
    }
    for (; i < count; ++i) first[i] = packed;
#else
    std::wmemset(reinterpret_cast<wchar_t*>(first), static_cast<wchar_t>(packed), count);
#endif
}

Bitmap::Bitmap(int width, int height, Color fill) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0);
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (fill.Packed() == 0) {
        pixels_.resize(count);  // zeros, as calloc left them
    } else {
        pixels_.assign(count, fill.Packed());
    }
}

void Bitmap::Fill(Rect rect, Color c) {
    const Rect r = rect.Intersect(Bounds());
    if (r.Empty()) return;
    const std::uint32_t packed = c.Packed();
    const auto width = static_cast<std::size_t>(r.Width());
    // A local stride: a pixel store may alias width_ as the compiler sees it, which it would then
    // load again after every row.
    const std::ptrdiff_t stride = width_;
    std::uint32_t* row = pixels_.data() + Index(r.left, r.top);
    if (width == static_cast<std::size_t>(width_)) {  // whole rows are one run
        FillRun(row, width * static_cast<std::size_t>(r.Height()), packed);
        return;
    }
    if (width >= kLongRun) {
        for (int y = r.top; y < r.bottom; ++y, row += stride) FillLongRun(row, width, packed);
        return;
    }
    // Columns and bars: a few stores a row, no call.
    if (width == 1) {
        for (int y = r.top; y < r.bottom; ++y, row += stride) *row = packed;
        return;
    }
    for (int y = r.top; y < r.bottom; ++y, row += stride)
        for (std::size_t x = 0; x < width; ++x) row[x] = packed;
}

}  // namespace platform
