#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <string>
#include <vector>

#include "base/Result.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace platform {

// Pixel memory from calloc, which leaves a large block as the system's zero pages: a black bitmap
// touches no memory until it is drawn on.
template <typename T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    // A value made without a value is the zero calloc gave.
    template <typename U>
    void construct(U*) {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const { return true; }
};

// A block of 24-bit pixels: the screen surface and every memory bitmap (pictures, icons).
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = kBlack);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    Color Pixel(int x, int y) const { return Color::FromPacked(pixels_[Index(x, y)]); }
    void SetPixel(int x, int y, Color c) { pixels_[Index(x, y)] = c.Packed(); }
    // Fills rect clipped to the bitmap.
    void Fill(Rect rect, Color c);

    // 0x00RRGGBB per pixel, row by row.
    const std::uint32_t* Data() const { return pixels_.data(); }
    std::uint32_t* Data() { return pixels_.data(); }

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> pixels_;
};

// Sets count pixels from first to packed, at the speed of memset: short runs by a loop, which
// costs less than a call, long ones through the C library.
inline constexpr std::size_t kLongRun = 32;
void FillLongRun(std::uint32_t* first, std::size_t count, std::uint32_t packed);
inline void FillRun(std::uint32_t* first, std::size_t count, std::uint32_t packed) {
    if (count >= kLongRun) {
        FillLongRun(first, count, packed);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) first[i] = packed;
}

// Writes the bitmap as an 8-bit RGB PNG file, through base::ReplaceFile (first removing what an
// earlier write of the same file left when its process was killed): the message is "cannot
// write PATH: REASON".
base::Status WritePng(const Bitmap& bitmap, const std::string& path);
// The same PNG file in memory.
base::Result<std::vector<std::uint8_t>> EncodePng(const Bitmap& bitmap);

}  // namespace platform
