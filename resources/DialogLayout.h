#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialog.h"

namespace resources {

// A help text as the template lists it: one or more texts side by side on a row (most rows hold
// one word-wrapped text), indented by indent dialog units.
struct TextRow {
    int indent = 0;
    std::vector<std::string> texts;
};

// Lines that text takes when word-wrapped into widthPixels with the system font.
int WrappedLineCount(std::string_view text, int widthPixels);

// Places the rows top to bottom inside width by height dialog units, above an "OK" button
// (id 1, 40 by 18, centred at the bottom). The dialog is centred over its owner; it grows taller
// where the texts need more lines, and wider where the caption needs more room.
platform::DialogTemplate LayOutDialog(std::string caption, int width, int height, const std::vector<TextRow>& rows);

}  // namespace resources
