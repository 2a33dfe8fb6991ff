/*
 * Checks a device context through the pixels it leaves in a bitmap and, where a recorder is
 * attached, through the text lines in the log. The fixture gives each test a fresh white bitmap, a
 * log and a context writing to both; a test selects its tools, draws, then reads the results back.
 * Two later tests state no full expected picture: they run one drawing routine into two bitmaps,
 * with and without gathering or through two clips, and require equal results. Rectangles are half
 * open, and a line leaves out its end point.
 */
#include <gtest/gtest.h>

#include "platform/DeviceContext.h"
#include "platform/TraceLog.h"

namespace platform {
namespace {

// A 40 by 30 surface whose drawing origin sits at (5, 5), so client and surface coordinates differ.
class DeviceContextTest : public testing::Test {
protected:
    static constexpr Point kOrigin{5, 5};
    Bitmap surface{40, 30, kWhite};
    TraceLog log;
    // Members are initialised in the order declared, so the surface and the log must stay above
    // the context that is built from them.
    DeviceContext dc{surface, kOrigin, Region(surface.Bounds()), &log};

    Color At(int clientX, int clientY) const { return surface.Pixel(clientX + kOrigin.x, clientY + kOrigin.y); }
    // Scans the whole bitmap in surface coordinates, so a stray pixel left of or above the origin
    // is counted too. An exact count thus rules out extra pixels.
    int Count(Color c) const {
        int n = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) n += surface.Pixel(x, y) == c;
        return n;
    }
};

TEST_F(DeviceContextTest, LineExcludesItsEndPointAndRecordsOneSegment) {
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.MoveTo(2, 3);
    dc.LineTo(10, 3);
    for (int x = 2; x < 10; ++x) EXPECT_EQ(At(x, 3), kRed) << x;
    EXPECT_EQ(At(10, 3), kWhite);
    EXPECT_EQ(Count(kRed), 8);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"line 2 3 10 3 solid 1 ff0000"});
}

TEST_F(DeviceContextTest, DiagonalLineFollowsBresenham) {
    dc.SelectPen({PenStyle::Solid, 1, kBlue});
    dc.MoveTo(0, 0);
    dc.LineTo(4, 2);
    // One pixel is drawn per step along the longer axis: 4 steps in x, with the end point (4, 2)
    // left out.
    EXPECT_EQ(Count(kBlue), 4);
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(4, 2), kWhite);
    dc.LineTo(4, 6);  // continues from the previous end
    EXPECT_EQ(At(4, 2), kBlue);
    EXPECT_EQ(log.Lines().back(), "line 4 2 4 6 solid 1 0000ff");
}

TEST_F(DeviceContextTest, WidePenIsCentredOnTheLine) {
    dc.SelectPen({PenStyle::Solid, 3, kGreen});
    dc.MoveTo(5, 10);
    dc.LineTo(15, 10);
    // Points 5..14, each stamping x-1..x+1 and y 9..11.
    for (int x = 2; x <= 17; ++x)
        for (int y = 7; y <= 13; ++y)
            EXPECT_EQ(At(x, y) == kGreen, y >= 9 && y <= 11 && x >= 4 && x <= 15) << x << "," << y;

    // The same pixels by the point-by-point path of a diagonal stamp: one point stamps a 3 by 3 square.
    dc.MoveTo(20, 20);
    dc.LineTo(21, 21);
    for (int x = 18; x <= 22; ++x)
        for (int y = 18; y <= 22; ++y)
            EXPECT_EQ(At(x, y) == kGreen, x >= 19 && x <= 21 && y >= 19 && y <= 21) << x << "," << y;
}

TEST_F(DeviceContextTest, DottedGapsTakeTheBackgroundAndThePatternRunsOn) {
    dc.SetBkColor(kYellow);
    dc.SelectPen({PenStyle::Dot, 1, kBlack});
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    // The first line covers x 0 to 2 and uses up "xx.", so this one must begin at x 3 with the
    // second gap pixel. A restarted pattern would give "xx.xx..xx" instead.
    dc.LineTo(9, 0);  // same polyline: the pattern continues
    std::string pattern;
    // Any other colour becomes a blank. The gaps must therefore be painted yellow rather than
    // skipped, and the final blank at x 9 is the excluded end point.
    for (int x = 0; x < 10; ++x) pattern += At(x, 0) == kBlack ? 'x' : At(x, 0) == kYellow ? '.' : ' ';
    EXPECT_EQ(pattern, "xx..xx..x ");
}

TEST_F(DeviceContextTest, RectangleExcludesRightAndBottomEdges) {
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.SelectBrush({kBlue});
    dc.Rectangle(2, 3, 8, 7);
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 6;
            const bool edge = inside && (x == 2 || x == 7 || y == 3 || y == 6);
            const Color want = !inside ? kWhite : edge ? kRed : kBlue;
            EXPECT_EQ(At(x, y), want) << x << "," << y;
        }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"rect 2 3 8 7 1 ff0000 0000ff"});
}

TEST_F(DeviceContextTest, OnePixelWideRectangleIsASolidLineOfThePen) {
    dc.SelectPen({PenStyle::Solid, 1, kRed});
    dc.SelectBrush({kBlue});
    // With 5 - 4 = 1 column the left and right edges coincide and no interior is left for the
    // brush. The height gives 9 - 2 = 7 pen pixels.
    dc.Rectangle(4, 2, 5, 9);
    EXPECT_EQ(Count(kRed), 7);
    EXPECT_EQ(Count(kBlue), 0);
    for (int y = 2; y < 9; ++y) EXPECT_EQ(At(4, y), kRed);
}

TEST_F(DeviceContextTest, WideRectangleOutlineStraddlesTheEdge) {
    dc.SelectPen({PenStyle::Solid, 3, kRed});
    dc.SelectBrush({kLightGrey});
    // The outline runs along x 5 and 14 and y 5 and 11, and the 3 pixel pen reaches one pixel to
    // either side. Red therefore spans 4 to 15 across and 4 to 12 down, and the fill starts at 7.
    dc.Rectangle(5, 5, 15, 12);
    EXPECT_EQ(At(4, 4), kRed);
    EXPECT_EQ(At(15, 12), kRed);
    EXPECT_EQ(At(16, 13), kWhite);
    EXPECT_EQ(At(7, 7), kLightGrey);
    EXPECT_EQ(At(6, 6), kRed);
}

TEST_F(DeviceContextTest, TextCellsAreOpaqueAndRecordExactCharacters) {
    dc.SetBkColor(kLightGrey);
    dc.SetTextColor(kBlue);
    dc.TextOut(1, 2, " 7");
    const int width = dc.GetFont().TextWidth(" 7");
    EXPECT_EQ(width, 12);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 15; ++x) {
            const bool inCell = x >= 1 && x < 1 + width && y >= 2 && y < 18;
            if (!inCell) EXPECT_EQ(At(x, y), kWhite) << x << "," << y;
            else EXPECT_TRUE(At(x, y) == kLightGrey || At(x, y) == kBlue) << x << "," << y;
        }
    for (int y = 2; y < 18; ++y)
        for (int x = 1; x < 5; ++x) EXPECT_EQ(At(x, y), kLightGrey);  // the blank is all background
    // Without this, a context that painted only the background would pass the pixel checks above.
    EXPECT_GT(Count(kBlue), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"text 1 2 0000ff c0c0c0 \" 7\""});
}

TEST_F(DeviceContextTest, ClippingHidesPixelsButNotRecords) {
    // The clip ends at surface 15 and the origin is at 5, so only client 0 to 9 can be painted.
    // The rectangle at 10 and the text at 20 fall wholly outside.
    DeviceContext clipped(surface, kOrigin, Region(Rect{0, 0, 15, 15}), &log);  // surface coordinates
    clipped.SelectPen({PenStyle::Solid, 1, kRed});
    clipped.MoveTo(0, 0);
    clipped.LineTo(20, 0);
    clipped.Rectangle(10, 10, 20, 20);
    clipped.TextOut(20, 20, "x");
    clipped.BitBlt(0, 0, 3, 3, Bitmap(3, 3, kRed));
    clipped.FillRect({0, 0, 30, 30}, kRed);  // chrome helper: drawn, never recorded
    // The brush and text colours were not selected here, so the records show their starting
    // values: white, and black on light grey.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"line 0 0 20 0 solid 1 ff0000", "rect 10 10 20 20 1 ff0000 ffffff",
                                                     "text 20 20 000000 c0c0c0 \"x\"", "blit 0 0 3 3"}));
    // The final red fill makes the visible square uniform, so one comparison covers both its
    // inside and everything outside it.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) EXPECT_EQ(surface.Pixel(x, y) == kRed, x >= 5 && x < 15 && y >= 5 && y < 15);
}

TEST_F(DeviceContextTest, BitBltCopiesTheBlock) {
    Bitmap source(3, 2, kBlue);
    source.SetPixel(2, 1, kRed);
    dc.BitBlt(4, 4, 3, 2, source);
    EXPECT_EQ(At(4, 4), kBlue);
    EXPECT_EQ(At(6, 5), kRed);
    EXPECT_EQ(Count(kBlue) + Count(kRed), 6);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"blit 4 4 3 2"});
}

TEST_F(DeviceContextTest, SelectingReturnsThePreviousObjectAndTextStartsBlackOnLightGrey) {
    EXPECT_EQ(dc.BkColor(), kLightGrey);
    EXPECT_EQ(dc.TextColor(), kBlack);
    const Pen red{PenStyle::Dot, 2, kRed};
    EXPECT_EQ(dc.SelectPen(red), Pen{});
    EXPECT_EQ(dc.SelectPen(Pen{}), red);
    EXPECT_EQ(dc.SelectBrush({kBlue}), Brush{});
    EXPECT_EQ(dc.SelectBrush(Brush{}), Brush{kBlue});
    EXPECT_EQ(dc.SetBkColor(kRed), kLightGrey);
    EXPECT_EQ(dc.SetTextColor(kRed), kBlack);
}

TEST(DeviceContextNoRecorder, DrawsWithoutRecording) {
    Bitmap surface(10, 10, kWhite);
    DeviceContext dc(surface, {0, 0}, Region(surface.Bounds()));
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    EXPECT_EQ(surface.Pixel(4, 0), kBlack);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The strokes of digits drawn stroke by stroke, and what may come between them.
void DrawColumnsAndMore(DeviceContext& dc) {
    const auto column = [&dc](int x, int top, int bottom, Color color) {
        dc.SelectPen({PenStyle::Solid, 1, color});
        dc.MoveTo(x, top);
        dc.LineTo(x, bottom);
    };
    for (int x = 10; x < 20; ++x) column(x, 5, 30, kRed);      // adjacent: one rectangle
    for (int x = 20; x < 24; ++x) column(x, 5, 30, kBlue);     // another colour
    column(24, 6, 30, kBlue);                                   // another height
    column(26, 5, 30, kBlue);                                   // not adjacent
    column(12, 0, 40, kGreen);                                  // back over the first ones
    dc.FillRect({14, 10, 40, 12}, kYellow);                     // another kind of drawing
    // Drawn upwards, a column covers y 30 to 9 and leaves out 8, so its excluded end is at the
    // top.
    for (int x = 30; x > 25; --x) column(x, 30, 8, kMagenta);  // leftwards, upwards
    column(27, 2, 20, kCyan);                                   // the last, flushed at the end
}

TEST(GatheredColumnsTest, DrawTheSamePixelsAsOneColumnAtATime) {
    for (const bool holed : {false, true}) {
        Region clip(Rect{0, 0, 64, 48});
        // The clip is in surface coordinates and the origin is (3, 2). The first hole covers
        // client x 12 to 18 and y 6 to 17, inside the red block; the second removes client columns
        // 22 to 24 at full height.
        if (holed) clip = clip.Subtract({15, 8, 22, 20}).Subtract({25, 0, 28, 48});
        Bitmap direct(64, 48, kWhite);
        Bitmap gathered(64, 48, kWhite);
        {
            DeviceContext dc(direct, {3, 2}, clip);
            DrawColumnsAndMore(dc);
        }
        {
            DeviceContext dc(gathered, {3, 2}, clip);
            // The context ends with this block, before the bitmaps are compared. No call asks for
            // the last gathered column, so comparing while the context still lived could miss it.
            dc.GatherColumns();
            DrawColumnsAndMore(dc);
        }
        EXPECT_TRUE(direct == gathered) << (holed ? "through a holed clip" : "through a whole clip");
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Text, boxes and wide strokes that cross row 20 of the surface, never its last column.
void DrawAcrossRowTwenty(DeviceContext& dc) {
    dc.SetTextColor(kBlue);
    dc.SetBkColor(kYellow);
    dc.TextOut(2, 12, "Wq0.5j!");
    dc.TextOut(3, 30, "i");
    dc.SelectBrush({kGreen});
    for (const int width : {1, 2, 3}) {
        dc.SelectPen({PenStyle::Solid, width, kRed});
        dc.Rectangle(4 + 12 * width, 16, 12 + 13 * width, 25);
    }
    const Point strokes[][2] = {{{3, 40}, {58, 18}}, {{50, 5}, {44, 44}}, {{10, 22}, {10, 19}}, {{57, 2}, {5, 38}}};
    for (const int width : {2, 3, 4}) {
        // Each width gets its own green value, 120, 180 or 240, so pixels of different widths can
        // be told apart. A width of 5 would give 300, which does not fit the byte.
        dc.SelectPen({PenStyle::Solid, width, Color{10, static_cast<std::uint8_t>(60 * width), 200}});
        for (const auto& [from, to] : strokes) {
            dc.MoveTo(from.x, from.y);
            dc.LineTo(to.x, to.y);
        }
    }
}

// Through one clip rectangle that holds each of them they take the short ways; through a clip
// that no one rectangle of which holds them (the last pixel of row 20 left out), the long ones.
TEST(HeldByOneClipRectangleTest, DrawsThePixelsOfTheClippedWay) {
    Bitmap whole(64, 48, kWhite);
    Bitmap banded(64, 48, kWhite);
    {
        DeviceContext dc(whole, {1, 1}, Region(whole.Bounds()));
        DrawAcrossRowTwenty(dc);
    }
    {
        // Nothing drawn reaches column 63, so the pixel taken out at (63, 20) stays white in both
        // bitmaps and they can be compared whole.
        DeviceContext dc(banded, {1, 1}, Region(banded.Bounds()).Subtract({63, 20, 64, 21}));
        DrawAcrossRowTwenty(dc);
    }
    EXPECT_TRUE(whole == banded);
    // Two blank bitmaps would also be equal, so this shows that something was drawn.
    EXPECT_EQ(whole.Pixel(4, 13), kYellow);  // the text's first cell
}

}  // namespace
}  // namespace platform
