#pragma once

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

}  // namespace shell
