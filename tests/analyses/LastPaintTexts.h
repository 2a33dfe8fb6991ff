#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "platform/TraceLog.h"

namespace analyses::testing {

// The texts of the last paint of the window with that caption, in the order drawn.
inline std::vector<platform::TextDrawn> LastPaintTexts(const platform::TraceLog& trace, std::string_view caption) {
    std::vector<platform::TextDrawn> texts;
    bool inView = false;
    for (const platform::DrawCommand& c : trace.Commands()) {
        if (const auto* begin = std::get_if<platform::PaintBegin>(&c)) {
            inView = begin->caption == caption;
            if (inView) texts.clear();
        }
        if (const auto* text = std::get_if<platform::TextDrawn>(&c); text && inView) texts.push_back(*text);
    }
    return texts;
}

}  // namespace analyses::testing
