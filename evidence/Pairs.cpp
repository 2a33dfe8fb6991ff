/*
 * Tallies how often each pair of numbers was drawn together and sets the tallies beside what a
 * fair draw expects. ComputePairs builds a PairCounts from the history, then reads it once for
 * each pair in row order.
 */
#include "evidence/Pairs.h"

namespace evidence {

// A pair's cell is first * stride_ + second, so with a pool of 49 the pair 3 and 17 lands in cell
// 3 * 50 + 17 = 167. Draws must be ascending, or a pair would be tallied in the mirrored cell that
// Count(first, second) never reads for first < second.
PairCounts::PairCounts(const History& history)
    : pool_(history.pool), stride_(history.pool + 1), counts_(static_cast<std::size_t>(stride_ * stride_), 0) {
    for (const std::vector<std::uint8_t>& draw : history.draws) {
        for (std::size_t i = 0; i < draw.size(); ++i) {
            for (std::size_t j = i + 1; j < draw.size(); ++j) {
                ++counts_[static_cast<std::size_t>(draw[i] * stride_ + draw[j])];
            }
        }
    }
}

std::uint64_t PairCounts::SquareSum() const {
    std::uint64_t sum = 0;
    for (int first = 1; first <= pool_; ++first) {
        for (int second = first + 1; second <= pool_; ++second) {
            // Widened before squaring: a count of 50000 squares to 2500000000, too large for a
            // 32-bit int.
            const auto c = static_cast<std::uint64_t>(Count(first, second));
            sum += c * c;
        }
    }
    return sum;
}

double PairChance(int pool, int picks) {
    return static_cast<double>(picks) * (picks - 1) / (static_cast<double>(pool) * (pool - 1));
}

std::vector<PairRow> ComputePairs(const History& history) {
    const PairCounts counts(history);
    // D·k(k−1) and N(N−1) are exact in a double: one division rounds the exact expectation once.
    const auto k = static_cast<double>(history.picks);
    const auto n = static_cast<double>(history.pool);
    const double expected = static_cast<double>(history.DrawCount()) * k * (k - 1) / (n * (n - 1));
    std::vector<PairRow> rows;
    rows.reserve(static_cast<std::size_t>(history.pool * (history.pool - 1) / 2));
    for (int first = 1; first <= history.pool; ++first) {
        for (int second = first + 1; second <= history.pool; ++second) {
            rows.push_back({first, second, counts.Count(first, second), expected});
        }
    }
    return rows;
}

}  // namespace evidence
