/*
 * Builds one row per number of the pool, with its count, expected count, p-value and q-value, all
 * kept in number order.
 */
#include "evidence/Numbers.h"

#include "evidence/Distributions.h"

namespace evidence {

std::vector<NumberRow> ComputeNumbers(const History& history) {
    const std::vector<int> counts = CountNumbers(history);
    // Drops the unused index 0, so entry i belongs to number i + 1 in every list below.
    const std::vector<int> drawn(counts.begin() + 1, counts.end());
    const int d = static_cast<int>(history.DrawCount());
    const double chance = static_cast<double>(history.picks) / history.pool;
    const std::vector<double> p = BinomialTwoSidedP(d, chance, drawn);
    const std::vector<double> q = BenjaminiHochberg(p);

    std::vector<NumberRow> rows;
    rows.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        rows.push_back({static_cast<int>(i) + 1, drawn[i], d * chance, p[i], q[i]});
    }
    return rows;
}

}  // namespace evidence
