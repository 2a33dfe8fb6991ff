/*
 * Formats a colour as hex text, for example kOrange as ff7f00.
 */
#include "platform/Color.h"

#include <cstdio>

namespace platform {

std::string ToHex(Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", color.r, color.g, color.b);
    return text;
}

}  // namespace platform
