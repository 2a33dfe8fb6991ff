#pragma once

#include <array>
#include <cstdint>

#include "archive/Game.h"
#include "archive/GameRules.h"

namespace analyses {

// Per number 1..N of any game (index 0 unused).
using NumberCounts = std::array<int, archive::kMaxPool + 1>;

// How a count chart is scaled: bars rise barScale pixels per count above minCount, and only
// count values that are multiples of labelStep get an axis label.
struct CountScale {
    int maxCount = 1;
    int minCount = 32000;
    std::int16_t barScale = 1;
    std::int16_t labelStep = 1;
    bool operator==(const CountScale&) const = default;
};

// Extremes of counts[1..pool] leaving out skippedNumber (0 skips none), maxCount starting at 1
// and minCount at 32000; barScale = trunc(pixelRange / (maxCount - minCount)), at least 1;
// labelStep = trunc(16 / barScale) + 1.
//
// Equal extremes (every count the same and at least 1) have no quotient; they take the
// largest scale, that of a difference of 1, as a chart of all-zero counts does.
CountScale ScaleCounts(const NumberCounts& counts, int skippedNumber, int pixelRange,
                       int pool = archive::kHighestNumber);

}  // namespace analyses
