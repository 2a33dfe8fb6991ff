#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/TraceLog.h"

// Paints a set of lines and rectangles through DeviceContext and through a slow rasteriser that
// applies the drawing rules one pixel at a time, and compares every pixel. The fast paths in the
// drawing layer (straight strokes as fills, outlines as edge fills, skipped clip pieces) must
// never change what lands on the screen.

namespace platform {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
constexpr Point kOrigin{3, 4};
constexpr int kDotLength = 2;

// One drawing call, applied alike to the device context and to the reference.
struct Op {
    enum Kind { Move, Line, Box, Fill, Pen_, Bk, Brush_ } kind;
    int a = 0, b = 0, c = 0, d = 0;
    Pen pen{};
    Color color{};
};

Op MoveOp(int x, int y) { return {Op::Move, x, y}; }
Op LineOp(int x, int y) { return {Op::Line, x, y}; }
Op BoxOp(int l, int t, int r, int b) { return {Op::Box, l, t, r, b}; }
Op FillOp(int l, int t, int r, int b, Color c) { return {Op::Fill, l, t, r, b, {}, c}; }
Op PenOp(PenStyle s, int w, Color c) { return {Op::Pen_, 0, 0, 0, 0, {s, w, c}}; }
Op BkOp(Color c) { return {Op::Bk, 0, 0, 0, 0, {}, c}; }
Op BrushOp(Color c) { return {Op::Brush_, 0, 0, 0, 0, {}, c}; }

// The rules, pixel by pixel: a pixel is written only inside the clip and the surface; a stroke
// walks the Bresenham points and stamps a width by width square centred on each; a dotted pen
// is on for two points and off (background) for two, counting across joined segments.
class Reference {
public:
    Reference(Bitmap& surface, Region clip) : surface_(surface), clip_(std::move(clip)) {}

    void Apply(const Op& op) {
        switch (op.kind) {
            case Op::Move: position_ = {op.a, op.b}, phase_ = 0; break;
            case Op::Line: Stroke(position_, {op.a, op.b}, false), position_ = {op.a, op.b}; break;
            case Op::Box: Box(op.a, op.b, op.c, op.d); break;
            case Op::Fill: FillClient({op.a, op.b, op.c, op.d}, op.color); break;
            case Op::Pen_: pen_ = op.pen; break;
            case Op::Bk: bk_ = op.color; break;
            case Op::Brush_: brush_ = op.color; break;
        }
    }

private:
    void Plot(int surfaceX, int surfaceY, Color c) {
        if (surfaceX < 0 || surfaceY < 0 || surfaceX >= surface_.Width() || surfaceY >= surface_.Height()) return;
        if (!clip_.Contains({surfaceX, surfaceY})) return;
        surface_.SetPixel(surfaceX, surfaceY, c);
    }

    void FillClient(Rect r, Color c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) Plot(x + kOrigin.x, y + kOrigin.y, c);
    }

    void Stamp(Point p, Color c) {
        const int w = pen_.width < 1 ? 1 : pen_.width;
        const int x0 = p.x - w / 2 + kOrigin.x;
        const int y0 = p.y - w / 2 + kOrigin.y;
        for (int y = y0; y < y0 + w; ++y)
            for (int x = x0; x < x0 + w; ++x) Plot(x, y, c);
    }

    void Stroke(Point a, Point b, bool includeEnd) {
        if (pen_.style == PenStyle::Null) return;
        std::vector<Point> points;
        const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
        const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        for (Point p = a;;) {
            points.push_back(p);
            if (p == b) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, p.x += sx;
            if (e2 <= dx) err += dx, p.y += sy;
        }
        if (!includeEnd) points.pop_back();
        for (const Point& p : points) {
            const bool on = pen_.style == PenStyle::Solid || phase_ < kDotLength;
            if (pen_.style == PenStyle::Dot) phase_ = (phase_ + 1) % (2 * kDotLength);
            Stamp(p, on ? pen_.color : bk_);
        }
    }

    void Box(int l, int t, int r, int b) {
        if (l > r) std::swap(l, r);
        if (t > b) std::swap(t, b);
        if (l == r || t == b) return;
        FillClient({l + 1, t + 1, r - 1, b - 1}, brush_);
        const int saved = phase_;
        phase_ = 0;
        const Point corners[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
        for (int i = 0; i < 4; ++i) Stroke(corners[i], corners[(i + 1) % 4], true);
        phase_ = saved;
    }

    Bitmap& surface_;
    Region clip_;
    Pen pen_;
    Color bk_ = kLightGrey;
    Color brush_ = kWhite;
    Point position_;
    int phase_ = 0;
};

void ApplyTo(DeviceContext& dc, const Op& op) {
    switch (op.kind) {
        case Op::Move: dc.MoveTo(op.a, op.b); break;
        case Op::Line: dc.LineTo(op.a, op.b); break;
        case Op::Box: dc.Rectangle(op.a, op.b, op.c, op.d); break;
        case Op::Fill: dc.FillRect({op.a, op.b, op.c, op.d}, op.color); break;
        case Op::Pen_: dc.SelectPen(op.pen); break;
        case Op::Bk: dc.SetBkColor(op.color); break;
        case Op::Brush_: dc.SelectBrush({op.color}); break;
    }
}

// Lines from a centre to every direction: the eight straight and diagonal ones, and steep and
// shallow ones in every octant, plus a zero-length line.
std::vector<Op> Spokes(PenStyle style, int width) {
    std::vector<Op> ops{PenOp(style, width, kRed), BkOp(kYellow)};
    const Point centre{36, 26};
    const Point ends[] = {{20, 0}, {20, 20}, {0, 20}, {-20, 20}, {-20, 0}, {-20, -20}, {0, -20}, {20, -20},
                          {21, 8}, {8, 21},  {-8, 21}, {-21, 8}, {-21, -8}, {-8, -21}, {8, -21}, {21, -8},
                          {0, 0},  {1, 0},   {0, -1}, {3, 1}};
    for (const Point& e : ends) {
        ops.push_back(MoveOp(centre.x, centre.y));
        ops.push_back(LineOp(centre.x + e.x, centre.y + e.y));
    }
    return ops;
}

// A dotted path whose pattern must run on across segments of every kind, through a MoveTo (which
// restarts it), over parts the clip hides, off the surface, and across a rectangle drawn between
// segments (which keeps the line's phase).
std::vector<Op> DottedPath(int width) {
    return {PenOp(PenStyle::Dot, width, kBlue), BkOp(kGreen), MoveOp(2, 2), LineOp(41, 2), LineOp(41, 29),
            LineOp(12, 29), LineOp(12, 5), LineOp(30, 20), LineOp(30, 19), LineOp(33, 19), BoxOp(50, 30, 57, 36),
            LineOp(60, 50), LineOp(-10, 50), LineOp(-10, 40), LineOp(5, 40), MoveOp(70, 55), LineOp(70, 3),
            LineOp(75, 3), LineOp(75, -8), LineOp(60, -8), LineOp(60, 10), MoveOp(7, 7), LineOp(8, 7),
            LineOp(8, 8), LineOp(9, 8), LineOp(25, 45)};
}

// Rectangles of every pen width over small and degenerate sizes, in both corner orders.
std::vector<Op> Boxes(PenStyle style) {
    std::vector<Op> ops{BkOp(kYellow), BrushOp(kGreen), PenOp(PenStyle::Dot, 1, kBlack), MoveOp(1, 1),
                        LineOp(4, 1)};  // leaves the dot phase mid-pattern
    const Rect sizes[] = {{0, 0, 1, 1}, {0, 0, 1, 5}, {0, 0, 5, 1}, {0, 0, 2, 2}, {0, 0, 3, 3},
                          {0, 0, 4, 6}, {0, 0, 11, 7}, {0, 0, 0, 5}, {0, 0, 5, 0}, {3, 3, 0, 0}, {6, 0, 0, 2}};
    int x = 2;
    for (int width = 1; width <= 5; ++width) {
        ops.push_back(PenOp(style, width, Color{static_cast<std::uint8_t>(40 * width), 0, 90}));
        int y = 3;
        for (const Rect& s : sizes) {
            ops.push_back(BoxOp(x + s.left, y + s.top, x + s.right, y + s.bottom));
            y += 5;
        }
        x += 15;
    }
    ops.push_back(LineOp(20, 1));  // the line's phase survived the rectangles
    ops.push_back(FillOp(-5, 50, 90, 52, kRed));
    ops.push_back(FillOp(30, -3, 31, 70, kBlue));
    return ops;
}

struct Scenario {
    std::string name;
    std::vector<Op> ops;
};

void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

std::vector<Scenario> Scenarios() {
    std::vector<Scenario> all;
    for (int w = 1; w <= 4; ++w) {
        all.push_back({"SolidSpokesWidth" + std::to_string(w), Spokes(PenStyle::Solid, w)});
        all.push_back({"DottedSpokesWidth" + std::to_string(w), Spokes(PenStyle::Dot, w)});
    }
    all.push_back({"NullPenSpokes", Spokes(PenStyle::Null, 1)});
    for (int w = 0; w <= 3; ++w) all.push_back({"DottedPathWidth" + std::to_string(w), DottedPath(w)});
    all.push_back({"SolidBoxes", Boxes(PenStyle::Solid)});
    all.push_back({"DottedBoxes", Boxes(PenStyle::Dot)});
    all.push_back({"NullPenBoxes", Boxes(PenStyle::Null)});
    return all;
}

// Clips in surface coordinates: the whole surface, one with holes and slivers (disjoint pieces of
// several shapes, as a window partly covered by others), and two small islands.
std::vector<std::pair<std::string, Region>> Clips() {
    const Region whole(Rect{0, 0, kWidth, kHeight});
    Region holed = whole.Subtract({20, 10, 35, 22}).Subtract({50, 0, 53, kHeight}).Subtract({0, 40, kWidth, 41});
    holed = holed.Subtract({10, 30, 11, 31}).Subtract({60, 45, 75, 58});
    Region islands(Rect{5, 5, 15, 12});
    islands.Add({38, 20, 44, 40});
    islands.Add({40, 35, 70, 37});
    return {{"Whole", whole}, {"Holed", holed}, {"Islands", islands}};
}

class RasterReferenceTest : public testing::TestWithParam<Scenario> {};

TEST_P(RasterReferenceTest, EveryPixelMatchesTheReferenceUnderEveryClip) {
    for (const auto& [clipName, clip] : Clips()) {
        Bitmap fast(kWidth, kHeight, kWhite);
        Bitmap slow(kWidth, kHeight, kWhite);
        TraceLog log;
        DeviceContext dc(fast, kOrigin, clip, &log);
        Reference ref(slow, clip);
        for (const Op& op : GetParam().ops) {
            ApplyTo(dc, op);
            ref.Apply(op);
        }
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (fast.Pixel(x, y) != slow.Pixel(x, y) && ++wrong <= 5)
                    ADD_FAILURE() << clipName << ": pixel (" << x << "," << y << ") differs";
        EXPECT_EQ(wrong, 0) << clipName;

        // Every line and rectangle is recorded once, as called, whatever the clip hides.
        std::vector<std::string> expected;
        Pen pen;
        Point at;
        Color brush = kWhite;
        for (const Op& op : GetParam().ops) {
            if (op.kind == Op::Pen_) pen = op.pen;
            if (op.kind == Op::Brush_) brush = op.color;
            if (op.kind == Op::Move) at = {op.a, op.b};
            if (op.kind == Op::Line) {
                expected.push_back(FormatTrace(LineDrawn{at, {op.a, op.b}, pen.style, pen.width, pen.color}));
                at = {op.a, op.b};
            }
            if (op.kind == Op::Box)
                expected.push_back(FormatTrace(RectDrawn{{op.a, op.b, op.c, op.d}, pen.width, pen.color, brush}));
        }
        EXPECT_EQ(log.Lines(), expected) << clipName;
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, RasterReferenceTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& param) { return param.param.name; });

}  // namespace
}  // namespace platform
