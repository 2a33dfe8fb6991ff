/*
 * Fills the generator's state from a seed and serves draws in ascending order. The sampling loops
 * need the pick count at compile time, so Next() switches on the run-time value, and the sorted
 * numbers land in one member buffer.
 */
#include "evidence/FairDraw.h"

#include <algorithm>

namespace evidence {

std::uint64_t SplitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed) {
    // SplitMix64 takes the seed by reference and advances it, so each word comes from a different
    // state.
    for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

FairDraw::FairDraw(int pool, int picks, std::uint64_t seed)
    : random_(seed), pool_(pool), picks_(picks), firstRange_(static_cast<std::uint64_t>(pool - picks + 1)) {
    assert(pool >= 2 && pool <= kMaxPool && picks >= 1 && picks <= kMaxPicks && picks <= pool);
    std::uint64_t product = 1;
    for (int j = pool - picks + 1; j <= pool; ++j) product *= static_cast<std::uint64_t>(j);
    // 2^64 does not fit in 64 bits, but 0 − product wraps to 2^64 − product, which has the same
    // remainder.
    rejectBelow_ = (0 - product) % product;
}

template <int K>
void FairDraw::NextInto(std::array<std::uint8_t, kMaxPicks>& ascending) {
    std::array<std::uint32_t, K> numbers;
    Next<K>(numbers);
    std::sort(numbers.begin(), numbers.end());
    std::copy(numbers.begin(), numbers.end(), ascending.begin());
}

std::span<const std::uint8_t> FairDraw::Next() {
    switch (picks_) {
        case 1: NextInto<1>(numbers_); break;
        case 2: NextInto<2>(numbers_); break;
        case 3: NextInto<3>(numbers_); break;
        case 4: NextInto<4>(numbers_); break;
        case 5: NextInto<5>(numbers_); break;
        case 6: NextInto<6>(numbers_); break;
        case 7: NextInto<7>(numbers_); break;
        default: NextInto<8>(numbers_); break;
    }
    return {numbers_.data(), static_cast<std::size_t>(picks_)};
}

}  // namespace evidence
