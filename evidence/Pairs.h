#pragma once

#include <cstdint>
#include <vector>

#include "evidence/History.h"

namespace evidence {

// How many draws hold both numbers of every pair: Count(first, second) for first < second.
class PairCounts {
public:
    explicit PairCounts(const History& history);
    int Count(int first, int second) const {
        return counts_[static_cast<std::size_t>(first * stride_ + second)];
    }
    // Σ of the squared counts over every pair, which with the draw count fixes the pairs' X².
    std::uint64_t SquareSum() const;

private:
    int pool_;
    int stride_;
    std::vector<int> counts_;
};

// A draw's chance of holding both numbers of a given pair: k(k−1) / (N(N−1)).
double PairChance(int pool, int picks);

// One row per pair first < second, first ascending, then second: the draws holding both and
// what a fair draw expects, D·k(k−1)/(N(N−1)).
struct PairRow {
    int first = 0;
    int second = 0;
    int drawn = 0;
    double expected = 0;
};
std::vector<PairRow> ComputePairs(const History& history);

}  // namespace evidence
