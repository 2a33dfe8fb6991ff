/*
 * Orders a set of numbers and works out how it is shown: the colours and rectangle of each box and
 * the pen strokes of the digits inside it. BoxRect and DigitStrokes both take their position from
 * BoxLeft and VerticalOffset, so the digits move with their box when the number of picks changes.
 * Nothing is drawn here and no state is kept.
 */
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

void SortInPlace(std::span<std::uint8_t> randomSet) {
    // Comparing i + 1 with the size, not i with size() - 1, keeps an empty span from wrapping the
    // unsigned size.
    for (std::size_t i = 0; i + 1 < randomSet.size(); ++i) {
        for (std::size_t j = i + 1; j < randomSet.size(); ++j) {
            if (randomSet[i] > randomSet[j]) std::swap(randomSet[i], randomSet[j]);
        }
    }
}

BoxColors ColorsOfBox(int k) {
    assert(k >= 0);
    return kBoxColors[static_cast<std::size_t>(k) % kBoxColors.size()];
}

int VerticalOffset(int k) {
    return k % 2 == 0 ? 0 : 198;
}

int BoxLeft(int k, int picks) {
    assert(picks >= 1 && k >= 0 && k < picks);
    constexpr int kSixSpan = 500;  // from the first box's left to the sixth's
    // Seven picks give a pitch of 500 / 6 = 83; half of the 2 pixels left over goes in front, so
    // the boxes start at 9 to 507. Five keep the pitch of 100 and start at 58.
    const int pitch = picks > 6 ? kSixSpan / (picks - 1) : 100;
    return 8 + (kSixSpan - pitch * (picks - 1)) / 2 + pitch * k;
}

platform::Rect BoxRect(int k, int picks) {
    const int o = VerticalOffset(k);
    const int left = BoxLeft(k, picks);
    return {left, o + 10, left + 122, o + 180};
}

platform::Rect BoxRect(int k) { return BoxRect(k, archive::kNumbersPerDraw); }

std::vector<Stroke> DigitStrokes(int k, int v) { return DigitStrokes(k, v, archive::kNumbersPerDraw); }

std::vector<Stroke> DigitStrokes(int k, int v, int picks) {
    assert(v >= 0 && v <= 99);
    // 45 splits into 4 and 5; 7 leaves tens at 0, which the loop skips.
    const int tens = v > 9 ? v / 10 : 0;
    const int units = v > 9 ? v - 10 * tens : v;
    const int o = VerticalOffset(k);
    const int left = BoxLeft(k, picks);
    std::vector<Stroke> strokes;
    for (int r = 0; r < kDigitRows; ++r) {
        const int rowY = 19 * (r + 2) + o;
        for (int c = 0; c < kDigitColumns; ++c) {
            if (tens > 0 && IsLit(tens, r, c)) AddBlock(strokes, left + 29 + 10 * c, rowY);
            if (IsLit(units, r, c)) AddBlock(strokes, left + 72 + 10 * c, rowY);
        }
    }
    return strokes;
}

}  // namespace generator
