#pragma once

#include <string>

#include "platform/DeviceContext.h"

namespace shell {

using platform::Color;
using platform::DeviceContext;
using platform::PenStyle;

using namespace platform::palette;

// Each primitive creates its own pen (and brush) and leaves the context as it found it.
void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width, Color color);
// Outline with a solid pen, interior always light grey.
void DrawBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color color);
// Four solid lines (x1,y1)->(x2,y1)->(x2,y2)->(x1,y2)->(x1,y1); the inside is untouched.
void DrawFrame(DeviceContext& dc, int x1, int y1, int x2, int y2, int width, Color color);

// Text convention helpers.
// value right-aligned with leading blanks in a field of width characters (" 7" for width 2).
std::string RightAligned(int value, int width);
// Prepends blanks until text has at least width characters.
std::string LeftPadded(std::string text, int width);
// Adds one blank on each side until text has at least width characters.
std::string PaddedBothSides(std::string text, int width);
void TextOut(DeviceContext& dc, int x, int y, const std::string& text);

// Pieces shared by the bar charts.
// DrawBox (1,1)-(637,439) red width 3, then the dark-green baseline (38,357)-(630,357) width 3.
void DrawChartBackground(DeviceContext& dc);
// The count axis: (40,5)-(40,356), solid, width 3, dark green.
void DrawCountAxis(DeviceContext& dc);
// Under each bar n = 1..49, n right-aligned in two characters: the first character at
// (12n+35, 363), the second at (12n+35, 376), in colorOf(n).
template <typename ColorOf>
void DrawNumberLabels(DeviceContext& dc, ColorOf colorOf) {
    for (int n = 1; n <= 49; ++n) {
        dc.SetTextColor(colorOf(n));
        const std::string label = RightAligned(n, 2);
        dc.TextOut(12 * n + 35, 363, label.substr(0, 1));
        dc.TextOut(12 * n + 35, 376, label.substr(1, 1));
    }
}
inline void DrawNumberLabels(DeviceContext& dc, Color color) {
    DrawNumberLabels(dc, [color](int) { return color; });
}

}  // namespace shell
