/*
 * Checks the number rule of a draw and words draws for messages.
 */
#include "archive/Draw.h"

#include "archive/Calendar.h"

namespace archive {

bool IsValidDraw(const Draw& draw) {
    // Starting one below the lowest number lets a single comparison refuse too small, repeated and
    // descending numbers: 15 15 fails at the second 15.
    int previous = kLowestNumber - 1;
    for (const std::uint8_t number : draw) {
        if (number <= previous || number > kHighestNumber) return false;
        previous = number;
    }
    return true;
}

std::string NumbersText(const Draw& draw) {
    std::string text;
    for (const std::uint8_t number : draw) {
        if (!text.empty()) text += ' ';
        text += std::to_string(number);
    }
    return text;
}

std::string DrawLabel(int drawIndex) {
    return "draw " + std::to_string(drawIndex + 1) + " (" + DrawDateWords(drawIndex) + ")";
}

}  // namespace archive
