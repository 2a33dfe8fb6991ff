#include "shell/Primitives.h"

namespace shell {

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2, PenStyle style, int width, Color color) {
    const platform::Pen previous = dc.SelectPen({style, width, color});
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectPen(previous);
}

void DrawBox(DeviceContext& dc, int left, int top, int right, int bottom, int width, Color color) {
    const platform::Pen previousPen = dc.SelectPen({PenStyle::Solid, width, color});
    const platform::Brush previousBrush = dc.SelectBrush({kLightGrey});
    dc.Rectangle(left, top, right, bottom);
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

void DrawFrame(DeviceContext& dc, int x1, int y1, int x2, int y2, int width, Color color) {
    const platform::Pen previous = dc.SelectPen({PenStyle::Solid, width, color});
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y1);
    dc.LineTo(x2, y2);
    dc.LineTo(x1, y2);
    dc.LineTo(x1, y1);
    dc.SelectPen(previous);
}

std::string RightAligned(int value, int width) {
    return LeftPadded(std::to_string(value), width);
}

std::string LeftPadded(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string PaddedBothSides(std::string text, int width) {
    while (static_cast<int>(text.size()) < width) text = " " + text + " ";
    return text;
}

void TextOut(DeviceContext& dc, int x, int y, const std::string& text) {
    dc.TextOut(x, y, text);
}

void DrawChartBackground(DeviceContext& dc) {
    DrawBox(dc, 1, 1, 637, 439, 3, kRed);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, kDarkGreen);
}

void DrawCountAxis(DeviceContext& dc) {
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, kDarkGreen);
}

}  // namespace shell
