#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace base {

// The whole of text as a decimal whole number ("-3", "17"); nothing when it is not one or does
// not fit an int.
inline std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace base
