#include "analyses/Overdue.h"

#include <cmath>

#include "archive/GameRules.h"

namespace analyses {

namespace {

// The share of draws that hold any one number: 6 in 49.
constexpr double kShare = static_cast<double>(archive::kNumbersPerDraw) / archive::kHighestNumber;

}  // namespace

OverdueScores ComputeOverdue(const archive::FourYearTable& table) {
    OverdueScores result;
    auto& score = result.overdueScore;

    // Segment s is the older half of period s (segment 5 the whole of period 5), weighed s times.
    for (int s = 1; s <= archive::kLookBackPeriods; ++s) {
        NumberCounts counts{};
        for (int r = archive::periodStartRow[s]; r < archive::periodStartRow[s + 1]; ++r) {
            for (const std::uint8_t n : table.Row(r)) {
                if (n >= archive::kLowestNumber && n <= archive::kHighestNumber) ++counts[n];
            }
        }
        const double divisor = archive::periodHalfLength[s];
        for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) score[n] -= (counts[n] / divisor - kShare) * s;
    }

    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        if (score[n] < result.minScore) result.minScore = score[n];
        if (score[n] > result.maxScore) result.maxScore = score[n];
    }
    if (result.minScore < 0) {
        result.maxScore -= result.minScore;
        for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) score[n] -= result.minScore;
        result.minScore = 0;
    }

    // Equal scores leave nothing to scale (every bar is a stub), and a tiny spread must not
    // overflow the 16-bit scale.
    const double spread = result.maxScore - result.minScore;
    const double quotient = spread > 0 ? std::trunc(331.0 / spread) : 0;
    result.barScale = static_cast<std::int16_t>(quotient > 32767 ? 32767 : quotient);
    if (result.barScale == 0) result.barScale = 1;

    result.barFactor = result.barScale * 0.25;
    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        result.barHeight[n] = 4 * static_cast<int>(std::trunc(score[n] * result.barFactor));
    }
    return result;
}

}  // namespace analyses
