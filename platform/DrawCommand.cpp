/*
 * Turns recorded drawing commands into single lines of text. FormatTrace lets std::visit pick the
 * Formatter overload for the command's type; each overload writes a keyword and then the fields
 * separated by spaces, with captions and drawn characters passed through Quoted so that their
 * spaces stay within one field.
 */
#include "platform/DrawCommand.h"

#include <string_view>

namespace platform {
namespace {

const char* StyleName(PenStyle style) {
    switch (style) {
        case PenStyle::Solid: return "solid";
        case PenStyle::Dot: return "dot";
        case PenStyle::Null: return "null";
    }
    return "solid";
}

// Every alternative of DrawCommand needs an overload here, or the std::visit in FormatTrace does
// not compile.
struct Formatter {
    std::string operator()(const PaintBegin& c) const { return "paint " + Quoted(c.caption); }
    std::string operator()(const ContextBegin& c) const { return "dc " + Quoted(c.caption); }
    std::string operator()(const LineDrawn& c) const {
        return "line " + std::to_string(c.from.x) + ' ' + std::to_string(c.from.y) + ' ' + std::to_string(c.to.x) +
               ' ' + std::to_string(c.to.y) + ' ' + StyleName(c.style) + ' ' + std::to_string(c.width) + ' ' +
               ToHex(c.color);
    }
    std::string operator()(const RectDrawn& c) const {
        return "rect " + std::to_string(c.rect.left) + ' ' + std::to_string(c.rect.top) + ' ' +
               std::to_string(c.rect.right) + ' ' + std::to_string(c.rect.bottom) + ' ' + std::to_string(c.penWidth) +
               ' ' + ToHex(c.pen) + ' ' + ToHex(c.brush);
    }
    std::string operator()(const TextDrawn& c) const {
        return "text " + std::to_string(c.at.x) + ' ' + std::to_string(c.at.y) + ' ' + ToHex(c.text) + ' ' +
               ToHex(c.background) + ' ' + Quoted(c.characters);
    }
    // Prints position and size, unlike the rect line with its four edges: a destination of left
    // 10, top 20, right 42, bottom 52 gives "blit 10 20 32 32".
    std::string operator()(const BlitDrawn& c) const {
        return "blit " + std::to_string(c.dest.left) + ' ' + std::to_string(c.dest.top) + ' ' +
               std::to_string(c.dest.Width()) + ' ' + std::to_string(c.dest.Height());
    }
};

}  // namespace

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string FormatTrace(const DrawCommand& command) { return std::visit(Formatter{}, command); }

}  // namespace platform
