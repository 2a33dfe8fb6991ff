#include "platform/DeviceContext.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace platform {
namespace {

// A dotted pen alternates this many pixels on and as many off.
constexpr int kDotLength = 2;

// Writes one pixel if one of the (disjoint) clip rectangles holds it.
void PutClipped(std::uint32_t* pixels, int stride, const std::vector<Rect>& clips, Point p, std::uint32_t packed) {
    for (const Rect& clip : clips)
        if (clip.Contains(p)) {
            // The row is widened before multiplying, so the offset is not computed in int.
            pixels[static_cast<std::ptrdiff_t>(p.y) * stride + p.x] = packed;
            return;
        }
}

// Writes n pixels from first, step apart, pixel j taking pattern[j % 4]; a row four at a time.
void WriteDots(std::uint32_t* first, std::ptrdiff_t step, int n, const std::uint32_t (&pattern)[2 * kDotLength]) {
    static_assert(2 * kDotLength == 4);
    int j = 0;
    if (step == 1) {
        for (; j + 4 <= n; j += 4) std::memcpy(first + j, pattern, sizeof pattern);
        for (; j < n; ++j) first[j] = pattern[j & 3];
        return;
    }
    for (; j < n; ++j) first[j * step] = pattern[j & 3];
}

}  // namespace

// Clipping to the surface here is what lets the raw pixel writes below skip bounds checks of their
// own. clipBounds_ is computed from clip_, so clip_ has to be declared before it in the class.
DeviceContext::DeviceContext(Bitmap& surface, Point origin, Region clip, DrawRecorder* recorder)
    : surface_(surface), origin_(origin), clip_(clip.Intersect(surface.Bounds())),
      clipBounds_(clip_.Bounds()),
      recorder_(recorder) {}

void DeviceContext::MoveTo(int x, int y) {
    position_ = {x, y};
    // A new start restarts the dots; LineTo leaves the phase running.
    dotPhase_ = 0;
}

// Fills a rectangle given in surface coordinates through the clip.
void DeviceContext::FillSurfaceRect(const Rect& r, Color c) {
    // The bounding box rejects a rectangle that misses the whole clip before the single clip
    // rectangles are tried.
    const Rect target = r.Intersect(clipBounds_);
    if (target.Empty()) return;
    for (const Rect& clip : clip_.Rects()) {
        const Rect part = target.Intersect(clip);
        if (!part.Empty()) surface_.Fill(part, c);
    }
}

bool DeviceContext::HoldingClip(const Rect& r) const {
    if (clipBounds_.Intersect(r) != r) return false;
    for (const Rect& clip : clip_.Rects())
        if (clip.Intersect(r) == r) return true;
    return false;
}

// An outline and what it holds, a row at a time; the frame lies in one clip rectangle and the
// hole within it. A small box costs a few stores a row instead of five fills through the clip.
void DeviceContext::FillFrame(const Rect& outer, const Rect& hole, Color pen, Color brush) {
    const std::uint32_t edge = pen.Packed();
    const std::uint32_t inside = brush.Packed();
    const std::ptrdiff_t stride = surface_.Width();
    std::uint32_t* row = surface_.Data() + static_cast<std::ptrdiff_t>(outer.top) * stride;
    for (int y = outer.top; y < outer.bottom; ++y, row += stride) {
        if (y < hole.top || y >= hole.bottom) {
            FillRun(row + outer.left, static_cast<std::size_t>(outer.Width()), edge);
            continue;
        }
        FillRun(row + outer.left, static_cast<std::size_t>(hole.left - outer.left), edge);
        FillRun(row + hole.left, static_cast<std::size_t>(hole.Width()), inside);
        FillRun(row + hole.right, static_cast<std::size_t>(outer.right - hole.right), edge);
    }
}

void DeviceContext::FlushGathered() {
    const Rect columns = std::exchange(gathered_, Rect{});
    FillSurfaceRect(columns, gatheredColor_);
}

// A dotted 1-wide horizontal or vertical stroke: the Bresenham points are every pixel of the row
// or column. Pixel i from a takes the colour of dot phase (dotPhase_ + i) % 4; each clip rectangle
// holds one run of them, written with the phase of its first pixel.
void DeviceContext::StraightThinDots(Point a, Point b, bool includeEnd) {
    const int stepX = (b.x > a.x) - (b.x < a.x);
    const int stepY = (b.y > a.y) - (b.y < a.y);
    const int count = std::abs(b.x - a.x) + std::abs(b.y - a.y) + (includeEnd ? 1 : 0);
    const std::uint32_t colors[2 * kDotLength] = {pen_.color.Packed(), pen_.color.Packed(), bkColor_.Packed(),
                                                  bkColor_.Packed()};
    const Point s{a.x + origin_.x, a.y + origin_.y};
    const bool horizontal = stepY == 0;
    const int along = horizontal ? s.x : s.y;      // where pixel 0 lies along the stroke
    const int across = horizontal ? s.y : s.x;     // the row or column
    const int step = horizontal ? stepX : stepY;   // -1, 0 (a single pixel) or 1
    const int stride = surface_.Width();
    for (const Rect& clip : lineClip_) {
        const int acrossFrom = horizontal ? clip.top : clip.left;
        const int acrossTo = horizontal ? clip.bottom : clip.right;
        if (across < acrossFrom || across >= acrossTo) continue;
        const int from = horizontal ? clip.left : clip.top;
        const int to = horizontal ? clip.right : clip.bottom;
        // The pixels i in [first, last) whose position along + i * step lies in [from, to).
        int first = 0;
        int last = count;
        if (step >= 0) {
            first = std::max(first, from - along);
            last = std::min(last, step == 0 ? (along >= from && along < to ? count : 0) : to - along);
        } else {
            first = std::max(first, along - to + 1);
            last = std::min(last, along - from + 1);
        }
        if (first >= last) continue;
        // Written in memory order, from the lowest address: for a backward stroke that is pixel last - 1.
        const int lowest = step >= 0 ? first : last - 1;
        const int position = along + lowest * step;
        std::uint32_t* start = surface_.Data() + (horizontal ? static_cast<std::ptrdiff_t>(across) * stride + position
                                                             : static_cast<std::ptrdiff_t>(position) * stride + across);
        std::uint32_t pattern[2 * kDotLength];
        for (int k = 0; k < 2 * kDotLength; ++k)
            pattern[k] = colors[(dotPhase_ + lowest + (step >= 0 ? k : -k)) & (2 * kDotLength - 1)];
        WriteDots(start, horizontal ? 1 : stride, last - first, pattern);
    }
    dotPhase_ = (dotPhase_ + count) % (2 * kDotLength);
}

namespace {

// Visits each point of the straight path from a to b, Bresenham's, in order; b only when
// includeEnd. Each step is worked out without a branch: on a slope the two tests of the error
// go either way from point to point, and a branch that guesses wrong costs more than the step.
template <typename Visit>
void WalkLine(Point a, Point b, bool includeEnd, Visit visit) {
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int stepX = a.x < b.x ? 1 : -1;
    const int stepY = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    Point p = a;
    // The path has max(dx, -dy) + 1 points, b the last.
    const int steps = std::max(dx, -dy);
    for (int i = 0; i < steps; ++i) {
        visit(p);
        const int e2 = 2 * error;
        const int alongX = e2 >= dy;  // 0 or 1
        const int alongY = e2 <= dx;
        error += (dy & -alongX) + (dx & -alongY);
        p.x += stepX & -alongX;
        p.y += stepY & -alongY;
    }
    if (includeEnd) visit(p);
}

}  // namespace

// Walks the Bresenham path from a to b (b drawn only when includeEnd); the pen stamps a width by
// width square centred on each point.
void DeviceContext::StrokePath(Point a, Point b, bool includeEnd) {
    if (pen_.style == PenStyle::Null) return;
    const int w = pen_.width < 1 ? 1 : pen_.width;
    const int half = w / 2;
    const bool solid = pen_.style == PenStyle::Solid;
    if (solid && (a.x == b.x || a.y == b.y)) {
        // Straight solid strokes are one rectangle: the union of the stamped squares.
        Point last = b;
        if (!includeEnd) {
            if (a == b) return;
            last.x -= (b.x > a.x) - (b.x < a.x);
            last.y -= (b.y > a.y) - (b.y < a.y);
        }
        const Rect path{std::min(a.x, last.x), std::min(a.y, last.y), std::max(a.x, last.x) + 1,
                        std::max(a.y, last.y) + 1};
        const Rect stroke{path.left + origin_.x - half, path.top + origin_.y - half,
                          path.right + origin_.x - half + w - 1, path.bottom + origin_.y - half + w - 1};
        if (gatherColumns_ && stroke.Width() == 1) {
            if (!gathered_.Empty() && pen_.color == gatheredColor_ && stroke.top == gathered_.top &&
                stroke.bottom == gathered_.bottom && stroke.left == gathered_.right) {
                gathered_.right = stroke.right;
                return;
            }
            Flush();
            gathered_ = stroke;
            gatheredColor_ = pen_.color;
            return;
        }
        Flush();
        FillSurfaceRect(stroke, pen_.color);
        return;
    }

    Flush();
    // The clip rectangles the stroke can reach; when one holds it all, no pixel needs a test.
    const Rect reach{std::min(a.x, b.x) + origin_.x - half, std::min(a.y, b.y) + origin_.y - half,
                     std::max(a.x, b.x) + origin_.x - half + w, std::max(a.y, b.y) + origin_.y - half + w};
    if (solid && w > 1 && HoldingClip(reach)) {  // a curve's many short strokes mostly
        StrokeWideSolid(a, b, includeEnd, w, reach);
        return;
    }
    lineClip_.clear();
    bool unclipped = false;
    for (const Rect& clip : clip_.Rects()) {
        const Rect part = clip.Intersect(reach);
        if (part.Empty()) continue;
        if (part == reach) unclipped = true;
        lineClip_.push_back(part);
    }
    if (lineClip_.empty()) {
        if (!solid) dotPhase_ = (dotPhase_ + std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + (includeEnd ? 1 : 0)) % (2 * kDotLength);
        return;
    }
    if (!solid && w == 1 && (a.x == b.x || a.y == b.y)) {
        StraightThinDots(a, b, includeEnd);
        return;
    }
    if (solid && unclipped && w > 1) {
        StrokeWideSolid(a, b, includeEnd, w, reach);
        return;
    }
    std::uint32_t* pixels = surface_.Data();
    const int stride = surface_.Width();
    const std::uint32_t penPacked = pen_.color.Packed();
    const std::uint32_t gapPacked = bkColor_.Packed();
    auto stamp = [&](int x, int y, std::uint32_t packed) {
        const int sx = x + origin_.x - half;
        const int sy = y + origin_.y - half;
        if (w == 1) {
            if (unclipped)
                pixels[static_cast<std::ptrdiff_t>(sy) * stride + sx] = packed;
            else
                PutClipped(pixels, stride, lineClip_, {sx, sy}, packed);
            return;
        }
        if (unclipped) {
            for (int row = sy; row < sy + w; ++row) std::fill_n(pixels + static_cast<std::ptrdiff_t>(row) * stride + sx, w, packed);
            return;
        }
        const Rect square = Rect::FromSize(sx, sy, w, w);
        for (const Rect& clip : lineClip_) {
            const Rect r = square.Intersect(clip);
            for (int row = r.top; row < r.bottom; ++row)
                std::fill_n(pixels + static_cast<std::ptrdiff_t>(row) * stride + r.left, r.Width(), packed);
        }
    };

    WalkLine(a, b, includeEnd, [&](Point p) {
        std::uint32_t packed = penPacked;
        if (!solid) {
            if (dotPhase_ >= kDotLength) packed = gapPacked;
            dotPhase_ = (dotPhase_ + 1) % (2 * kDotLength);
        }
        stamp(p.x, p.y, packed);
    });
}

// A solid wide stroke that one clip rectangle holds: the squares stamped along a straight path
// cover one run of each row they reach (the path moves at most a pixel at a step), so each row's
// run is gathered first and then written once, instead of every square row by row.
void DeviceContext::StrokeWideSolid(Point a, Point b, bool includeEnd, int w, const Rect& reach) {
    const int half = w / 2;
    rowRuns_.assign(static_cast<std::size_t>(reach.Height()), {reach.right, reach.left});
    // The points of one row of the path (consecutive, from left to right or back) are gathered
    // in registers first, then their squares reach the rows they cover at once: a shallow line
    // would otherwise update the same rows' runs in memory at every point, each update waiting
    // for the one before.
    int pathY = a.y;
    int leftmost = std::numeric_limits<int>::max();
    int rightmost = std::numeric_limits<int>::min();
    const auto stampRow = [&] {
        const int sy = pathY + origin_.y - half;
        const int from = leftmost + origin_.x - half;
        const int to = rightmost + origin_.x - half + w;
        for (int row = sy; row < sy + w; ++row) {
            std::pair<int, int>& run = rowRuns_[static_cast<std::size_t>(row - reach.top)];
            run.first = std::min(run.first, from);
            run.second = std::max(run.second, to);
        }
    };
    WalkLine(a, b, includeEnd, [&](Point p) {
        if (p.y != pathY) {
            if (leftmost <= rightmost) stampRow();
            pathY = p.y;
            leftmost = rightmost = p.x;
            return;
        }
        leftmost = std::min(leftmost, p.x);
        rightmost = std::max(rightmost, p.x);
    });
    if (leftmost <= rightmost) stampRow();
    const std::uint32_t packed = pen_.color.Packed();
    const std::ptrdiff_t stride = surface_.Width();
    std::uint32_t* row = surface_.Data() + static_cast<std::ptrdiff_t>(reach.top) * stride;
    // A short stroke's runs are a few pixels each: two stores of four cover up to eight, where a
    // loop would cost more than the stores.
    const std::uint32_t four[4] = {packed, packed, packed, packed};
    for (const auto& [left, right] : rowRuns_) {
        const int count = right - left;
        if (count >= 4 && count <= 8) {
            std::memcpy(row + left, four, sizeof four);
            std::memcpy(row + right - 4, four, sizeof four);
        } else if (count > 0) {
            FillRun(row + left, static_cast<std::size_t>(count), packed);
        }
        row += stride;
    }
}

void DeviceContext::LineTo(int x, int y) {
    const Point to{x, y};
    if (recorder_) recorder_->Record(LineDrawn{position_, to, pen_.style, pen_.width, pen_.color});
    // The end pixel is left to the next joined line, so a shared corner is not drawn twice and
    // does not use up two dots.
    StrokePath(position_, to, false);
    position_ = to;
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (recorder_) recorder_->Record(RectDrawn{{left, top, right, bottom}, pen_.width, pen_.color, brush_.color});
    Flush();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    const Rect interior = Rect{left + 1, top + 1, right - 1, bottom - 1}.Offset(origin_.x, origin_.y);
    if (pen_.style == PenStyle::Solid) {
        // The four edge strokes together cover the pen's squares centred on the edge pixels: the
        // outer rectangle less a hole. Each pixel is written once: bands above and below the
        // hole, columns beside it, and the interior only where the outline leaves it.
        const int w = pen_.width < 1 ? 1 : pen_.width;
        const int half = w / 2;
        const Rect outer = Rect{left - half, top - half, right - 1 - half + w, bottom - 1 - half + w}.Offset(
            origin_.x, origin_.y);
        const Rect hole = Rect{left - half + w, top - half + w, right - 1 - half, bottom - 1 - half}.Offset(
            origin_.x, origin_.y);
        if (hole.Empty()) {
            FillSurfaceRect(outer, pen_.color);
            return;
        }
        // The hole lies within the interior, which lies within outer.
        if (HoldingClip(outer)) {
            FillFrame(outer, hole, pen_.color, brush_.color);
            return;
        }
        FillSurfaceRect(interior.Intersect(hole), brush_.color);
        FillSurfaceRect({outer.left, outer.top, outer.right, hole.top}, pen_.color);
        FillSurfaceRect({outer.left, hole.bottom, outer.right, outer.bottom}, pen_.color);
        FillSurfaceRect({outer.left, hole.top, hole.left, hole.bottom}, pen_.color);
        FillSurfaceRect({hole.right, hole.top, outer.right, hole.bottom}, pen_.color);
        return;
    }
    FillSurfaceRect(interior, brush_.color);
    const int savedPhase = dotPhase_;
    dotPhase_ = 0;
    const Point corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
    for (int i = 0; i < 4; ++i) StrokePath(corners[i], corners[(i + 1) % 4], true);
    dotPhase_ = savedPhase;
}

void DeviceContext::TextOut(int x, int y, std::string_view text) {
    if (recorder_) recorder_->Record(TextDrawn{{x, y}, textColor_, bkColor_, std::string(text)});
    Flush();
    Font::System().Draw(surface_, origin_.x + x, origin_.y + y, text, textColor_, bkColor_, clip_);
}

void DeviceContext::BitBlt(int x, int y, int width, int height, const Bitmap& source) {
    if (recorder_) recorder_->Record(BlitDrawn{Rect::FromSize(x, y, width, height)});
    Flush();
    const Rect dest = Rect::FromSize(origin_.x + x, origin_.y + y, std::min(width, source.Width()),
                                     std::min(height, source.Height()));
    for (const Rect& clip : clip_.Rects()) {
        const Rect r = dest.Intersect(clip);
        if (r.Empty()) continue;
        for (int row = r.top; row < r.bottom; ++row) {
            const std::uint32_t* from =
                source.Data() + static_cast<std::ptrdiff_t>(row - dest.top) * source.Width() + (r.left - dest.left);
            std::uint32_t* to = surface_.Data() + static_cast<std::ptrdiff_t>(row) * surface_.Width() + r.left;
            std::copy_n(from, r.Width(), to);
        }
    }
}

void DeviceContext::FillRect(Rect r, Color c) {
    Flush();
    FillSurfaceRect(r.Offset(origin_.x, origin_.y), c);
}

void DeviceContext::DrawTextTransparent(int x, int y, std::string_view text, Color c) {
    Flush();
    Font::System().DrawTransparent(surface_, origin_.x + x, origin_.y + y, text, c, clip_);
}

}  // namespace platform
