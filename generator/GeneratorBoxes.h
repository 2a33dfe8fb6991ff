#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "archive/GameRules.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace generator {

// Ascending order, by exchanging slots i < j whenever slot i holds the larger number.
void SortInPlace(std::span<std::uint8_t> randomSet);

struct BoxColors {
    platform::Color outline;
    platform::Color digits;
};
// The six pairs of colours in turn, box 6 taking box 0's again.
BoxColors ColorsOfBox(int k);

// Box k = 0..picks-1 alternates between the upper row (even k) and the lower row (odd k).
int VerticalOffset(int k);
// Where box k of picks boxes starts: 100 pixels apart for up to six, centred on the six boxes'
// span (8..630); more boxes share that span, closer together (two boxes of a row stay apart).
int BoxLeft(int k, int picks);
// The DrawBox corners of box k, 122 by 170 pixels.
platform::Rect BoxRect(int k, int picks);
platform::Rect BoxRect(int k);  // of six

// One stroke of the digit pen, from `from` to `to` (end point not drawn).
struct Stroke {
    platform::Point from;
    platform::Point to;
};
// The strokes that draw number v (1..99) in box k of picks: every lit cell is ten vertical
// strokes 20 pixels high, a block 10 by 20. Rows top to bottom, cells left to right, the tens
// digit's block of a cell before the units digit's. A number below 10 has only its units digit,
// on the right.
std::vector<Stroke> DigitStrokes(int k, int v, int picks);
std::vector<Stroke> DigitStrokes(int k, int v);  // of six

}  // namespace generator
