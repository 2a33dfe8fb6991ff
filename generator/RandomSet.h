#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "archive/GameRules.h"
#include "generator/Clock.h"

namespace generator {

// picks distinct numbers 1..pool: re-seeds a standard generator from the time of day in
// hundredths of a second, then for each slot draws uniform 0..pool-1 plus 1 until it differs
// from the earlier slots.
std::vector<std::uint8_t> generateRandomSet(const TimeOfDay& now, int picks, int pool);
// Six of 1..49.
std::array<std::uint8_t, archive::kNumbersPerDraw> generateRandomSet(const TimeOfDay& now);

}  // namespace generator
