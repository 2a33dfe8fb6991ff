#include "generator/RandomSet.h"

#include <algorithm>
#include <cassert>
#include <random>

namespace generator {

namespace {

// 0..range-1 from the generator by Lemire's multiply-and-reject. The standard leaves the
// algorithm of uniform_int_distribution to each library; this is the one GCC's library uses
// for a 32-bit generator, written out so that every build (the browser's library differs) draws
// the same set at the same hundredth of a second.
int UniformBelow(std::mt19937& generator, std::uint32_t range) {
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
        while (low < threshold) {
            product = std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

}  // namespace

std::vector<std::uint8_t> generateRandomSet(const TimeOfDay& now, int picks, int pool) {
    assert(picks >= 1 && picks < pool && pool <= 255);
    // Re-seeded at every call, so two sets drawn at the same hundredth of a second are equal.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(now.TotalHundredths()));
    std::vector<std::uint8_t> set(static_cast<std::size_t>(picks));
    for (std::size_t i = 0; i < set.size(); ++i) {
        bool repeated = true;
        while (repeated) {
            set[i] = static_cast<std::uint8_t>(UniformBelow(generator, static_cast<std::uint32_t>(pool)) + 1);
            repeated = false;
            for (std::size_t j = 0; j < i; ++j) repeated = repeated || set[j] == set[i];
        }
    }
    return set;
}

std::array<std::uint8_t, archive::kNumbersPerDraw> generateRandomSet(const TimeOfDay& now) {
    const std::vector<std::uint8_t> drawn = generateRandomSet(now, archive::kNumbersPerDraw, archive::kHighestNumber);
    std::array<std::uint8_t, archive::kNumbersPerDraw> set{};
    std::copy(drawn.begin(), drawn.end(), set.begin());
    return set;
}

}  // namespace generator
