#pragma once

#include <array>
#include <cstdint>

#include "archive/GameRules.h"
#include "generator/Clock.h"

namespace generator {

// Six distinct numbers 1..49: re-seeds a standard generator from the time of day in hundredths
// of a second, then for each slot draws uniform 0..48 plus 1 until it differs from the earlier slots.
std::array<std::uint8_t, archive::kNumbersPerDraw> generateRandomSet(const TimeOfDay& now);

}  // namespace generator
