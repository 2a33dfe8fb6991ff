#pragma once

#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Region.h"

namespace platform {

// A classic raised push button at rect (screen coordinates): black rounded outline, white light
// and grey shadow, caption centred; pressed it sinks by a pixel; focused it shows a dotted frame.
void DrawButtonFace(Bitmap& screen, Rect rect, const std::string& caption, bool down, bool focused,
                    const Region& clip);

}  // namespace platform
