#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace platform {

enum class PenStyle { Solid, Dot, Null };

// What a device context drew, primitive by primitive, in client coordinates.
struct PaintBegin {  // a window's Paint begins
    std::string caption;
};
struct ContextBegin {  // a routine took a device context of its own
    std::string caption;
};
struct LineDrawn {
    Point from;
    Point to;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Color color;
};
struct RectDrawn {
    Rect rect;
    int penWidth = 1;
    Color pen;
    Color brush;
};
struct TextDrawn {
    Point at;
    Color text;
    Color background;
    std::string characters;
};
struct BlitDrawn {
    Rect dest;
};

using DrawCommand = std::variant<PaintBegin, ContextBegin, LineDrawn, RectDrawn, TextDrawn, BlitDrawn>;

// One trace line, for example: line 38 357 630 357 solid 3 007f00
std::string FormatTrace(const DrawCommand& command);
// Text in double quotes, a quote inside escaped with a backslash, as the trace and the script
// commands print it.
std::string Quoted(std::string_view text);

// Receives every primitive that a traced device context draws.
class DrawRecorder {
public:
    virtual ~DrawRecorder() = default;
    virtual void Record(const DrawCommand& command) = 0;
};

}  // namespace platform
