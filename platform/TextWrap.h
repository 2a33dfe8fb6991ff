#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Breaks text into lines no wider than width in the system font, at blanks; a word wider than
// the width stands on a line of its own. A '\n' always starts a new line.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace platform
