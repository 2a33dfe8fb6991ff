#include "generator/GeneratorBoxes.h"

#include <cassert>
#include <utility>

#include "generator/DigitShapes.h"

namespace generator {

namespace {

constexpr std::array<BoxColors, archive::kNumbersPerDraw> kBoxColors{{
    {platform::kYellow, platform::kBlue},
    {platform::kGreen, platform::kOrange},
    {platform::kCyan, platform::kMagenta},
    {platform::kMagenta, platform::kYellow},
    {platform::kRed, platform::kGreen},
    {platform::kBlue, platform::kRed},
}};

// A lit cell: strokes from 3 left to 6 right of the cell's x; rows 19 apart overlap by one pixel.
void AddBlock(std::vector<Stroke>& strokes, int columnX, int rowY) {
    for (int m = -3; m <= 6; ++m) {
        strokes.push_back({{columnX + m, rowY - 10}, {columnX + m, rowY + 10}});
    }
}

}  // namespace

void SortInPlace(std::array<std::uint8_t, archive::kNumbersPerDraw>& randomSet) {
    for (std::size_t i = 0; i + 1 < randomSet.size(); ++i) {
        for (std::size_t j = i + 1; j < randomSet.size(); ++j) {
            if (randomSet[i] > randomSet[j]) std::swap(randomSet[i], randomSet[j]);
        }
    }
}

BoxColors ColorsOfBox(int k) {
    assert(k >= 0 && k < archive::kNumbersPerDraw);
    return kBoxColors[static_cast<std::size_t>(k)];
}

int VerticalOffset(int k) {
    return k % 2 == 0 ? 0 : 198;
}

platform::Rect BoxRect(int k) {
    const int o = VerticalOffset(k);
    return {100 * k + 8, o + 10, 100 * k + 130, o + 180};
}

std::vector<Stroke> DigitStrokes(int k, int v) {
    assert(v >= 0 && v <= 99);
    const int tens = v > 9 ? v / 10 : 0;
    const int units = v > 9 ? v - 10 * tens : v;
    const int o = VerticalOffset(k);
    std::vector<Stroke> strokes;
    for (int r = 0; r < kDigitRows; ++r) {
        const int rowY = 19 * (r + 2) + o;
        for (int c = 0; c < kDigitColumns; ++c) {
            if (tens > 0 && IsLit(tens, r, c)) AddBlock(strokes, 100 * k + 37 + 10 * c, rowY);
            if (IsLit(units, r, c)) AddBlock(strokes, 100 * k + 80 + 10 * c, rowY);
        }
    }
    return strokes;
}

}  // namespace generator
