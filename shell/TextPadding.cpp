/*
 * Pads text with blanks up to a field width and never cuts it, so text that is already long
 * enough, or a zero or negative width, comes back unchanged.
 */
#include "shell/TextPadding.h"

namespace shell {

std::string RightAligned(int value, int width) {
    return LeftPadded(std::to_string(value), width);
}

std::string LeftPadded(std::string text, int width) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Grows by two characters a round, so the result can be one wider than asked: "ab" for width 5
// becomes 4, then 6 characters.
std::string PaddedBothSides(std::string text, int width) {
    while (static_cast<int>(text.size()) < width) text = " " + text + " ";
    return text;
}

}  // namespace shell
