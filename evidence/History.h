#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Result.h"

namespace evidence {

// The largest game the statistics handle: a fair draw of up to 8 of up to 127 numbers (the
// simulation keeps the numbers seen in a 128-bit mask and draws all picks of one draw from a
// single 64-bit random number, which the product pool·(pool−1)·…·(pool−picks+1) must not exceed).
inline constexpr int kMaxPool = 127;
inline constexpr int kMaxPicks = 8;

// The draws of one game, oldest first; each draw holds `picks` ascending numbers 1..pool.
// Restricting to a date range is the caller's: pass only the draws to use.
struct History {
    int pool = 49;
    int picks = 6;
    int drawsPerWeek = 1;
    std::vector<std::vector<std::uint8_t>> draws;

    std::size_t DrawCount() const { return draws.size(); }
};

// Whether every function of this library may be given the history: 2 <= picks < pool <= 127,
// picks <= 8, drawsPerWeek >= 1, and every draw `picks` ascending numbers within 1..pool. The
// message names the first fault and its draw (0-based index).
base::Status CheckHistory(const History& history);

// How many draws hold each number: index 1..pool (index 0 unused).
std::vector<int> CountNumbers(const History& history);

}  // namespace evidence
