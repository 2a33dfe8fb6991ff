/*
 * Keeps an area as a list of rectangles that never overlap, and does set arithmetic on it.
 * AppendDifference does the cutting for both Add and Subtract: it splits one rectangle around
 * another into disjoint bands. The other operations work rectangle by rectangle and return a new
 * region, leaving the original unchanged.
 */
#include "platform/Region.h"

#include <limits>

namespace platform {
namespace {

// Appends the parts of a that lie outside b (at most four bands).
void AppendDifference(const Rect& a, const Rect& b, std::vector<Rect>& out) {
    const Rect overlap = a.Intersect(b);
    if (overlap.Empty()) {
        out.push_back(a);
        return;
    }
    // The top and bottom bands take a's full width, the side bands only the overlap's height, so
    // no two share a pixel. Cutting {4, 4, 6, 6} out of {0, 0, 10, 10} gives {0, 0, 10, 4}, {0, 6,
    // 10, 10}, {0, 4, 4, 6} and {6, 4, 10, 6}.
    if (a.top < overlap.top) out.push_back({a.left, a.top, a.right, overlap.top});
    if (overlap.bottom < a.bottom) out.push_back({a.left, overlap.bottom, a.right, a.bottom});
    if (a.left < overlap.left) out.push_back({a.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < a.right) out.push_back({overlap.right, overlap.top, a.right, overlap.bottom});
}

}  // namespace

// The parts of r that no rectangle holds yet are added, which keeps the rectangles disjoint.
void Region::Add(Rect r) {
    if (r.Empty()) return;
    std::vector<Rect> pieces{r};
    std::vector<Rect> next;
    for (const Rect& existing : rects_) {
        if (existing.Intersect(r).Empty()) continue;
        next.clear();
        for (const Rect& piece : pieces) AppendDifference(piece, existing, next);
        pieces.swap(next);
        // Nothing of r is left uncovered, so the region already holds it.
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

bool Region::Contains(Point p) const {
    for (const Rect& r : rects_)
        if (r.Contains(p)) return true;
    return false;
}

Rect Region::Bounds() const {
    // Without this return, the inverted starting values below would come back as the bounds.
    if (rects_.empty()) return {};
    Rect b{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
           std::numeric_limits<int>::min()};
    for (const Rect& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

Region Region::Intersect(const Rect& r) const {
    Region out;
    for (const Rect& own : rects_) {
        const Rect piece = own.Intersect(r);
        if (!piece.Empty()) out.rects_.push_back(piece);
    }
    return out;
}

// Rectangles within each region are disjoint, so the pairwise overlaps are too and can be appended
// without going through Add.
Region Region::Intersect(const Region& other) const {
    Region out;
    for (const Rect& own : rects_)
        for (const Rect& theirs : other.rects_) {
            const Rect piece = own.Intersect(theirs);
            if (!piece.Empty()) out.rects_.push_back(piece);
        }
    return out;
}

Region Region::Subtract(const Rect& r) const {
    Region out;
    if (r.Empty()) {
        out.rects_ = rects_;
        return out;
    }
    for (const Rect& own : rects_) AppendDifference(own, r, out.rects_);
    return out;
}

Region Region::Offset(int dx, int dy) const {
    Region out;
    for (const Rect& own : rects_) out.rects_.push_back(own.Offset(dx, dy));
    return out;
}

}  // namespace platform
