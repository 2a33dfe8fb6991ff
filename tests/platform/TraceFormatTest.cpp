/*
 * Pins the text that FormatTrace gives for draw commands, with a table of commands and expected
 * lines, and the hex form of the colours used in them. The comparison is exact, so a change in
 * spacing, order or quoting fails here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DrawCommand.h"

namespace platform {
namespace {

// name becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct TraceCase {
    const char* name;
    DrawCommand command;
    const char* line;
};

// GoogleTest calls this for its messages and would otherwise print the struct's raw bytes.
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.line; }

class TraceFormatTest : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceFormatTest, PrintsTheContractLine) { EXPECT_EQ(FormatTrace(GetParam().command), GetParam().line); }

// A rect prints its two corners, a blit its left, top, width and height. Coordinates may be
// negative, and quotes inside a text get a backslash.
INSTANTIATE_TEST_SUITE_P(
    EveryPrimitive, TraceFormatTest,
    testing::Values(TraceCase{"Paint", PaintBegin{"Frequency Analyzer"}, "paint \"Frequency Analyzer\""},
                    TraceCase{"Context", ContextBegin{"Patterns"}, "dc \"Patterns\""},
                    TraceCase{"SolidLine", LineDrawn{{38, 357}, {630, 357}, PenStyle::Solid, 3, {0, 127, 0}},
                              "line 38 357 630 357 solid 3 007f00"},
                    TraceCase{"DottedLineUpwards", LineDrawn{{1, 2}, {1, -5}, PenStyle::Dot, 1, {255, 0, 255}},
                              "line 1 2 1 -5 dot 1 ff00ff"},
                    TraceCase{"Rect", RectDrawn{{1, 1, 637, 439}, 3, {255, 0, 0}, {192, 192, 192}},
                              "rect 1 1 637 439 3 ff0000 c0c0c0"},
                    TraceCase{"Text", TextDrawn{{10, 20}, {0, 0, 255}, {192, 192, 192}, " 7"},
                              "text 10 20 0000ff c0c0c0 \" 7\""},
                    TraceCase{"TextWithQuotes", TextDrawn{{0, 0}, {0, 0, 0}, {255, 255, 255}, "'OVERDUE' \"x\""},
                              "text 0 0 000000 ffffff \"'OVERDUE' \\\"x\\\"\""},
                    TraceCase{"Blit", BlitDrawn{Rect::FromSize(182, 45, 273, 174)}, "blit 182 45 273 174"}),
    [](const testing::TestParamInfo<TraceCase>& param) { return std::string(param.param.name); });

TEST(ColorTest, HexIsLowerCaseSixDigits) {
    EXPECT_EQ(ToHex({0, 0, 0}), "000000");
    EXPECT_EQ(ToHex({171, 205, 239}), "abcdef");
    EXPECT_EQ(ToHex(kVgaDarkBlue), "000080");
}

}  // namespace
}  // namespace platform
