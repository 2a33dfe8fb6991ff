#include "analyses/Overdue.h"

#include <algorithm>
#include <cmath>

#include "archive/GameRules.h"

namespace analyses {

OverdueScores ComputeOverdue(const archive::Game& game, archive::DrawRows draws) {
    OverdueScores result;
    auto& score = result.overdueScore;
    const auto pool = static_cast<std::size_t>(game.pool);
    // The share of draws that hold any one number: k in N, 6 in 49.
    const double share = static_cast<double>(game.picks) / game.pool;

    // Segment s is the older half of period s (segment 5 the whole of period 5), weighed s times.
    const int held = draws.size();
    for (int s = 1; s <= archive::kLookBackPeriods; ++s) {
        const int newer = s < archive::kLookBackPeriods ? archive::PeriodDraws(game, s + 1) : 0;
        const int first = std::max(0, held - archive::PeriodDraws(game, s));
        const int end = std::max(0, held - newer);
        NumberCounts counts{};
        for (int i = first; i < end; ++i) {
            for (const std::uint8_t n : draws[i]) {
                if (n >= 1 && n <= game.pool) ++counts[n];
            }
        }
        const double divisor = archive::PeriodHalfDraws(game, s);
        for (std::size_t n = 1; n <= pool; ++n) score[n] -= (counts[n] / divisor - share) * s;
    }

    // With every segment filled the scores add up to less than 0 (segment 5 holds more draws
    // than its divisor), so the smallest is below 0; the segments of a short history that hold
    // no draw raise every score alike, and the shift takes that away too.
    result.minScore = *std::min_element(score.begin() + 1, score.begin() + 1 + game.pool);
    result.maxScore = *std::max_element(score.begin() + 1, score.begin() + 1 + game.pool);
    result.maxScore -= result.minScore;
    for (std::size_t n = 1; n <= pool; ++n) score[n] -= result.minScore;
    result.minScore = 0;

    // Equal scores leave nothing to scale (every bar is a stub), and a tiny spread must not
    // overflow the 16-bit scale.
    const double spread = result.maxScore - result.minScore;
    const double quotient = spread > 0 ? std::trunc(331.0 / spread) : 0;
    result.barScale = static_cast<std::int16_t>(quotient > 32767 ? 32767 : quotient);
    if (result.barScale == 0) result.barScale = 1;

    result.barFactor = result.barScale * 0.25;
    for (std::size_t n = 1; n <= pool; ++n) {
        result.barHeight[n] = 4 * static_cast<int>(std::trunc(score[n] * result.barFactor));
    }
    return result;
}

OverdueScores ComputeOverdue(const archive::FourYearTable& table) {
    return ComputeOverdue(archive::ClassicGame(), table.Rows());
}

}  // namespace analyses
