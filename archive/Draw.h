#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace archive {

// Six distinct numbers 1..49 in ascending order (a row of the next draw may hold six zeros).
using Draw = std::array<std::uint8_t, 6>;

inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 49;
inline constexpr int kRingSlots = 208;        // four years of weekly draws
inline constexpr int kNextDrawRow = 209;      // FourYearTable row of the draw not yet entered
inline constexpr int kMaxDraws = 32767;       // 16-bit signed counts

// True when the six numbers are distinct, ascending and within 1..49.
bool IsValidDraw(const Draw& draw);

// "15 17 30 42 44 49".
std::string NumbersText(const Draw& draw);
// "draw 1 (Saturday May  7, 1988)": the 1-based draw number and its date.
std::string DrawLabel(int drawIndex);

}  // namespace archive
