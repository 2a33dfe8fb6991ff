#pragma once

#include <array>
#include <cstdint>

#include "analyses/CountScale.h"
#include "archive/FourYearTable.h"

namespace analyses {

// The rating axis: 0 to 10, one step every 33 pixels, so a bar's rating is its height / 33.
inline constexpr int kPixelsPerRating = 33;

// The 'OVERDUE' rating of every number over the whole FourYearTable: the weighted shortfall of
// its draws in five segments of growing weight, shifted so that the smallest score is 0.
struct OverdueScores {
    std::array<double, archive::kHighestNumber + 1> overdueScore{};  // index 0 unused
    double minScore = 0;
    double maxScore = -200.0;
    std::int16_t barScale = 1;   // pixels per unit of score
    double barFactor = 0.25;     // barScale * 0.25
    std::array<int, archive::kHighestNumber + 1> barHeight{};  // 4 * trunc(score * barFactor): multiples of 4 pixels
};
OverdueScores ComputeOverdue(const archive::FourYearTable& table);

}  // namespace analyses
