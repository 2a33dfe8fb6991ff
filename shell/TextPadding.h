#pragma once

#include <string>

namespace shell {

// The text conventions of the screens and the reports.
// value right-aligned with leading blanks in a field of width characters (" 7" for width 2).
std::string RightAligned(int value, int width);
// Prepends blanks until text has at least width characters.
std::string LeftPadded(std::string text, int width);
// Adds one blank on each side until text has at least width characters.
std::string PaddedBothSides(std::string text, int width);

}  // namespace shell
