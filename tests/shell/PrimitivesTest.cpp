/*
 * Checks the drawing helpers and the text padding helpers without any window. Drawing goes through
 * a device context onto a 100 by 100 white bitmap and is checked twice over: by the lines the
 * context writes to the trace log and by single pixels of the bitmap.
 */
#include <gtest/gtest.h>

#include "platform/TraceLog.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"

namespace {

using namespace shell;

class PrimitivesTest : public testing::Test {
protected:
    platform::Bitmap surface{100, 100, platform::kWhite};
    platform::TraceLog log;
    // Built from the surface and a pointer to the log, so it must stay declared after both:
    // members are initialised in declaration order.
    platform::DeviceContext dc{surface, {0, 0}, platform::Region(surface.Bounds()), &log};
};

TEST_F(PrimitivesTest, EachPrimitiveLeavesPenAndBrushAsItFoundThem) {
    // Pen and brush differ from those the calls below ask for, so a helper that failed to restore
    // them would be noticed.
    const platform::Pen pen{PenStyle::Dot, 2, kBlue};
    const platform::Brush brush{kYellow};
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    DrawLine(dc, 1, 1, 50, 1, PenStyle::Solid, 3, kRed);
    DrawBox(dc, 10, 10, 40, 40, 3, kRed);
    DrawFrame(dc, 5, 5, 60, 60, 1, kMagenta);
    EXPECT_EQ(dc.SelectedPen(), pen);
    EXPECT_EQ(dc.SelectedBrush(), brush);
}

TEST_F(PrimitivesTest, BoxIsFilledLightGreyWhateverTheBrush) {
    dc.SelectBrush({kYellow});
    DrawBox(dc, 10, 10, 40, 40, 3, kRed);
    // The traced line gives the corners, the border width, the border colour and the fill colour;
    // the fill is light grey although yellow was selected.
    ASSERT_EQ(log.Lines(), (std::vector<std::string>{"rect 10 10 40 40 3 ff0000 c0c0c0"}));
    EXPECT_EQ(surface.Pixel(25, 25), kLightGrey);
    EXPECT_EQ(surface.Pixel(10, 25), kRed);
}

TEST_F(PrimitivesTest, FrameIsFourSolidLinesAndLeavesTheInside) {
    surface.Fill({20, 20, 30, 30}, kGreen);
    DrawFrame(dc, 10, 10, 40, 40, 3, kMagenta);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"line 10 10 40 10 solid 3 ff00ff", "line 40 10 40 40 solid 3 ff00ff",
                                                     "line 40 40 10 40 solid 3 ff00ff", "line 10 40 10 10 solid 3 ff00ff"}));
    EXPECT_EQ(surface.Pixel(25, 25), kGreen);
}

TEST_F(PrimitivesTest, FrameWithEqualXIsOneVerticalSegment) {
    DrawFrame(dc, 20, 10, 20, 50, 1, kBlack);
    // With both x at 20 the top and bottom sides have no length and the two uprights fall on each
    // other, leaving one column of pixels.
    for (int y = 10; y < 50; ++y) EXPECT_EQ(surface.Pixel(20, y), kBlack) << y;
    EXPECT_EQ(surface.Pixel(21, 30), platform::kWhite);
    EXPECT_EQ(surface.Pixel(19, 30), platform::kWhite);
}

TEST_F(PrimitivesTest, DottedLineTracesItsStyle) {
    DrawLine(dc, 0, 5, 60, 5, PenStyle::Dot, 1, kGrey);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"line 0 5 60 5 dot 1 7f7f7f"}));
}

TEST(TextConventionTest, PaddingHelpers) {
    EXPECT_EQ(RightAligned(7, 2), " 7");
    EXPECT_EQ(RightAligned(17, 2), "17");
    // The width is a minimum: longer text is kept whole.
    EXPECT_EQ(RightAligned(123, 2), "123");
    EXPECT_EQ(LeftPadded("ab", 4), "  ab");
    // The length grows from 2 to 4 to 6, so the result can end up one longer than the 5 asked for.
    EXPECT_EQ(PaddedBothSides("ab", 5), "  ab  ");  // one blank each side until long enough
    EXPECT_EQ(PaddedBothSides("abcdef", 5), "abcdef");
}

}  // namespace
