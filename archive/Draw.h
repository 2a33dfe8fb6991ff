#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "archive/GameRules.h"

namespace archive {

// Six distinct numbers 1..49 in ascending order (a row of the next draw may hold six zeros).
using Draw = std::array<std::uint8_t, kNumbersPerDraw>;

inline constexpr int kRingSlots = kFourYearDraws;  // the archive's RecentRing: the four-year table's draws
inline constexpr int kMaxDraws = 32767;            // 16-bit signed counts

// True when the six numbers are distinct, ascending and within 1..49.
bool IsValidDraw(const Draw& draw);

// "15 17 30 42 44 49".
std::string NumbersText(const Draw& draw);
// "draw 1 (Saturday May  7, 1988)": the 1-based draw number and its date.
std::string DrawLabel(int drawIndex);

}  // namespace archive
