#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "archive/GameRules.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace generator {

// Ascending order, by exchanging slots i < j whenever slot i holds the larger number.
void SortInPlace(std::array<std::uint8_t, archive::kNumbersPerDraw>& randomSet);

struct BoxColors {
    platform::Color outline;
    platform::Color digits;
};
BoxColors ColorsOfBox(int k);

// Box k = 0..5 alternates between the upper row (even k) and the lower row (odd k).
int VerticalOffset(int k);
// The DrawBox corners of box k.
platform::Rect BoxRect(int k);

// One stroke of the digit pen, from `from` to `to` (end point not drawn).
struct Stroke {
    platform::Point from;
    platform::Point to;
};
// The strokes that draw number v (1..49) in box k: every lit cell is ten vertical strokes 20
// pixels high, a block 10 by 20. Rows top to bottom, cells left to right, the tens digit's block
// of a cell before the units digit's. A number below 10 has only its units digit, on the right.
std::vector<Stroke> DigitStrokes(int k, int v);

}  // namespace generator
