/*
 * Draws lines, boxes and frames by selecting a pen or brush, drawing, and selecting the previous
 * one again, so callers' settings survive.
 */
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
    // The brush fills the interior, so a box covers what was drawn there before; DrawFrame is the
    // choice for keeping it.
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

}  // namespace shell
