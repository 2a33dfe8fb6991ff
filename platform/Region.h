#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace platform {

// A union of disjoint rectangles, so that drawing through each of them touches a pixel once.
// Small: a window's invalid area or visible area.
class Region {
public:
    Region() = default;
    explicit Region(Rect r) { Add(r); }

    void Add(Rect r);
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    bool Contains(Point p) const;
    Rect Bounds() const;
    Region Intersect(const Rect& r) const;
    Region Intersect(const Region& other) const;
    // The region less r (splits rectangles as needed).
    Region Subtract(const Rect& r) const;
    Region Offset(int dx, int dy) const;
    const std::vector<Rect>& Rects() const { return rects_; }

private:
    std::vector<Rect> rects_;
};

}  // namespace platform
