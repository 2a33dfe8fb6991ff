#pragma once

#include <algorithm>

#include "platform/Dialog.h"

namespace resources {

// The lowest dialog unit the texts of dialog reach.
inline int TextBottom(const platform::DialogTemplate& dialog) {
    int bottom = 0;
    for (const platform::DialogControl& c : dialog.controls) {
        if (c.kind == platform::DialogControl::Kind::Text || c.kind == platform::DialogControl::Kind::CenteredText) {
            bottom = std::max(bottom, c.y + c.height);
        }
    }
    return bottom;
}

// The top of the dialog's first button (its OK), else its height.
inline int ButtonTop(const platform::DialogTemplate& dialog) {
    for (const platform::DialogControl& c : dialog.controls) {
        if (c.kind == platform::DialogControl::Kind::Button) return c.y;
    }
    return dialog.height;
}

}  // namespace resources
