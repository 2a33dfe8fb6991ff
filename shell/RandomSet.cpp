#include "shell/RandomSet.h"

#include <random>

namespace shell {

std::array<std::uint8_t, 6> generateRandomSet(const TimeOfDay& now) {
    // Re-seeded at every call, so two sets drawn at the same hundredth of a second are equal.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(now.TotalHundredths()));
    std::uniform_int_distribution<int> candidate(0, 48);
    std::array<std::uint8_t, 6> set{};
    for (std::size_t i = 0; i < set.size(); ++i) {
        bool repeated = true;
        while (repeated) {
            set[i] = static_cast<std::uint8_t>(candidate(generator) + 1);
            repeated = false;
            for (std::size_t j = 0; j < i; ++j) repeated = repeated || set[j] == set[i];
        }
    }
    return set;
}

}  // namespace shell
