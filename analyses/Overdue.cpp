#include "analyses/Overdue.h"

#include <cmath>

#include "archive/Periods.h"

namespace analyses {

OverdueScores ComputeOverdue(const archive::FourYearTable& table) {
    OverdueScores result;
    auto& score = result.overdueScore;

    // Segment s is the older half of period s (segment 5 the whole of period 5), weighed s times.
    for (int s = 1; s <= 5; ++s) {
        std::array<std::int16_t, 50> counts{};
        for (int r = archive::periodStartRow[s]; r < archive::periodStartRow[s + 1]; ++r) {
            for (const std::uint8_t n : table.Row(r)) {
                if (n >= 1 && n <= 49) ++counts[n];
            }
        }
        const double divisor = archive::periodHalfLength[s];
        for (std::size_t n = 1; n <= 49; ++n) score[n] -= (counts[n] / divisor - 6.0 / 49.0) * s;
    }

    for (std::size_t n = 1; n <= 49; ++n) {
        if (score[n] < result.minScore) result.minScore = score[n];
        if (score[n] > result.maxScore) result.maxScore = score[n];
    }
    if (result.minScore < 0) {
        result.maxScore -= result.minScore;
        for (std::size_t n = 1; n <= 49; ++n) score[n] -= result.minScore;
        result.minScore = 0;
    }

    // Equal scores leave nothing to scale (every bar is a stub), and a tiny spread must not
    // overflow the 16-bit scale.
    const double spread = result.maxScore - result.minScore;
    const double quotient = spread > 0 ? std::trunc(331.0 / spread) : 0;
    result.barScale = static_cast<std::int16_t>(quotient > 32767 ? 32767 : quotient);
    if (result.barScale == 0) result.barScale = 1;

    result.barFactor = result.barScale * 0.25;
    for (std::size_t n = 1; n <= 49; ++n) {
        result.barHeight[n] = 4 * static_cast<int>(std::trunc(score[n] * result.barFactor));
    }
    return result;
}

}  // namespace analyses
