#include "archive/Draw.h"

namespace archive {

bool IsValidDraw(const Draw& draw) {
    int previous = kLowestNumber - 1;
    for (const std::uint8_t number : draw) {
        if (number <= previous || number > kHighestNumber) return false;
        previous = number;
    }
    return true;
}

}  // namespace archive
