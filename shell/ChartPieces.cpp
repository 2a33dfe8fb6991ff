/*
 * Draws the fixed parts of the bar charts. The background fills its box, so it must be drawn
 * before the axis and bars.
 */
#include "shell/ChartPieces.h"

namespace shell {

void DrawChartBackground(DeviceContext& dc) {
    DrawBox(dc, 1, 1, 637, 439, 3, kRed);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, kDarkGreen);
}

void DrawCountAxis(DeviceContext& dc) {
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, kDarkGreen);
}

}  // namespace shell
